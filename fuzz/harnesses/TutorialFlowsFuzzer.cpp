// Tutorial flows: any text read as the tutorial asset. Reading never throws; every flow it keeps
// has an id and only nodes of the three kinds, each with its payload or condition; compiling a
// flow gives one record per step node plus the final one; and a flow driven by every event id it
// names, with every payload kind, keeps its step index inside its records.

#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "data_model/generated/Contexts.h"
#include "fuzz/FuzzInput.h"
#include "screens/tutorial/TutorialFlows.h"

using Tolv::Fuzz::Require;

namespace {

std::size_t StepNodes(const TutorialFlow& flow) {
    std::size_t steps = 0;
    for (const auto& node : flow.nodes) {
        Require(node != nullptr, "a kept flow holds no empty node");
        if (auto* event = dynamic_cast<const TutorialEventNode*>(node.get())) {
            Require(event->data != nullptr, "an event node has its payload kind");
        } else if (auto* condition = dynamic_cast<const TutorialConditionNode*>(node.get())) {
            Require(condition->data != nullptr, "a condition node has its condition");
        } else {
            Require(dynamic_cast<const TutorialStepNode*>(node.get()) != nullptr,
                    "a node is an event, a condition or a step");
            ++steps;
        }
    }
    return steps;
}

void Drive(TutorialFlow& flow) {
    const EmptyTutorialEventData empty;
    const PopupOpenedTutorialEventData popup("shop");
    const NextButtonClickedTutorialEventData next("");
    const TutorialEventData* payloads[] = {&empty, &popup, &next, nullptr};
    std::vector<std::string> ids;
    for (const auto& node : flow.nodes) {
        if (auto* event = dynamic_cast<const TutorialEventNode*>(node.get())) {
            ids.push_back(event->id);
        }
    }
    for (int round = 0; round < 2; ++round) {
        for (const std::string& id : ids) {
            for (const TutorialEventData* payload : payloads) {
                flow.SendEvent(id, payload);
                Require(flow.NextStepIndex() >= 0 &&
                            static_cast<std::size_t>(flow.NextStepIndex()) <= flow.Steps().size(),
                        "the step index stays inside the records");
                Require(flow.IsRunning() == (flow.CurrentStep() != nullptr),
                        "a flow runs exactly while it shows a step");
            }
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
    DataModel::Contexts::sharedInstance(std::make_unique<DataModel::Contexts>());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> errors;
    TutorialFlows flows;
    try {
        flows = TutorialFlows::Read(Tolv::Fuzz::AsText(data, size), errors);
    } catch (const std::exception& error) {
        Require(false, "reading the tutorial flows never throws",
                std::string(typeid(error).name()) + ": " + error.what());
    }
    for (TutorialFlows::FlowData& entry : flows.flows) {
        Require(entry.flow != nullptr && !entry.flow->FlowId().empty(), "a kept flow has an id");
        TutorialFlow& flow = *entry.flow;
        const std::size_t steps = StepNodes(flow);
        flow.Reset();
        flow.Initialize();
        Require(flow.Steps().size() == steps + 1, "one record per step node plus the final one");
        Drive(flow);
    }
    return 0;
}
