/*
 * Runs alpha fades on a canvas group as frame-by-frame routines. FadeIn and FadeOut choose the
 * starting alpha and the time, Start replaces any running routine, and Fade writes the alpha each
 * frame. The `fading` flag links them: Start sets it and only the end of Fade clears it, so a fade
 * that was cut short is still seen by the next call.
 */
#include "screens/widgets/FadeAnimation.h"

#include "engine/core/Time.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"

float FadeAnimation::Alpha() const {
    const Engine::Ui::CanvasGroup* group = canvasGroup.Get();
    return group != nullptr ? group->alpha : 1.0f;
}

void FadeAnimation::SetAlpha(float alpha) {
    if (Engine::Ui::CanvasGroup* group = canvasGroup.Get()) {
        group->alpha = alpha;
    }
}

void FadeAnimation::FadeIn() {
    float from = 0.0f;
    float duration = fadeInDuration;
    if (fading) {
        from = Alpha();
        // Rising from alpha 0.4 with a fadeInDuration of 0.25 leaves 0.6 of the way, so it takes
        // 0.15 seconds and the speed stays that of a full fade.
        duration = fadeInDuration * (1.0f - from);
    }
    Start(from, 1.0f, duration, false);
}

void FadeAnimation::FadeOut() {
    float from = 1.0f;
    float duration = fadeOutDuration;
    if (fading) {
        from = Alpha();
        duration = fadeOutDuration * from;
    }
    Start(from, 0.0f, duration, disableOnFadeOut);
}

void FadeAnimation::Start(float from, float to, float duration, bool deactivate) {
    if (activeCoroutine.IsRunning()) {
        StopRoutine(activeCoroutine);
    }
    // The object must be active before the alpha changes can show, as an earlier fade out may have
    // deactivated it.
    if (Engine::Ui::CanvasGroup* group = canvasGroup.Get()) {
        group->GetSceneObject().SetActive(true);
    }
    fading = true;
    activeCoroutine = StartRoutine(Fade(from, to, duration, deactivate));
}

Engine::Routine FadeAnimation::Fade(float from, float to, float duration, bool deactivate) {
    SetAlpha(from);
    float t = 0.0f;
    // A duration of zero skips the loop, so the division by it never happens and the final alpha
    // is set at once.
    while (t < duration) {
        SetAlpha(from + (t / duration) * (to - from));
        co_await Engine::NextFrame{};
        t += static_cast<float>(Engine::Time::DeltaTime());
    }
    // The last step usually passes the duration, so the exact end value is written here.
    SetAlpha(to);
    fading = false;
    if (deactivate) {
        if (Engine::Ui::CanvasGroup* group = canvasGroup.Get()) {
            group->GetSceneObject().SetActive(false);
        }
    }
}

void FadeAnimation::RegisterType() {
    Engine::ComponentRegistry::Instance()
        .Register<FadeAnimation>("FadeAnimation")
        .Reference("canvasGroup", &FadeAnimation::canvasGroup)
        .Field("fadeInDuration", &FadeAnimation::fadeInDuration)
        .Field("fadeOutDuration", &FadeAnimation::fadeOutDuration)
        .Field("disableOnFadeOut", &FadeAnimation::disableOnFadeOut);
}
