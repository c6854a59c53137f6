/*
 * Keeps one current manager in a static pointer and its modules in a map by dynamic type, with a
 * separate list for the order, which the map does not keep. Creation registers and initialises the
 * modules one by one, AddModule does the same for a late one, and lookups go through the static
 * pointer.
 */
#include "ui_framework/manager/UIManager.h"

#include "engine/scene/ComponentRegistry.h"
#include "ui_framework/manager/UICameraModule.h"

namespace Tolv::UISystem {

UIManager::~UIManager() {
    // A newer manager may have taken the place already; only the current one clears it.
    if (instance == this) {
        instance = nullptr;
    }
}

void UIManager::OnCreated() {
    // Set first, so a module's Initialize can already look up modules earlier in the list.
    instance = this;
    for (const Engine::Handle<UIModule>& module : modules) {
        if (module) {
            Register(*module);
            module->Initialize();
        }
    }
}

void UIManager::OnDestroyed() {
    // A copy, since a module's Destroy may add another and grow the list under the loop.
    const std::vector<Engine::Handle<UIModule>> order = registrationOrder;
    for (const Engine::Handle<UIModule>& module : order) {
        if (module) {
            module->Destroy();
        }
    }
    if (instance == this) {
        instance = nullptr;
    }
}

void UIManager::Register(UIModule& module) {
    const std::type_index type(typeid(module));
    if (modulesMap.contains(type)) {
        throw DuplicateKeyError(TypeNames::FullName(type));
    }
    modulesMap.emplace(type, Engine::Handle<UIModule>(&module));
    registrationOrder.emplace_back(&module);
}

void UIManager::AddModule(UIModule& module) {
    if (instance == nullptr) {
        Framework::Utils::Dbg::LogError("No UIManager to add a module to");
        return;
    }
    instance->Register(module);
    module.Initialize();
}

UIModule* UIManager::Find(std::type_index type) {
    if (instance == nullptr) {
        return nullptr;
    }
    const auto found = instance->modulesMap.find(type);
    return found != instance->modulesMap.end() ? found->second.Get() : nullptr;
}

void UIManager::RegisterType() {
    Engine::ComponentRegistry::Instance()
        .Register<UIManager>("UIManager")
        .Reference("modules", &UIManager::modules);
    Engine::ComponentRegistry::Instance()
        .Register<UICameraModule>("UICameraModule")
        .Reference("camera", &UICameraModule::camera);
}

} // namespace Tolv::UISystem
