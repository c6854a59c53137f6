#pragma once
// Component types by name, so object trees read from data can create their components, fill their
// fields and resolve their references to other objects, and so live objects can be copied with
// their components.
//
// Plain fields come from the component's field table (engine/records/FieldTable.h) when it has
// one, or from Field() bindings; references to other objects are bound with Reference():
//
//   class Spinner : public Engine::Component {
//   public:
//       float speed = 1;
//       Engine::Handle<Engine::SceneObject> target;
//       TOLV_FIELDS(Spinner, TOLV_FIELD(speed))
//   };
//   ComponentRegistry::Instance().Register<Spinner>("Spinner")
//       .Reference("target", &Spinner::target);     // Handle<SceneObject> or Handle<SomeComponent>
//
// A registered type is copied with its copy constructor when a live object is duplicated.

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/records/FieldTable.h"
#include "engine/records/Json.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"

namespace Engine {

class ComponentRegistry {
public:
    /// Reads one field of a component from its JSON value.
    struct FieldBinding {
        std::string name;
        std::function<void(Component&, const Json&)> read;
    };

    /// A field holding one reference (count 1) or a list of them to scene objects or components.
    struct ReferenceBinding {
        std::string name;
        bool isList = false;
        std::function<std::size_t(const Component&)> count;
        std::function<void(Component&, std::size_t)> resize;
        /// The target while it lives, else null: a stale handle's address may belong to a new
        /// object by now, so it must not be mistaken for one.
        std::function<const Object*(const Component&, std::size_t)> get;
        /// Points the slot at `target`: a scene object, a component, or null. A component
        /// reference given a scene object takes that object's component of the field's type.
        std::function<void(Component&, std::size_t, Object*)> set;
    };

    struct TypeInfo {
        std::string name;
        std::type_index type = typeid(void);
        std::function<std::unique_ptr<Component>()> create;
        std::function<std::unique_ptr<Component>(const Component&)> clone;
        /// Reads the fields of the component's field table (null without one).
        std::function<void(Component&, const Json&)> readTable;
        std::vector<FieldBinding> fields;
        std::vector<ReferenceBinding> references;
    };

    template <class T>
    class Builder {
    public:
        explicit Builder(TypeInfo& target) : info(&target) {}

        template <class V>
        Builder& Field(std::string fieldName, V T::*member) {
            info->fields.push_back(
                {std::move(fieldName), [member](Component& c, const Json& value) {
                     FromJson(value, static_cast<T&>(c).*member);
                 }});
            return *this;
        }
        /// A field read by custom code (for types without a JSON reader of their own).
        Builder& Field(std::string fieldName, std::function<void(T&, const Json&)> read) {
            info->fields.push_back(
                {std::move(fieldName), [read = std::move(read)](Component& c, const Json& v) {
                     read(static_cast<T&>(c), v);
                 }});
            return *this;
        }

        template <class R>
        Builder& Reference(std::string fieldName, Handle<R> T::*member) {
            ReferenceBinding b;
            b.name = std::move(fieldName);
            b.count = [](const Component&) -> std::size_t { return 1; };
            b.resize = [](Component&, std::size_t) {};
            b.get = [member](const Component& c, std::size_t) -> const Object* {
                return (static_cast<const T&>(c).*member).Get();
            };
            b.set = [member](Component& c, std::size_t, Object* target) {
                static_cast<T&>(c).*member = Resolve<R>(target);
            };
            info->references.push_back(std::move(b));
            return *this;
        }

        template <class R>
        Builder& Reference(std::string fieldName, std::vector<Handle<R>> T::*member) {
            ReferenceBinding b;
            b.name = std::move(fieldName);
            b.isList = true;
            b.count = [member](const Component& c) {
                return (static_cast<const T&>(c).*member).size();
            };
            b.resize = [member](Component& c, std::size_t n) {
                (static_cast<T&>(c).*member).resize(n);
            };
            b.get = [member](const Component& c, std::size_t i) -> const Object* {
                return (static_cast<const T&>(c).*member)[i].Get();
            };
            b.set = [member](Component& c, std::size_t i, Object* target) {
                (static_cast<T&>(c).*member)[i] = Resolve<R>(target);
            };
            info->references.push_back(std::move(b));
            return *this;
        }

    private:
        TypeInfo* info;
    };

    static ComponentRegistry& Instance();

    /// Registers T under `typeName` (registering a name again replaces the earlier entry).
    template <class T>
    Builder<T> Register(const std::string& typeName) {
        static_assert(std::is_base_of_v<Component, T>);
        TypeInfo& info = Add(typeName, typeid(T));
        if constexpr (std::is_default_constructible_v<T>) {
            info.create = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
        }
        if constexpr (HasFieldTable<T>) {
            info.readTable = [](Component& c, const Json& value) {
                T::TolvFields().ReadJson(&static_cast<T&>(c), value);
            };
        }
        if constexpr (std::is_copy_constructible_v<T>) {
            info.clone = [](const Component& c) {
                return std::unique_ptr<Component>(std::make_unique<T>(static_cast<const T&>(c)));
            };
        }
        return Builder<T>(info);
    }

    const TypeInfo* Find(const std::string& typeName) const;
    const TypeInfo* Find(std::type_index type) const;
    /// The same by the type's own type_info; the last types asked for are remembered, so copying
    /// many objects of a few kinds looks each kind up once.
    const TypeInfo* Find(const std::type_info& type) const;
    /// A new component of the named type, or null for an unknown name.
    std::unique_ptr<Component> Create(const std::string& typeName) const;

private:
    TypeInfo& Add(const std::string& typeName, std::type_index type);

    template <class R>
    static Handle<R> Resolve(Object* target) {
        if (target == nullptr) {
            return {};
        }
        if (R* direct = dynamic_cast<R*>(target)) {
            return Handle<R>(direct);
        }
        if constexpr (std::is_base_of_v<Component, R>) {
            if (auto* object = dynamic_cast<SceneObject*>(target)) {
                return Handle<R>(object->GetComponent<R>());
            }
        } else if constexpr (std::is_same_v<R, SceneObject>) {
            if (auto* component = dynamic_cast<Component*>(target)) {
                return Handle<R>(&component->GetSceneObject());
            }
        }
        return {};
    }

    std::vector<std::unique_ptr<TypeInfo>> types;
    std::unordered_map<std::string, TypeInfo*> byName;
    std::unordered_map<std::type_index, TypeInfo*> byType;
    // Counts registrations, so that remembered lookups made before one are not trusted after it.
    std::size_t generation = 0;
};

} // namespace Engine
