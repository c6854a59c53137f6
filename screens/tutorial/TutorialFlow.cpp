/*
 * Moves a flow from step to step as events arrive. Initialize groups the node list into records,
 * each with the events and conditions that lead to its step; SendEvent tests the record at
 * nextStepIndex and SetStep then makes its step current and raises StepChanged. LoadCheckpoint
 * jumps to a step by id instead. Initialize appends to `steps`, so it needs the nodes in place and
 * the list empty, as Reset leaves it.
 */
#include "screens/tutorial/TutorialFlow.h"

std::optional<std::string> TutorialFlow::CurrentStepId() const {
    if (currentStep == nullptr) {
        return std::nullopt;
    }
    return currentStep->id;
}

void TutorialFlow::Reset() {
    isRunning = false;
    nextStepIndex = 0;
    currentStep = nullptr;
    steps.clear();
}

void TutorialFlow::Initialize() {
    // Nodes in the order event, condition, step, event give record 0 with event 0, condition 1 and
    // step 2, and record 1 with event 3. Each step node closes its record and opens another, so
    // one record more than there are steps remains.
    steps.emplace_back();
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const auto index = static_cast<std::int32_t>(i);
        TutorialNode* node = nodes[i].get();
        if (dynamic_cast<TutorialEventNode*>(node) != nullptr) {
            steps.back().eventNodes.push_back(index);
        } else if (dynamic_cast<TutorialConditionNode*>(node) != nullptr) {
            steps.back().conditionNodes.push_back(index);
        } else if (dynamic_cast<TutorialStepNode*>(node) != nullptr) {
            steps.back().stepNode = index;
            steps.emplace_back();
        }
    }
}

bool TutorialFlow::Matches(const StepData& record, const std::string& id,
                           const TutorialEventData* data) const {
    // One matching event node is enough, and a record without event nodes matches nothing. The
    // node's payload is the one asked, as the comparison is not symmetric.
    for (std::int32_t index : record.eventNodes) {
        const auto* node = static_cast<const TutorialEventNode*>(nodes[index].get());
        if (node->id == id && node->data != nullptr && node->data->Equals(data)) {
            return true;
        }
    }
    return false;
}

// Every condition has to hold, and a record without conditions passes. SendEvent asks only after
// an event has matched, so unrelated events evaluate no conditions.
bool TutorialFlow::ConditionsMet(const StepData& record) const {
    for (std::int32_t index : record.conditionNodes) {
        auto* node = static_cast<TutorialConditionNode*>(nodes[index].get());
        if (node->data == nullptr || !node->data->IsConditionMet()) {
            return false;
        }
    }
    return true;
}

void TutorialFlow::SendEvent(const std::string& id, const TutorialEventData* data) {
    if (steps.empty()) {
        return;
    }
    // A flow that is not running can start only at its first record, wherever it stopped before.
    if (!isRunning) {
        nextStepIndex = 0;
    }
    if (nextStepIndex < 0 || static_cast<std::size_t>(nextStepIndex) >= steps.size()) {
        return;
    }
    const StepData& record = steps[static_cast<std::size_t>(nextStepIndex)];
    if (!Matches(record, id, data) || !ConditionsMet(record)) {
        return;
    }
    // The step index is copied and the position advanced before SetStep, because StepChanged
    // handlers may call back into the flow; `record` is not read after that.
    const std::int32_t stepNode = record.stepNode;
    nextStepIndex += 1;
    isRunning = SetStep(stepNode);
}

// Neither events nor conditions are checked. Resuming at the step of record 1 sets nextStepIndex
// to 2, so the flow then waits for what follows that step. An unknown id changes nothing and
// raises no event.
void TutorialFlow::LoadCheckpoint(const std::string& stepId) {
    for (std::size_t p = 0; p < steps.size(); ++p) {
        const TutorialStepNode* node = StepAt(steps[p].stepNode);
        if (node == nullptr || node->id != stepId) {
            continue;
        }
        const TutorialStepNode* previous = currentStep;
        currentStep = node;
        isRunning = true;
        nextStepIndex = static_cast<std::int32_t>(p) + 1;
        StepChanged.Invoke(*this, StepChangedEventArgs{previous, node});
        return;
    }
}

bool TutorialFlow::SetStep(std::int32_t nodeIndex) {
    const TutorialStepNode* previous = currentStep;
    if (const TutorialStepNode* node = StepAt(nodeIndex)) {
        currentStep = node;
        StepChanged.Invoke(*this, StepChangedEventArgs{previous, node});
        return true;
    }
    // At the end of a flow the handlers run before currentStep is cleared, so CurrentStepId still
    // gives the last step to them; for a new step it already gives the new one.
    StepChanged.Invoke(*this, StepChangedEventArgs{previous, nullptr});
    currentStep = nullptr;
    return false;
}

// A negative or too large index gives null, which SetStep takes as the end of the flow and
// LoadCheckpoint passes over.
const TutorialStepNode* TutorialFlow::StepAt(std::int32_t nodeIndex) const {
    if (nodeIndex < 0 || static_cast<std::size_t>(nodeIndex) >= nodes.size()) {
        return nullptr;
    }
    return dynamic_cast<const TutorialStepNode*>(nodes[static_cast<std::size_t>(nodeIndex)].get());
}
