#pragma once
// One tutorial flow: an ordered list of nodes compiled into step records, each holding the event
// and condition nodes that lead to one step. The flow advances one record each time an event
// matches one of the record's event nodes while all its conditions hold.
//
//   nodes [event GameStarted, step A, event NextButtonClicked, condition C, step B,
//          event NextButtonClicked]
//   compile to {events [0], step 1}, {events [2], conditions [3], step 4}, {events [5], step -1}
//
// A flow whose final record has no event nodes stays on its last step; passing a final record
// (step -1) ends the flow.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "screens/tutorial/TutorialNodes.h"

struct StepChangedEventArgs {
    const TutorialStepNode* previousStep = nullptr;
    const TutorialStepNode* newStep = nullptr;
};

class TutorialFlow {
public:
    struct StepData {
        std::vector<std::int32_t> eventNodes;
        std::vector<std::int32_t> conditionNodes;
        /// Node index of the step to show; -1 for none.
        std::int32_t stepNode = -1;
    };

    // Authored.
    std::string flowId;
    std::vector<std::unique_ptr<TutorialNode>> nodes;
    /// Flow ids that must all be completed before this flow can start.
    std::vector<std::string> requiredFlows;
    /// A one-time flow is dropped once completed.
    bool oneTime = true;

    TutorialFlow() = default;
    TutorialFlow(const TutorialFlow&) = delete;
    TutorialFlow& operator=(const TutorialFlow&) = delete;

    const std::string& FlowId() const { return flowId; }
    bool IsRunning() const { return isRunning; }
    std::optional<std::string> CurrentStepId() const;
    const TutorialStepNode* CurrentStep() const { return currentStep; }
    std::int32_t NextStepIndex() const { return nextStepIndex; }
    const std::vector<StepData>& Steps() const { return steps; }

    /// Not running, no step, no step records.
    void Reset();
    /// Compiles the nodes into step records (after Reset).
    void Initialize();
    /// Advances one record when the event matches the record at NextStepIndex and every
    /// condition of it holds; otherwise nothing changes. Ignored without step records.
    void SendEvent(const std::string& id, const TutorialEventData* data);
    /// Resumes on the first record whose step has this id, as if that step had just been
    /// reached; nothing when the flow has no such step.
    void LoadCheckpoint(const std::string& stepId);
    /// Shows the step node at nodeIndex and returns true; for anything that is not a step node
    /// the flow ends (no step) and it returns false. Raises StepChanged either way.
    bool SetStep(std::int32_t nodeIndex);

    Engine::Event<TutorialFlow&, const StepChangedEventArgs&> StepChanged;

private:
    const TutorialStepNode* StepAt(std::int32_t nodeIndex) const;
    bool Matches(const StepData& record, const std::string& id,
                 const TutorialEventData* data) const;
    bool ConditionsMet(const StepData& record) const;

    std::vector<StepData> steps;
    bool isRunning = false;
    std::int32_t nextStepIndex = 0;
    const TutorialStepNode* currentStep = nullptr;
};
