/*
 * Keeps one settings object, created on first use and filled from a JSON asset. The numeric fields
 * and the alias list are overwritten only when the asset holds a value of the expected type;
 * otherwise they keep their defaults.
 */
#include "dev_tools/console/TolvConsoleSettings.h"

#include "engine/core/SettingsAssets.h"

namespace Tolv::Dev::Console {

namespace {

std::unique_ptr<TolvConsoleSettings>& Stored() {
    static std::unique_ptr<TolvConsoleSettings> instance;
    return instance;
}

} // namespace

TolvConsoleSettings& TolvConsoleSettings::Instance() {
    auto& stored = Stored();
    // The object is stored even when no asset is found, so the lookup is not repeated until
    // ResetInstance.
    if (!stored) {
        stored = std::make_unique<TolvConsoleSettings>();
        if (auto asset = Engine::SettingsAssets::Find(path)) {
            stored->FillFromAsset(*asset);
        }
    }
    return *stored;
}

// Destroys the object, so references obtained from Instance earlier must not be used afterwards.
void TolvConsoleSettings::ResetInstance() {
    Stored().reset();
}

void TolvConsoleSettings::ReadFields(const nlohmann::json& asset) {
    TolvSettingsObject::ReadFields(asset);
    if (auto it = asset.find("triggerPosition"); it != asset.end() && it->is_number_integer()) {
        triggerPosition = static_cast<TriggerPosition>(it->get<int>());
    }
    ReadText(asset, "toggleKey", toggleKey);
    // The integer is a bit set: 3 mirrors errors and warnings.
    if (auto it = asset.find("engineLogTypes"); it != asset.end() && it->is_number_integer()) {
        engineLogTypes = static_cast<EngineLogType>(it->get<int>());
    }
    if (auto it = asset.find("commandAliases"); it != asset.end() && it->is_array()) {
        // An array replaces the whole list, even when empty.
        commandAliases.clear();
        for (const auto& entry : *it) {
            if (!entry.is_object()) {
                continue;
            }
            CommandAlias alias;
            ReadText(entry, "name", alias.name);
            ReadText(entry, "command", alias.command);
            ReadText(entry, "aliasCommand", alias.aliasCommand);
            ReadText(entry, "category", alias.category);
            commandAliases.push_back(std::move(alias));
        }
    }
}

} // namespace Tolv::Dev::Console
