/*
 * Checks an address, hands it to the browser when launching is possible, and records the outcome
 * either way.
 */
#include "engine/platform/LinkOpener.h"

#include <algorithm>

#include "engine/core/EngineLog.h"
#include "engine/platform/ExternalCommand.h"

namespace Engine::Platform {

LinkOpener& LinkOpener::Instance() {
    static LinkOpener opener;
    return opener;
}

bool LinkOpener::IsOpenable(const std::string& url) {
    const bool web = url.starts_with("https://") || url.starts_with("http://");
    const bool plain = std::none_of(url.begin(), url.end(), [](char c) {
        // Where char is signed, bytes from 0x80 up would be negative and count as control
        // characters without this cast.
        const auto byte = static_cast<unsigned char>(c);
        return byte <= 0x20 || byte == 0x7F;
    });
    return web && plain && url.find("://") + 3 < url.size();
}

bool LinkOpener::Open(const std::string& url) {
    if (!IsOpenable(url)) {
        recorder.Record("refused", Json{{"url", url}});
        EngineLog::LogWarning("Not an http or https address, not opened: " + url);
        return false;
    }
    bool launched = false;
    if (ExternalCommand::LaunchingEnabled() && ExternalCommand::ExistsOnPath(Constants::BROWSER)) {
        launched = ExternalCommand::Launch(Constants::BROWSER, {url});
    }
    recorder.Record("open_url", Json{{"url", url}, {"launched", launched}});
    return true;
}

} // namespace Engine::Platform
