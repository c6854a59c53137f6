/*
 * Turns the JSON of a properties record into an object of the type it names, through one table
 * from type name to factory. Read picks the type, makes a default record and lets it read its own
 * fields; OnAfterRead does this for a panel entry and insists on a panel record. A derived type
 * has to be added to the table before JSON naming it is read.
 */
#include "ui_framework/frames/UIProperties.h"

#include <unordered_map>

#include "engine/records/JsonReadError.h"

namespace Tolv::UISystem {

namespace {

std::unordered_map<std::string, UIPropertiesTypes::Factory>& Factories() {
    // Built on the first call, so Add also works from a static initialiser in another file.
    static std::unordered_map<std::string, UIPropertiesTypes::Factory> factories = [] {
        std::unordered_map<std::string, UIPropertiesTypes::Factory> table;
        table["UIPanelProperties"] = [] {
            return std::shared_ptr<IUIProperties>(std::make_shared<UIPanelProperties>());
        };
        table["UIPopupProperties"] = [] {
            return std::shared_ptr<IUIProperties>(std::make_shared<UIPopupProperties>());
        };
        return table;
    }();
    return factories;
}

} // namespace

void UIPropertiesTypes::Add(const std::string& name, Factory factory) {
    Factories()[name] = std::move(factory);
}

std::shared_ptr<IUIProperties> UIPropertiesTypes::Read(const Engine::Json& json,
                                                       const std::string& defaultType) {
    if (json.is_null()) {
        return nullptr;
    }
    std::string type = defaultType;
    // A missing or non-string "type" keeps the default type; only a string that names no factory
    // throws.
    if (json.is_object() && json.contains("type") && json["type"].is_string()) {
        type = json["type"].get<std::string>();
    }
    const auto found = Factories().find(type);
    if (found == Factories().end()) {
        throw Engine::JsonReadError("unknown properties record type '" + type + "'");
    }
    std::shared_ptr<IUIProperties> record = found->second();
    record->ReadJson(json);
    return record;
}

void OverriddenPanelData::OnAfterRead() {
    std::shared_ptr<IUIProperties> record =
        UIPropertiesTypes::Read(propertiesJson, "UIPanelProperties");
    properties = std::dynamic_pointer_cast<UIPanelProperties>(record);
    // Null JSON gives no record and passes; a record of type UIPopupProperties is built but fails
    // the cast, so it throws.
    if (record && !properties) {
        throw Engine::JsonReadError("the properties of panel '" + id + "' are not a panel record");
    }
    propertiesJson = nullptr;
}

} // namespace Tolv::UISystem
