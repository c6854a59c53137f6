/*
 * Fills the shared Config context from JSON documents and answers lookups by id, Game entity or
 * matcher. LoadJsonFile fetches the text and hands it to LoadJsonData, which has ParseDocument
 * check the whole shape first and then merges each entry into the entity that EntryOf finds or
 * creates. Reading errors travel up as JsonReadError, gaining the component name and entry id on
 * the way. Lookups by id rest on the UniqueId that EntryOf gives a new entity, so they find only
 * what was loaded before.
 */
#include "gameplay/config/ConfigManager.h"

#include <memory>
#include <utility>

#include "data_model/generated/Contexts.h"
#include "data_model/generated/ContextsExtensions.h"
#include "engine/core/EngineLog.h"
#include "engine/core/Resources.h"
#include "engine/records/Json.h"
#include "engine/records/JsonReadError.h"
#include "framework/serialization/EntitySerializationExtensions.h"

using namespace DataModel;

using Tolv::EntityUtilities::EntitySerializationExtensions;

namespace {

// The reader's error for a value that is not an object, at `path` within the document.
void RequireObject(const Engine::Json& value, std::string_view expected, const std::string& path) {
    if (value.is_object()) {
        return;
    }
    // ThrowWrongKind builds the message; it is caught here only to put the path in front. The
    // document itself has an empty path, so its error is rethrown unchanged.
    try {
        Engine::Detail::ThrowWrongKind(value, expected);
    } catch (const Engine::JsonReadError& error) {
        if (path.empty()) {
            throw;
        }
        throw error.Within(path);
    }
}

// The whole document, parsed and checked for its shape before any entry is touched.
Engine::Json ParseDocument(std::string_view data) {
    Engine::Json document;
    try {
        document = Engine::ParseJson(data);
    } catch (const Engine::Json::parse_error& error) {
        // The library's text starts with its own error code in brackets; the rest says where and what.
        std::string_view text = error.what();
        if (const auto close = text.find("] ");
            !text.empty() && text.front() == '[' && close != std::string_view::npos) {
            // Drops the bracketed code and the space after it. The view points into the caught
            // error's text, so it is copied into a string while that error still lives.
            text.remove_prefix(close + 2);
        }
        throw Engine::JsonReadError("the configuration document is not valid JSON: " +
                                    std::string(text));
    }
    RequireObject(document, "an object of configuration entries", "");
    // Every entry is checked here, before LoadJsonData creates any entity, so one entry that is
    // not an object rejects the whole document.
    for (const auto& [id, entry] : document.items()) {
        RequireObject(entry, "an object of components", id);
    }
    return document;
}

// Reusing the entity that already has the id is what merges several documents into one entry; the
// UniqueId added to a new one lets the next document find it.
ConfigEntity& EntryOf(ConfigContext& config, const std::string& id) {
    if (ConfigEntity* entity = ContextsExtensions::GetEntityWithUniqueId(config, id)) {
        return *entity;
    }
    ConfigEntity* entity = config.CreateEntity();
    entity->AddUniqueId(id);
    return *entity;
}

} // namespace

std::optional<std::vector<ConfigEntity*>> ConfigManager::LoadJsonData(std::string_view data) {
    if (data.empty()) {
        return std::nullopt;
    }
    const Engine::Json document = ParseDocument(data);

    ConfigContext& config = Contexts::sharedInstance().config();
    std::vector<ConfigEntity*> entities;
    entities.reserve(document.size());
    for (const auto& [id, entry] : document.items()) {
        ConfigEntity& entity = EntryOf(config, id);
        for (const auto& [name, value] : entry.items()) {
            const int index = EntitySerializationExtensions::GetComponentIndex(config, name);
            if (index < 0) {
                continue; // data that no component reads
            }
            std::unique_ptr<Engine::Ecs::IComponent> component;
            try {
                component =
                    EntitySerializationExtensions::DeserializeComponent(config, index, value);
            } catch (const Engine::JsonReadError& error) {
                // The id is added here because the deserializer does not receive it; the general
                // handler below has to add both the component name and the id.
                throw error.Within(id);
            } catch (const std::exception& error) {
                // A script text that does not parse, a number beyond its field's range: the
                // reader's own error, naming where.
                throw Engine::JsonReadError(name, error.what()).Within(id);
            }
            if (component == nullptr) {
                continue;
            }
            // The component read first wins, and the new one is discarded with its unique_ptr. The
            // value has already been deserialized at this point, so a malformed duplicate throws
            // instead of being logged.
            if (entity.HasComponent(index)) {
                Engine::EngineLog::LogError(name + " component is already added to " + id +
                                            " data!");
                continue;
            }
            entity.AddComponent(index, std::move(component));
        }
        // Listed even when no component was added, so the result has one element per entry of the
        // document.
        entities.push_back(&entity);
    }
    return entities;
}

std::optional<std::vector<ConfigEntity*>>
ConfigManager::LoadJsonFile(std::string_view resourcePath) {
    const std::optional<std::string> text = Engine::Resources::LoadText(resourcePath);
    if (!text) {
        Engine::EngineLog::LogError("Config file not found " + std::string(resourcePath));
        return std::nullopt;
    }
    // An empty resource also gives nullopt, but without the error line that a missing one logs.
    return LoadJsonData(*text);
}

ConfigEntity* ConfigManager::GetConfig(const std::string& id) {
    if (id.empty()) {
        Engine::EngineLog::LogError("Config id cannot be null");
        return nullptr;
    }
    ConfigEntity* entity =
        ContextsExtensions::GetEntityWithUniqueId(Contexts::sharedInstance().config(), id);
    if (entity == nullptr) {
        Engine::EngineLog::LogError("Config entry not found " + id);
    }
    return entity;
}

// Goes through the lookup by id, so an empty or unknown ConfigId logs the same errors and gives
// null.
ConfigEntity* ConfigManager::GetConfig(const GameEntity& entity) {
    return GetConfig(entity.configId().id);
}

std::vector<ConfigEntity*> ConfigManager::GetConfig(const Engine::Ecs::Matcher& matcher) {
    return Contexts::sharedInstance().config().GetGroup(matcher).GetEntities();
}
