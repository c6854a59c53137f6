#pragma once
// Turns the engine's finger events into Input entities, one per event: it follows one finger at a
// time (down, every update, up); a second finger that moves while one is followed ends the touch
// with an up event carrying that second finger's positions, and nothing is followed until a new
// finger goes down. Two fingers down, neither over the UI, make a pinch entity whose delta is
// positive when they close in.
//
// The behaviour lives on the "_Game" object beside the game root; it listens while enabled. The
// entities it makes are read by the input systems in the next pass of the root group and destroyed
// at that pass's cleanup.

#include <optional>

#include "data_model/generated/Input/InputContext.h"
#include "engine/core/Subscription.h"
#include "engine/input/Finger.h"
#include "engine/input/Input.h"
#include "engine/scene/Component.h"

class InputController final : public Engine::Component {
public:
    void OnFingerDown(const Engine::Finger& finger);
    void OnFingerUpdate(const Engine::Finger& finger);
    void OnFingerUp(const Engine::Finger& finger);
    void OnGesture(const Engine::Input::FingerList& fingers);

    // The index of the followed finger, if any.
    std::optional<int> CurrentFinger() const { return currentFinger; }

    static void RegisterType();

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    DataModel::InputEntity& CreateInputEntity(const Engine::Finger& finger);

    std::optional<int> currentFinger;
    Engine::Subscription downSubscription;
    Engine::Subscription updateSubscription;
    Engine::Subscription upSubscription;
    Engine::Subscription gestureSubscription;
};
