#pragma once
// The nodes a tutorial flow is authored from: event nodes wait for a named tutorial event with a
// matching payload, condition nodes require something when that event arrives, step nodes name a
// step to show (the template the tutorial panel instantiates).

#include <memory>
#include <string>

#include "screens/tutorial/TutorialConditionData.h"
#include "screens/tutorial/TutorialEventData.h"

class TutorialNode {
public:
    virtual ~TutorialNode() = default;
    /// Authoring hooks; nothing at run time.
    virtual void Created() {}
    virtual void Removed() {}
};

class TutorialEventNode final : public TutorialNode {
public:
    std::string id;
    std::unique_ptr<TutorialEventData> data;
};

/// Only `data` decides; `id` is a label.
class TutorialConditionNode final : public TutorialNode {
public:
    std::string id;
    std::unique_ptr<TutorialConditionData> data;
};

class TutorialStepNode final : public TutorialNode {
public:
    /// Completion is recorded by this id alone, across all flows.
    std::string id;
    /// Resource path of the template the tutorial panel instantiates for the step.
    std::string stepTemplate;
    /// The step is stored as the resume point when it is reached.
    bool isCheckpoint = false;
};
