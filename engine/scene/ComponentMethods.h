#pragma once
// Methods of component types callable by name, so data can name what to call: an animation
// clip's events ("OpenAnimationCompleted" at 0.8 s), controls bound in a layout. A call by name on
// a scene object reaches every live component of it whose type registered a method of that name.
//
//   ComponentMethods::Instance().Register<CrystalView>("OpenAnimationCompleted",
//                                                      &CrystalView::OpenAnimationCompleted);
//   ComponentMethods::Instance().Register<PlayVFX>("PlayPath", &PlayVFX::PlayPath); // a text
//   ComponentMethods::Instance().Invoke(object, "PlayPath", {.text = "Prefabs/VFX/Hit"});

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/scene/Component.h"

namespace Engine {

class SceneObject;

/// The values a call by name may pass; each method takes the one its parameter asks for.
struct MethodArguments {
    std::string text;
    float number = 0;
    int integer = 0;
};

class ComponentMethods {
public:
    static ComponentMethods& Instance();

    /// Registering a name again for the same type replaces the earlier method.
    template <class T>
    void Register(const std::string& name, void (T::*method)()) {
        Add<T>(name, [method](T& c, const MethodArguments&) { (c.*method)(); });
    }
    template <class T>
    void Register(const std::string& name, void (T::*method)(const std::string&)) {
        Add<T>(name, [method](T& c, const MethodArguments& a) { (c.*method)(a.text); });
    }
    template <class T>
    void Register(const std::string& name, void (T::*method)(float)) {
        Add<T>(name, [method](T& c, const MethodArguments& a) { (c.*method)(a.number); });
    }
    /// A switch: the integer argument, non-zero for true.
    template <class T>
    void Register(const std::string& name, void (T::*method)(bool)) {
        Add<T>(name, [method](T& c, const MethodArguments& a) { (c.*method)(a.integer != 0); });
    }
    template <class T>
    void Register(const std::string& name, void (T::*method)(int)) {
        Add<T>(name, [method](T& c, const MethodArguments& a) { (c.*method)(a.integer); });
    }
    template <class T>
    void Register(const std::string& name, void (T::*method)(const MethodArguments&)) {
        Add<T>(name, [method](T& c, const MethodArguments& a) { (c.*method)(a); });
    }

    /// Calls the method on every live component of `object` that has one of that name, in
    /// component order; the number of calls made. A call that destroys the object ends the round.
    std::size_t Invoke(SceneObject& object, std::string_view name,
                       const MethodArguments& arguments = {}) const;

    /// Calls the method of that name on one component when it is live and its type has one;
    /// whether it was called.
    bool InvokeOn(Component& component, std::string_view name,
                  const MethodArguments& arguments = {}) const;

    bool Has(std::string_view name) const;

private:
    struct Entry {
        std::type_index type;
        std::function<bool(Component&, const MethodArguments&)> call; // false: not this type
    };

    template <class T>
    void Add(const std::string& name, std::function<void(T&, const MethodArguments&)> body) {
        Entry entry{typeid(T), [body = std::move(body)](Component& c, const MethodArguments& a) {
                        T* typed = dynamic_cast<T*>(&c);
                        if (typed == nullptr) {
                            return false;
                        }
                        body(*typed, a);
                        return true;
                    }};
        Put(name, std::move(entry));
    }

    /// Adds the entry, replacing the one of the same type and name.
    void Put(const std::string& name, Entry entry);

    std::unordered_map<std::string, std::vector<Entry>> methods;
};

} // namespace Engine
