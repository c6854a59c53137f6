#pragma once
// The stack of the editor's menus: presenting a popup keeps the menus below it, presenting any
// other menu closes them all first.

#include <vector>

#include "dev_tools/map_editor/menus/Menu.h"
#include "engine/scene/Component.h"

namespace Tolv::MapEditor {

class IMenuManager {
public:
    virtual ~IMenuManager() = default;
    virtual void InitializeMenus() = 0;
    virtual void PresentMenu(IMenu& menu) = 0;
    virtual void CloseMenu(IMenu& menu) = 0;
    virtual IMenu* GetActiveMenu() const = 0;
    virtual void CloseAll() = 0;
};

class MenuManager final : public Engine::Component, public IMenuManager {
public:
    MenuManager() = default;
    MenuManager(const MenuManager& other) : Component(other) {}

    /// The manager of the loaded scene, or null.
    static MenuManager* Instance;

    /// Every menu under the manager, inactive ones included, in scene order.
    std::vector<IMenu*> menus;
    /// The stack; the last is on top.
    std::vector<IMenu*> activeMenus;

    void InitializeMenus() override;
    template <class T>
    void Present() {
        if (T* menu = Find<T>()) {
            PresentMenu(*menu);
        }
    }
    template <class T>
    void Close() {
        if (T* menu = Find<T>()) {
            CloseMenu(*menu);
        }
    }
    /// Nothing when it is on top already; a popup defocuses the top, any other menu closes all.
    void PresentMenu(IMenu& menu) override;
    /// Takes the menu off when it is on top, then focuses the new top.
    void CloseMenu(IMenu& menu) override;
    IMenu* GetActiveMenu() const override {
        return activeMenus.empty() ? nullptr : activeMenus.back();
    }
    IMenu* GetFirstActiveMenu() const {
        return activeMenus.empty() ? nullptr : activeMenus.front();
    }
    const std::vector<IMenu*>& GetAllMenus() const { return menus; }
    void CloseAll() override;

    template <class T>
    T* Find() const {
        for (IMenu* menu : menus) {
            if (auto* typed = dynamic_cast<T*>(menu)) {
                return typed;
            }
        }
        return nullptr;
    }

    static void RegisterType();

protected:
    void OnCreated() override { Instance = this; }
    void OnDestroyed() override;
};

} // namespace Tolv::MapEditor
