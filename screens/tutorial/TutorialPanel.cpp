/*
 * Swaps the shown step instance and makes the Enter and Exit calls on its step components.
 * Components are kept as handles and turned into live pointers by StepObjects on each use, since a
 * step can end itself while being entered and so call ShowStep again from inside ShowStep.
 */
#include "screens/tutorial/TutorialPanel.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneTemplates.h"
#include "framework/debug/Dbg.h"

using Tolv::Framework::Utils::Dbg;

// A destroyed component gives a null pointer and is skipped. The result is a separate list, so a
// caller can keep looping over it while a nested ShowStep clears `stepObjects`.
std::vector<ITutorialStep*> TutorialPanel::StepObjects() const {
    std::vector<ITutorialStep*> steps;
    for (const Engine::Handle<Engine::Component>& component : stepObjects) {
        if (auto* step = dynamic_cast<ITutorialStep*>(component.Get())) {
            steps.push_back(step);
        }
    }
    return steps;
}

void TutorialPanel::ShowStep(const TutorialStepNode* step) {
    if (currentStepObject) {
        for (ITutorialStep* shown : StepObjects()) {
            shown->Exit();
        }
        Engine::SceneObject::Destroy(currentStepObject.Get());
    }
    // Cleared before the new template is tried, so a failed load leaves no stale instance behind.
    // `currentStep` is still set in that case.
    currentStepObject = nullptr;
    stepObjects.clear();
    currentStep = step;
    if (step == nullptr) {
        return;
    }
    Engine::SceneObject* instance =
        step->stepTemplate.empty()
            ? nullptr
            : Engine::SceneTemplates::Instantiate(step->stepTemplate, &GetSceneObject());
    if (instance == nullptr) {
        Dbg::LogError("The tutorial step " + step->id + " has no template that loads (\"" +
                      step->stepTemplate + "\"); nothing is shown for it");
        return;
    }
    currentStepObject = instance;
    for (ITutorialStep* found : instance->GetComponentsBelow<ITutorialStep>(false)) {
        stepObjects.emplace_back(dynamic_cast<Engine::Component*>(found));
    }
    const std::string id = step->id;
    // If the first of three components ends the step in its Enter, the nested ShowStep exits all
    // three and destroys the instance. The test below then keeps this loop from using the pointers
    // it still holds.
    for (ITutorialStep* entered : StepObjects()) {
        // A step may end the step it belongs to (a swipe counter already met): stop then.
        if (currentStep != step) {
            return;
        }
        entered->Enter(id);
    }
}

void TutorialPanel::RegisterType() {
    Engine::ComponentRegistry::Instance().Register<TutorialPanel>("TutorialPanel");
}
