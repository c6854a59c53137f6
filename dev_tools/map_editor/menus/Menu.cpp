/*
 * Shows and hides a menu together with the fading parts below it. OnInit must run first, since it
 * collects the animations that the appear and disappear steps loop over. Showing only starts a
 * fade, which OnUpdate then carries on frame by frame, while closing takes effect at once.
 */
#include "dev_tools/map_editor/menus/Menu.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/debug/Dbg.h"

namespace Tolv::MapEditor {

using Framework::Utils::Dbg;

// A group already set, for instance by the template, is kept; otherwise the one on the same object
// is used. With neither, the later calls skip the group.
void MenuAnimationController::TakeGroup() {
    if (!canvasGroup) {
        if (auto* group = GetSceneObject().GetComponent<Engine::Ui::CanvasGroup>()) {
            canvasGroup = Engine::Handle<Engine::Ui::CanvasGroup>(group);
        }
    }
}

void MenuAnimationController::OnCreated() {
    TakeGroup();
    // If Show ran before creation, the group is already usable and fading in, and must not be
    // switched off again.
    if (Engine::Ui::CanvasGroup* group = canvasGroup.Get(); group != nullptr && !fading) {
        group->interactable = false;
    }
}

void MenuAnimationController::Show(const std::function<void()>& onComplete) {
    TakeGroup();
    OnAlphaChanged(0.0f);
    CompleteAnimation(onComplete);
    if (Engine::Ui::CanvasGroup* group = canvasGroup.Get()) {
        group->interactable = true;
    }
    fadeTime = 0.0f;
    fading = true;
    // A duration of zero or less skips the fade, which also keeps OnUpdate from dividing by zero.
    if (showAnimationDuration <= 0.0f) {
        fading = false;
        OnAlphaChanged(1.0f);
    }
}

void MenuAnimationController::Close(const std::function<void()>& onComplete) {
    TakeGroup();
    // Stops a running fade, which would otherwise raise the alpha again on the next update.
    fading = false;
    if (Engine::Ui::CanvasGroup* group = canvasGroup.Get()) {
        group->interactable = false;
    }
    OnAlphaChanged(0.0f);
    CompleteAnimation(onComplete);
}

void MenuAnimationController::OnAlphaChanged(float value) {
    if (Engine::Ui::CanvasGroup* group = canvasGroup.Get()) {
        group->alpha = value;
    }
}

void MenuAnimationController::CompleteAnimation(const std::function<void()>& onComplete) {
    if (onComplete) {
        onComplete();
    }
}

void MenuAnimationController::OnUpdate() {
    if (!fading) {
        return;
    }
    // Unscaled time lets the fade go on when game time is slowed or stopped. With a duration of
    // 0.2, 0.05 seconds give alpha 0.25; from 0.2 seconds on it is held at 1 and the fade ends.
    fadeTime += static_cast<float>(Engine::Time::UnscaledDeltaTime());
    const float alpha = std::min(1.0f, fadeTime / showAnimationDuration);
    OnAlphaChanged(alpha);
    fading = alpha < 1.0f;
}

void MenuAnimationController::RegisterType() {
    Engine::ComponentRegistry::Instance()
        .Register<MenuAnimationController>("MenuAnimationController")
        .Field("showAnimationDuration", &MenuAnimationController::showAnimationDuration)
        .Field("closeAnimationDuration", &MenuAnimationController::closeAnimationDuration)
        .Reference("canvasGroup", &MenuAnimationController::canvasGroup);
}

void Menu::OnInit(IMenuManager& manager) {
    menuManager = &manager;
    // Inactive parts are included, and the list is not refreshed later, so an animation added
    // afterwards is not played.
    menuAnimationControllers = GetSceneObject().GetComponentsBelow<MenuAnimationController>(true);
    GetSceneObject().SetActive(false);
}

// Runs the whole appear sequence, including OnFocus and OnAfterAppear, so the manager makes just
// this one call.
void Menu::OnBeforeAppear() {
    GetSceneObject().SetActive(true);
    if (isPopup) {
        GetSceneObject().MoveToLastSibling();
    }
    for (MenuAnimationController* animation : menuAnimationControllers) {
        animation->Show(nullptr);
    }
    OnFocus();
    OnAfterAppear();
}

void Menu::OnAfterAppear() {
    Dbg::Log("Present Menu =>[" + TypeName() + "]", "FFD700");
}

void Menu::OnBeforeDisappear() {
    GetSceneObject().SetActive(false);
    // Close sets its values directly and needs no update, so it works although the object is
    // already inactive.
    for (MenuAnimationController* animation : menuAnimationControllers) {
        animation->Close(nullptr);
    }
    OnDefocus();
    OnAfterDisappear();
}

} // namespace Tolv::MapEditor
