/*
 * Keeps the open menus as a stack of pointers to menus found in the scene, and tells each when to
 * appear, disappear or change focus. InitializeMenus must run before a menu can be found by type.
 */
#include "dev_tools/map_editor/menus/MenuManager.h"

#include <algorithm>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"

namespace Tolv::MapEditor {

MenuManager* MenuManager::Instance = nullptr;

void MenuManager::InitializeMenus() {
    activeMenus.clear();
    menus.clear();
    for (Menu* menu : GetSceneObject().GetComponentsBelow<Menu>(true)) {
        menus.push_back(menu);
    }
    // A separate loop, so each OnInit already sees the full list.
    for (IMenu* menu : menus) {
        menu->OnInit(*this);
    }
}

void MenuManager::PresentMenu(IMenu& menu) {
    if (GetActiveMenu() == &menu) {
        return;
    }
    if (IMenu* top = GetActiveMenu()) {
        if (menu.IsPopup()) {
            top->OnDefocus();
        } else {
            CloseAll();
        }
    }
    // The menu joins the stack only after this call. With A open, popup B gives A, B; a normal
    // menu C then closes both and leaves C.
    menu.OnBeforeAppear();
    activeMenus.push_back(&menu);
}

void MenuManager::CloseMenu(IMenu& menu) {
    if (GetActiveMenu() == &menu) {
        menu.OnBeforeDisappear();
        activeMenus.pop_back();
    }
    if (IMenu* top = GetActiveMenu()) {
        top->OnFocus();
    }
}

void MenuManager::CloseAll() {
    // OnBeforeDisappear must not present or close menus, as that would change the list during this
    // loop.
    for (IMenu* menu : activeMenus) {
        menu->OnBeforeDisappear();
    }
    activeMenus.clear();
}

void MenuManager::OnDestroyed() {
    // Another manager may have taken over Instance since, and must keep it.
    if (Instance == this) {
        Instance = nullptr;
    }
}

void MenuManager::RegisterType() {
    Engine::ComponentRegistry::Instance().Register<MenuManager>("MenuManager");
}

} // namespace Tolv::MapEditor
