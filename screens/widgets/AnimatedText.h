#pragma once
// A label whose characters pop in one after another (Appear) or shrink away one after another
// (Disappear); each call replaces the animation under way and calls its callback at the end.

#include <functional>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Text.h"

class AnimatedText final : public Engine::Component {
public:
    class Constants {
    public:
        static constexpr float APPEAR_SPREAD = 0.6f;
        static constexpr float APPEAR_DURATION = 0.25f;
        static constexpr float APPEAR_HOLD = 0.5f;
        static constexpr float DISAPPEAR_DURATION = 0.15f;
        static constexpr float OVERSHOOT = 5.0f;
    };

    /// The label; its own object's when left empty.
    Engine::Handle<Engine::Ui::Text> target;

    AnimatedText() = default;
    AnimatedText(const AnimatedText& other) : Component(other), target(other.target) {}

    void Appear(std::function<void()> onComplete);
    void Disappear(std::function<void()> onComplete);

    static void RegisterType();

private:
    /// Ends the running animation without completing it; the label, or null.
    Engine::Ui::Text* Restart();

    Engine::SequenceHandle sequence;
};
