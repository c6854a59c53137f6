/*
 * Loads the settings asset on first use into one process-wide instance and fills its text members
 * by walking the class's field table, so a text added to that table is read without a change here.
 */
#include "framework/settings/CoreSettings.h"

#include "engine/core/SettingsAssets.h"

namespace Tolv::Framework::Core {

namespace {

std::unique_ptr<CoreSettings>& Stored() {
    static std::unique_ptr<CoreSettings> instance;
    return instance;
}

} // namespace

std::unique_ptr<CoreSettings> CoreSettings::Load() {
    auto asset = Engine::SettingsAssets::Find(path);
    if (!asset) {
        return nullptr;
    }
    auto settings = std::make_unique<CoreSettings>();
    settings->FillFromAsset(*asset);
    return settings;
}

CoreSettings* CoreSettings::Instance() {
    auto& stored = Stored();
    if (!stored) {
        stored = Load();
    }
    return stored.get();
}

void CoreSettings::ResetInstance() {
    // Pointers handed out earlier by Instance dangle after this.
    Stored().reset();
}

void CoreSettings::ReadFields(const nlohmann::json& asset) {
    // The base reads "Priority", which the field table does not list.
    TolvSettingsObject::ReadFields(asset);
    // Every field is a text, read under its asset name from the field table.
    for (const Engine::FieldAccessor& field : Engine::Fields<CoreSettings>().Fields()) {
        ReadText(asset, field.JsonName(), *field.As<std::string>(this));
    }
}

} // namespace Tolv::Framework::Core
