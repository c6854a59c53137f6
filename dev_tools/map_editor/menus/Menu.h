#pragma once
// The editor's menus: a base with the appear and disappear steps the menu manager calls, and the
// fade of a part of a menu.

#include <functional>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace Engine::Ui {
class CanvasGroup;
}

namespace Tolv::MapEditor {

class IMenuManager;

class IMenu {
public:
    virtual ~IMenu() = default;
    virtual bool IsPopup() const = 0;
    virtual void SetIsPopup(bool popup) = 0;
    virtual void OnInit(IMenuManager& manager) = 0;
    virtual void OnBeforeAppear() = 0;
    virtual void OnAfterAppear() = 0;
    virtual void OnBeforeDisappear() = 0;
    virtual void OnAfterDisappear() = 0;
    virtual void OnFocus() = 0;
    virtual void OnDefocus() = 0;
};

/// Fades its canvas group in over `showAnimationDuration` when shown; shown at once makes it
/// usable, closed makes it transparent and unusable.
class MenuAnimationController final : public Engine::Component {
public:
    MenuAnimationController() = default;
    MenuAnimationController(const MenuAnimationController& other)
        : Component(other)
        , canvasGroup(other.canvasGroup)
        , showAnimationDuration(other.showAnimationDuration)
        , closeAnimationDuration(other.closeAnimationDuration) {}

    Engine::Handle<Engine::Ui::CanvasGroup> canvasGroup;
    float showAnimationDuration = 0.2f;
    float closeAnimationDuration = 0.2f;

    float GetShowAnimationDuration() const { return showAnimationDuration; }
    float GetCloseAnimationDuration() const { return closeAnimationDuration; }

    /// Alpha 0, then `onComplete` and interaction at once; the alpha then rises to 1.
    void Show(const std::function<void()>& onComplete);
    /// Interaction off, alpha 0, then `onComplete`.
    void Close(const std::function<void()>& onComplete);
    void OnAlphaChanged(float value);
    void CompleteAnimation(const std::function<void()>& onComplete);

    static void RegisterType();

protected:
    void OnCreated() override;
    void OnUpdate() override;

private:
    void TakeGroup();

    bool fading = false;
    float fadeTime = 0.0f;
};

class Menu : public Engine::Component, public IMenu {
public:
    Menu() = default;
    Menu(const Menu& other) : Component(other), isPopup(other.isPopup) {}

    bool isPopup = false;
    IMenuManager* menuManager = nullptr;
    std::vector<MenuAnimationController*> menuAnimationControllers;

    bool IsPopup() const override { return isPopup; }
    void SetIsPopup(bool popup) override { isPopup = popup; }
    void OnInit(IMenuManager& manager) override;
    void OnBeforeAppear() override;
    void OnAfterAppear() override;
    void OnBeforeDisappear() override;
    void OnAfterDisappear() override {}
    void OnFocus() override {}
    void OnDefocus() override {}
};

} // namespace Tolv::MapEditor
