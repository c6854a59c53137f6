#include "app/consent/PlayerDataEraser.h"

#include <filesystem>
#include <regex>
#include <system_error>

#include "engine/platform/CallRecorder.h"
#include "engine/platform/PlatformStandIns.h"
#include "engine/platform/ShareSheet.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/PlayerPrefs.h"

namespace Tolv::Framework::Services::Gdpr {

std::vector<std::string> PlayerDataEraser::RemoveFiles() {
    std::vector<std::string> left;
    const std::filesystem::path folder = Engine::DataFolder::Path();
    if (!Engine::Platform::PlatformStandIns::DeleteStoredFiles()) {
        left.push_back((folder / Engine::Platform::CallRecorder::Constants::FOLDER).string());
    }
    std::vector<std::filesystem::path> doomed{
        folder / Engine::PlayerPrefs::Constants::FILE_NAME,
        folder / Engine::Platform::ShareSheet::Constants::DEFAULT_FOLDER};
    static const std::regex snapshot(Constants::SNAPSHOT_PATTERN);
    std::error_code code;
    std::filesystem::directory_iterator it(folder, code);
    for (; !code && it != std::filesystem::directory_iterator(); it.increment(code)) {
        const std::string name = it->path().filename().string();
        // The pattern has to match the whole name: "Snapshot12.tolv" is taken, "Snapshot.tolv" is
        // not. Matches are removed after the scan, so the folder does not change under the
        // iterator.
        if (name.find(".damaged") != std::string::npos || std::regex_match(name, snapshot)) {
            doomed.push_back(it->path());
        }
    }
    for (const auto& path : doomed) {
        std::error_code failed;
        // A path that does not exist is no error here, so an absent file is not reported as left.
        std::filesystem::remove_all(path, failed);
        if (failed) {
            left.push_back(path.string());
        }
    }
    return left;
}

} // namespace Tolv::Framework::Services::Gdpr
