#pragma once
// An on/off switch: a knob that slides across a coloured background. A tap on its button flips
// it and raises the change event with the new state; SetValue sets the state from code (the
// service's current choice) without raising it.

#include <vector>

#include "engine/core/Routine.h"
#include "engine/core/Subscription.h"
#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiEvent.h"

class AnimatedToggle final : public Engine::Component {
public:
    class Constants {
    public:
        /// Gap between the knob and the background's edge.
        static constexpr float KNOB_MARGIN = 5.0f;
    };

    using ChangeEvent = Engine::Ui::UiValueEvent<bool>;

    Engine::Handle<Engine::Ui::Image> backgroundImage;
    Engine::Color onColor{0.4f, 0.8f, 0.35f, 1.0f};
    Engine::Color offColor{0.6f, 0.6f, 0.6f, 1.0f};
    /// The knob, moved by its rect's anchored x.
    Engine::Handle<Engine::SceneObject> toggleImage;
    /// Knob units per second; 0 or less places the knob at once.
    float animationSpeed = 500.0f;
    ChangeEvent onChange;
    /// The targets of the wired change listeners, in their order (filled from data).
    std::vector<Engine::Handle<Engine::SceneObject>> onChangeTargets;

    AnimatedToggle() = default;
    AnimatedToggle(const AnimatedToggle& other);

    bool IsOn() const { return isOn; }
    ChangeEvent& OnChange() { return onChange; }

    /// Sets the state without raising the change event: at once when the switch is not shown,
    /// else the colour at once and the knob sliding.
    void SetValue(bool value);
    /// The button's click: flips the state, then raises the change event with it.
    void OnClicked();
    /// Where the knob rests for a state.
    float KnobTarget(bool on) const;

    static void RegisterType();

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    Engine::Routine MoveKnob(float target);
    void SetKnobX(float x);
    float KnobX() const;

    Engine::Handle<Engine::Ui::Button> button;
    Engine::Subscription clickSubscription;
    Engine::RoutineHandle cr;
    bool isOn = false;
};
