/*
 * Subscribes to four engine input events while enabled and turns what they report into Input
 * entities. The down, update and up handlers share currentFinger, which decides whether an event
 * is turned into an entity or dropped: a down sets it, and an up or a foreign finger's update
 * clears it. The gesture handler works apart from that state. The handlers get their entity from
 * CreateInputEntity and then add the one flag or component that tells its kind.
 */
#include "gameplay/input/InputController.h"

#include "data_model/generated/Contexts.h"
#include "engine/scene/ComponentRegistry.h"

using namespace DataModel;

void InputController::OnEnabled() {
    Engine::Input& input = Engine::Input::Instance();
    downSubscription =
        input.fingerDown.Subscribe([this](const Engine::Finger& f) { OnFingerDown(f); });
    updateSubscription =
        input.fingerUpdate.Subscribe([this](const Engine::Finger& f) { OnFingerUpdate(f); });
    upSubscription = input.fingerUp.Subscribe([this](const Engine::Finger& f) { OnFingerUp(f); });
    gestureSubscription = input.gesture.Subscribe(
        [this](const Engine::Input::FingerList& fingers) { OnGesture(fingers); });
}

// Each callback captures this, so the subscriptions must not outlive the component.
void InputController::OnDisabled() {
    downSubscription.Reset();
    updateSubscription.Reset();
    upSubscription.Reset();
    gestureSubscription.Reset();
}

void InputController::OnFingerDown(const Engine::Finger& finger) {
    // The first finger keeps the touch; later downs are dropped until currentFinger is cleared.
    if (currentFinger) {
        return;
    }
    currentFinger = finger.index;
    CreateInputEntity(finger).isInputDown(true);
}

void InputController::OnFingerUpdate(const Engine::Finger& finger) {
    if (!currentFinger) {
        return;
    }
    if (finger.index == *currentFinger) {
        CreateInputEntity(finger).isInputUpdate(true);
        return;
    }
    // A second finger ends the touch in progress.
    CreateInputEntity(finger).isInputUp(true);
    currentFinger.reset();
}

// After a second finger has ended the touch, the first finger's own up finds currentFinger empty,
// so one touch does not yield two up entities.
void InputController::OnFingerUp(const Engine::Finger& finger) {
    if (!currentFinger || finger.index != *currentFinger) {
        return;
    }
    CreateInputEntity(finger).isInputUp(true);
    currentFinger.reset();
}

void InputController::OnGesture(const Engine::Input::FingerList& fingers) {
    if (fingers.size() != 2) {
        return;
    }
    const Engine::Input& input = Engine::Input::Instance();
    const Engine::Finger& first = *fingers[0];
    const Engine::Finger& second = *fingers[1];
    if (input.IsOverUi(first.screenPosition) || input.IsOverUi(second.screenPosition)) {
        return;
    }
    // Fingers 300 apart that close to 250 give 300 - 250 = 50; spreading back gives -50.
    const float last =
        Engine::Vector2::Distance(first.lastScreenPosition, second.lastScreenPosition);
    const float now = Engine::Vector2::Distance(first.screenPosition, second.screenPosition);
    CreateInputEntity(first).AddInputPinch(last - now);
}

InputEntity& InputController::CreateInputEntity(const Engine::Finger& finger) {
    InputEntity* entity = Contexts::sharedInstance().input().CreateEntity();
    entity->AddInputData(finger.lastScreenPosition, finger.screenPosition);
    return *entity;
}

void InputController::RegisterType() {
    Engine::ComponentRegistry::Instance().Register<InputController>("InputController");
}

namespace {
// RegisterType returns void, so the comma expression supplies the value that lets the call run
// during static initialization.
const bool registered = (InputController::RegisterType(), true);
} // namespace
