#pragma once

#include "engine/ecs/Entity.h"
#include "engine/ecs/EntityHandle.h"
#include "engine/records/Json.h"

#include <stdexcept>
#include <type_traits>
#include <typeindex>

namespace Tolv::EntityUtilities {

/// Writes a reference to an entity inside a dump as {"index": <creation index>}, so a dump of
/// components that point at other entities names them instead of copying them. It only writes.
template <class T>
class EntityConverter {
    static_assert(std::is_base_of_v<Engine::Ecs::Entity, T>, "EntityConverter writes entities");

public:
    static bool CanConvert(std::type_index objectType) {
        return objectType == typeid(Engine::Ecs::Entity) || objectType == typeid(T);
    }
    static constexpr bool CanRead() { return false; }
    static constexpr bool CanWrite() { return true; }

    static Engine::Json WriteJson(const Engine::Ecs::Entity& value) {
        Engine::Json json = Engine::Json::object();
        json["index"] = value.creationIndex();
        return json;
    }
    /// A handle writes the entity it was made from, also after that entity is gone.
    static Engine::Json WriteJson(const Engine::Ecs::EntityHandle<T>& handle) {
        Engine::Json json = Engine::Json::object();
        json["index"] = handle.CreationIndex();
        return json;
    }

    [[noreturn]] static void ReadJson(const Engine::Json&) {
        throw std::logic_error(
            "Unnecessary because CanRead is false. The type will skip the converter.");
    }
};

} // namespace Tolv::EntityUtilities
