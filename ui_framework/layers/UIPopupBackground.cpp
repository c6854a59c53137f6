/*
 * Runs the click action of the popup background and switches the background on and off, at once in
 * the base class and with a fade in the dark one. The pending action is shared state: Show stores
 * it, and Hide or a click clears it. The dark version keeps one fade at a time, stopping the old
 * one before it starts another.
 */
#include "ui_framework/layers/UIPopupBackground.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"

namespace Tolv::UISystem {

void UIPopupBackground::OnCreated() {
    if (Engine::Ui::Button* target = button.Get()) {
        clickSubscription = target->onClick.listeners.Subscribe([this] { Click(); });
    }
}

void UIPopupBackground::Click() {
    // Cleared before it runs: closing a popup can lead to a new Show for the popup beneath, and
    // clearing afterwards would wipe out the action that Show stored.
    Action action = std::move(onBackgroundClicked);
    onBackgroundClicked = nullptr;
    if (action) {
        action();
    }
}

void UIPopupBackground::Show(Action action) {
    onBackgroundClicked = std::move(action);
    GetSceneObject().SetActive(true);
}

void UIPopupBackground::Hide() {
    onBackgroundClicked = nullptr;
    GetSceneObject().SetActive(false);
}

void UIPopupBackground::RegisterType() {
    Engine::ComponentRegistry::Instance()
        .Register<UIPopupBackground>("UIPopupBackground")
        .Reference("button", &UIPopupBackground::button);
}

void UIDarkPopupBackground::Show(Action action) {
    onBackgroundClicked = std::move(action);
    // A fade-out still running would deactivate the object at its end. The new fade starts from
    // the current alpha, so the turn has no jump.
    StopRoutine(fade);
    GetSceneObject().SetActive(true);
    StartFade(1.0f, nullptr);
}

void UIDarkPopupBackground::Hide() {
    // The action goes at once, so clicks during the fade-out do nothing.
    onBackgroundClicked = nullptr;
    if (!GetSceneObject().IsActiveSelf()) {
        return;
    }
    StopRoutine(fade);
    // Deactivation waits for the end of the fade, as an inactive object would not be seen fading.
    StartFade(0.0f, [this] { GetSceneObject().SetActive(false); });
}

void UIDarkPopupBackground::StartFade(float target, std::function<void()> onComplete) {
    if (!IsLive()) {
        // Not on screen (a parent is inactive): there is nothing to see fade, so it ends now.
        if (auto* group = GetComponent<Engine::Ui::CanvasGroup>()) {
            group->alpha = target;
        }
        if (onComplete) {
            onComplete();
        }
        return;
    }
    fade = StartRoutine(Fade(target, std::move(onComplete)));
}

Engine::Routine UIDarkPopupBackground::Fade(float target, std::function<void()> onComplete) {
    Engine::Ui::CanvasGroup* group = GetComponent<Engine::Ui::CanvasGroup>();
    // With no canvas group, or with alpha already at the target, the loop is skipped and the fade
    // completes straight away.
    if (group != nullptr && group->alpha != target) {
        const float direction = target >= group->alpha ? 1.0f : -1.0f;
        while (true) {
            co_await Engine::NextFrame{};
            const float alpha = group->alpha;
            const float next = alpha + direction * fadeSpeed *
                                           static_cast<float>(Engine::Time::UnscaledDeltaTime());
            group->alpha = std::clamp(next, 0.0f, 1.0f);
            // Stops when the step covers the distance left: from alpha 0.9 to 1 at speed 5, a
            // frame of 0.05 seconds steps 0.25, which is more than 0.1.
            if (std::fabs(next - alpha) >= std::fabs(target - alpha)) {
                break;
            }
        }
    }
    if (group != nullptr) {
        group->alpha = target;
    }
    // Cleared before the callback, so IsFading is already false when it runs.
    fade = {};
    if (onComplete) {
        onComplete();
    }
}

void UIDarkPopupBackground::RegisterType() {
    // The cast is needed because a pointer to an inherited member has the base class's type, not
    // this one's.
    Engine::ComponentRegistry::Instance()
        .Register<UIDarkPopupBackground>("UIDarkPopupBackground")
        .Reference("button",
                   static_cast<Engine::Handle<Engine::Ui::Button> UIDarkPopupBackground::*>(
                       &UIDarkPopupBackground::button))
        .Field("fadeSpeed", &UIDarkPopupBackground::fadeSpeed);
}

} // namespace Tolv::UISystem
