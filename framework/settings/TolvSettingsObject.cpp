/*
 * Turns JSON into settings fields: FillFields parses text, then passes through FillFromAsset to
 * the virtual ReadFields, where derived classes add their own members.
 */
#include "framework/settings/TolvSettingsObject.h"

#include "engine/text/JsonNesting.h"
#include "framework/debug/Dbg.h"

namespace Tolv::Framework::Core {

void TolvSettingsObject::FillFields(std::string_view json) {
    // Text nested too deeply is replaced by null, and parsing without exceptions gives a discarded
    // value for bad syntax, so both end in the one error below.
    nlohmann::json asset = Engine::JsonNesting::FindTooDeep(json)
                               ? nlohmann::json(nullptr)
                               : nlohmann::json::parse(json, nullptr, false);
    if (asset.is_discarded() || !asset.is_object()) {
        Utils::Dbg::LogError("Settings text of " + VisibleName() + " is not a JSON object");
        return;
    }
    FillFromAsset(asset);
}

void TolvSettingsObject::FillFromAsset(const nlohmann::json& asset) {
    if (asset.is_object()) {
        ReadFields(asset);
    }
}

void TolvSettingsObject::ReadFields(const nlohmann::json& asset) {
    // A missing, textual or fractional value such as 2.5 leaves the priority as it was.
    if (auto it = asset.find("Priority"); it != asset.end() && it->is_number_integer()) {
        priority = it->get<int>();
    }
}

void TolvSettingsObject::ReadText(const nlohmann::json& asset, std::string_view name,
                                  std::string& field) {
    if (auto it = asset.find(name); it != asset.end()) {
        if (it->is_string()) {
            field = it->get<std::string>();
        } else if (it->is_null()) {
            field.clear();
        } else {
            // Other kinds keep their JSON spelling: the number 42 becomes "42" and true becomes
            // "true".
            field = it->dump();
        }
    }
}

} // namespace Tolv::Framework::Core
