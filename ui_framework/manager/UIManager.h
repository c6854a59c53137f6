#pragma once
// The one UI manager of the UI scene: it holds that scene's modules, one per exact module type,
// initialised in the order of its `modules` list when it is created and destroyed in that order
// when it goes. Game code reaches a module only through GetModule<T>().

#include <stdexcept>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "framework/debug/Dbg.h"
#include "ui_framework/manager/TypeNames.h"
#include "ui_framework/manager/UIModule.h"

namespace Tolv::UISystem {

/// A second entry under a key that a registry already holds.
class DuplicateKeyError : public std::invalid_argument {
public:
    explicit DuplicateKeyError(const std::string& key)
        : std::invalid_argument("An item with the same key has already been added. Key: " + key) {}
};

class UIManager : public Engine::Component {
public:
    /// Set in the scene data; the order of registration and initialisation.
    std::vector<Engine::Handle<UIModule>> modules;

    ~UIManager() override;

    /// The manager of the loaded UI scene, or null.
    static UIManager* Instance() { return instance; }

    /// The module registered under exactly the type T (never through a base type); a miss logs
    /// "Module '<full type name>' not found" as an error and gives null.
    template <class T>
    static T* GetModule() {
        UIModule* module = Find(std::type_index(typeid(T)));
        if (module == nullptr) {
            Framework::Utils::Dbg::LogError("Module '" + TypeNames::FullName<T>() + "' not found");
            return nullptr;
        }
        return static_cast<T*>(module);
    }

    /// Registers a module made after start and initialises it at once.
    static void AddModule(UIModule& module);

    static void RegisterType();

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    static UIModule* Find(std::type_index type);
    void Register(UIModule& module);

    static inline UIManager* instance = nullptr;
    std::unordered_map<std::type_index, Engine::Handle<UIModule>> modulesMap;
    std::vector<Engine::Handle<UIModule>> registrationOrder;
};

} // namespace Tolv::UISystem
