/*
 * Fills the settings from the named asset, falling back to the defaults when it is missing or
 * unreadable.
 */
#include "framework/web/NotionSettings.h"

#include "engine/core/SettingsAssets.h"
#include "framework/debug/Dbg.h"

namespace Tolv::Framework::Utils::Notion {

NotionSettings NotionSettings::Load() {
    NotionSettings settings;
    const auto asset = Engine::SettingsAssets::Find(Constants::ASSET_NAME);
    if (asset == nullptr) {
        return settings;
    }
    try {
        Engine::FromJson(Engine::Json::parse(asset->dump()), settings);
    } catch (const std::exception& error) {
        Dbg::LogError(std::string("The settings asset could not be read, using the defaults: ") +
                      error.what());
        // A new object, since the failed read may already have filled part of the first one.
        return NotionSettings{};
    }
    return settings;
}

} // namespace Tolv::Framework::Utils::Notion
