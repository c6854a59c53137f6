#pragma once

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <string_view>

namespace Engine {

/// Settings assets: JSON files named after the asset, kept in the resources folder "Settings"
/// ("TolvCoreSettings" is resources/Settings/TolvCoreSettings.json). An asset is read once and
/// kept; an asset that is not there is looked for again at the next request.
class SettingsAssets {
public:
    class Constants {
    public:
        static constexpr std::string_view FOLDER = "Settings";
    };

    /// The asset's JSON object, or nullptr when there is none (or it is not valid JSON).
    static std::shared_ptr<const nlohmann::json> Find(std::string_view name);

    /// Forgets every loaded asset (tests that change the resources root call this).
    static void Clear();
};

} // namespace Engine
