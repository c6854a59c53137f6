#pragma once
// The configuration entries: one Config entity per configuration id, carrying the components its
// configuration documents give it. ConfigManager reads the documents into the Config context of the
// shared Contexts and is the lookup through which the game reads the entries.
//
// A configuration document is a JSON object: configuration id -> { component name -> the
// component's fields }. Component names are the Config context's, without "Component"; names the
// context does not have are skipped, a null value adds nothing. The same id in several documents is
// one entry: a component it already has stays, with an error line.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data_model/generated/Config/ConfigEntity.h"
#include "data_model/generated/Game/GameEntity.h"
#include "engine/ecs/Matcher.h"

class ConfigManager {
public:
    ConfigManager() = delete;

    // Reads one document; the entities it names, in document order (an entry that existed before is
    // listed again). None for an empty text. A text that is not a JSON object of entry objects, a
    // component value that does not fit its component (a number beyond its field's range, a script
    // text that does not parse), throws Engine::JsonReadError naming where ("shop_1.
    // ShopProductConfig.rewardScript: ..."), and no other error escapes from the reading;
    // a text that is not JSON at all is refused before any entry is touched, while a component
    // error leaves the entries and components read before it in place. Errors of the entity
    // indices (two castle looks under one index) pass on as they come.
    static std::optional<std::vector<DataModel::ConfigEntity*>> LoadJsonData(std::string_view data);

    // LoadJsonData of the text resource at the path ("Data/Units" is resources/Data/Units.json).
    // A missing resource logs an error and reads nothing.
    static std::optional<std::vector<DataModel::ConfigEntity*>>
    LoadJsonFile(std::string_view resourcePath);

    // The entry of the id, or null with the error line "Config id cannot be null" for an empty id
    // and "Config entry not found <id>" for an id without an entry.
    static DataModel::ConfigEntity* GetConfig(const std::string& id);
    // The entry of the Game entity's ConfigId (which it must have).
    static DataModel::ConfigEntity* GetConfig(const DataModel::GameEntity& entity);
    // The entries of the Config context's group for the matcher, in the group's order.
    static std::vector<DataModel::ConfigEntity*> GetConfig(const Engine::Ecs::Matcher& matcher);
};
