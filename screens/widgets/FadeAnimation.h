#pragma once
// Fades a canvas group in or out over a set time. A fade started while another runs (or was cut
// short when its object was hidden) starts from the alpha reached, over the part of its time
// that is left, so the fade never jumps.

#include "engine/core/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/CanvasGroup.h"

class FadeAnimation final : public Engine::Component {
public:
    Engine::Handle<Engine::Ui::CanvasGroup> canvasGroup;
    float fadeInDuration = 0.25f;
    float fadeOutDuration = 0.25f;
    /// Deactivates the group's object when a fade out ends.
    bool disableOnFadeOut = false;

    FadeAnimation() = default;
    FadeAnimation(const FadeAnimation& other)
        : Component(other)
        , canvasGroup(other.canvasGroup)
        , fadeInDuration(other.fadeInDuration)
        , fadeOutDuration(other.fadeOutDuration)
        , disableOnFadeOut(other.disableOnFadeOut) {}

    void FadeIn();
    void FadeOut();
    /// A fade has started and not reached its end (also one stopped by deactivation).
    bool IsFading() const { return fading; }

    static void RegisterType();

private:
    void Start(float from, float to, float duration, bool deactivate);
    Engine::Routine Fade(float from, float to, float duration, bool deactivate);
    float Alpha() const;
    void SetAlpha(float alpha);

    Engine::RoutineHandle activeCoroutine;
    bool fading = false;
};
