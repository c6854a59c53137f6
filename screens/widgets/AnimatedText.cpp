/*
 * Animates a label character by character, using one sequence that holds a scale tween per
 * character. Appear and Disappear both start with Restart, which finds the label and replaces the
 * old sequence, then set the starting scales and insert the tweens at staggered times. The
 * caller's callback is attached to the sequence, so it follows the last character.
 */
#include "screens/widgets/AnimatedText.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/tween/TweenEase.h"
#include "engine/tween/Tweens.h"

namespace {

// The index is captured by value because the tween reads and writes the scale long after the loop
// that made it has moved on.
Engine::TweenHandle TweenCharacterScale(Engine::Ui::Text& label, std::size_t i, float end,
                                        float duration) {
    return Engine::Tweens::Bind<float>(
        label, [i](Engine::Ui::Text& l) { return l.CharacterScale(i); },
        [i](Engine::Ui::Text& l, float scale) { l.SetCharacterScale(i, scale); }, end, duration);
}

} // namespace

Engine::Ui::Text* AnimatedText::Restart() {
    // The label found on the own object is stored in target, so later calls skip the search.
    if (!target) {
        target = GetComponent<Engine::Ui::Text>();
    }
    Engine::Ui::Text* label = target.Get();
    if (label != nullptr) {
        Engine::Tweens::Kill(label);
    }
    sequence.Kill();
    sequence = Engine::Tweens::NewSequence();
    return label;
}

// Start times are spread over less than 0.6 s. With five characters they are 0, 0.1, 0.2, 0.3 and
// 0.4; the last tween ends at 0.65 and the hold moves the callback to 1.15. Without a label or
// characters only the hold remains before the callback.
void AnimatedText::Appear(std::function<void()> onComplete) {
    Engine::Ui::Text* label = Restart();
    const int count = label != nullptr ? label->CharacterCount() : 0;
    for (int i = 0; i < count; ++i) {
        const auto index = static_cast<std::size_t>(i);
        label->SetCharacterScale(index, 0.0f);
        sequence.Insert(Constants::APPEAR_SPREAD * static_cast<float>(i) /
                            static_cast<float>(count + 1),
                        TweenCharacterScale(*label, index, 1.0f, Constants::APPEAR_DURATION)
                            .SetEase(Engine::TweenEase::OutBack(Constants::OVERSHOOT)));
    }
    sequence.AppendInterval(Constants::APPEAR_HOLD);
    sequence.OnComplete(std::move(onComplete));
}

void AnimatedText::Disappear(std::function<void()> onComplete) {
    Engine::Ui::Text* label = Restart();
    const int count = label != nullptr ? label->CharacterCount() : 0;
    for (int i = 0; i < count; ++i) {
        const auto index = static_cast<std::size_t>(i);
        // Full scale is set first, since an interrupted Appear may have left characters partly
        // grown.
        label->SetCharacterScale(index, 1.0f);
        // Here the spread is just under one second: four characters start at 0, 0.2, 0.4 and 0.6,
        // and the last is gone at 0.75.
        sequence.Insert(static_cast<float>(i) / static_cast<float>(count + 1),
                        TweenCharacterScale(*label, index, 0.0f, Constants::DISAPPEAR_DURATION)
                            .SetEase(Engine::TweenEase::InBack(Constants::OVERSHOOT)));
    }
    sequence.OnComplete(std::move(onComplete));
}

void AnimatedText::RegisterType() {
    Engine::ComponentRegistry::Instance()
        .Register<AnimatedText>("AnimatedText")
        .Reference("target", &AnimatedText::target);
}
