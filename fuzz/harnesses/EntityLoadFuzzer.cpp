// Entity load: any text read as a saved list of entities (component name -> fields) into each
// context; every entity that loads must save and load again.

#include <cstdint>
#include <string>

#include "data_model/generated/Contexts.h"
#include "engine/ecs/EcsException.h"
#include "framework/serialization/EntitySerializationExtensions.h"
#include "fuzz/FuzzInput.h"

using namespace DataModel;

namespace {

using Tolv::EntityUtilities::ComponentMap;
using Tolv::EntityUtilities::ComponentMapList;
using Tolv::EntityUtilities::EntitySerializationExtensions;

// Loads the maps one by one into the same context, so a later entity can clash with an earlier
// one. Each that loads is then saved and loaded again.
template <class TContext>
void LoadInto(TContext& context, const ComponentMapList& list) {
    for (const ComponentMap& map : list) {
        Engine::Ecs::Entity* entity = nullptr;
        try {
            entity = EntitySerializationExtensions::DeserializeEntity(context, map);
        } catch (const Engine::JsonReadError&) {
            // A refused map is an allowed outcome and skips only itself; the rest of the list
            // still runs.
            continue;
        } catch (const Engine::Ecs::EcsException&) {
            continue; // two entities under one key of a unique index
        }
        // With the replace handler, invalid UTF-8 becomes a replacement character instead of
        // making dump throw, which no handler here would catch.
        const std::string saved =
            Engine::ToJson(EntitySerializationExtensions::ToComponentMap(*entity))
                .dump(-1, ' ', false, Engine::Json::error_handler_t::replace);
        try {
            // An empty context, because the original entity still holds its unique keys in the
            // first one.
            TContext fresh;
            EntitySerializationExtensions::DeserializeEntity(
                fresh, Engine::FromJson<ComponentMap>(Engine::ParseJson(saved)));
        } catch (const std::exception& error) {
            // Here even the exceptions tolerated above count as failures.
            Tolv::Fuzz::Require(false, "a loaded entity saves and loads again",
                                std::string(error.what()) + "\n" + saved);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ComponentMapList list;
    try {
        list =
            Engine::FromJson<ComponentMapList>(Engine::ParseJson(Tolv::Fuzz::AsText(data, size)));
    } catch (const Engine::Json::exception&) {
        return 0;
    } catch (const Engine::JsonReadError&) {
        return 0;
    }
    // Made anew for each input, so entities of an earlier input cannot cause key clashes.
    Contexts contexts;
    LoadInto(contexts.game(), list);
    LoadInto(contexts.meta(), list);
    LoadInto(contexts.quest(), list);
    LoadInto(contexts.config(), list);
    return 0;
}
