#pragma once
// Shows the tutorial's current step on the object tagged "TutorialCanvas": the step's template is
// instantiated under the panel and each of its step components is entered, in hierarchy order;
// showing the next step (or none) exits them in the same order and destroys the instance first.
// A template that does not load is logged and nothing is shown for that step.

#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"
#include "screens/tutorial/ITutorialPanel.h"
#include "screens/tutorial/ITutorialStep.h"

class TutorialPanel final : public Engine::Component, public ITutorialPanel {
public:
    TutorialPanel() = default;
    TutorialPanel(const TutorialPanel& other) : Component(other), ITutorialPanel() {}

    void ShowStep(const TutorialStepNode* step) override;

    const TutorialStepNode* CurrentStep() const { return currentStep; }
    Engine::SceneObject* CurrentStepObject() const { return currentStepObject.Get(); }
    /// The live step components of the shown instance, in the order they were entered.
    std::vector<ITutorialStep*> StepObjects() const;

    static void RegisterType();

private:
    const TutorialStepNode* currentStep = nullptr;
    Engine::Handle<Engine::SceneObject> currentStepObject;
    std::vector<Engine::Handle<Engine::Component>> stepObjects;
};
