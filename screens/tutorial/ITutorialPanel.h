#pragma once
// The scene component that shows the tutorial's current step (on the object tagged
// "TutorialCanvas").

#include "screens/tutorial/TutorialNodes.h"

class ITutorialPanel {
public:
    virtual ~ITutorialPanel() = default;
    /// Shows the step's template; null clears the shown step.
    virtual void ShowStep(const TutorialStepNode* step) = 0;
};
