#pragma once
// A component of a tutorial step's template: entered when the step is shown (with the step's id)
// and exited before the step's instance goes.

#include <string>

class ITutorialStep {
public:
    virtual ~ITutorialStep() = default;
    virtual void Enter(const std::string& id) = 0;
    virtual void Exit() = 0;
};
