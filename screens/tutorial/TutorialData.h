#pragma once
// The player's tutorial progress: the completed flows and steps, and the step to resume at.

#include <optional>
#include <string>
#include <vector>

#include "engine/records/FieldTable.h"

struct TutorialData {
    struct Checkpoint {
        std::optional<std::string> flowId;
        std::optional<std::string> stepId;

        bool operator==(const Checkpoint&) const = default;

        TOLV_FIELDS(Checkpoint, TOLV_FIELD(flowId), TOLV_FIELD(stepId))
    };

    std::vector<std::string> completedFlows;
    std::vector<std::string> completedSteps;
    Checkpoint checkpoint;

    TOLV_FIELDS(TutorialData, TOLV_FIELD(completedFlows), TOLV_FIELD(completedSteps),
                TOLV_FIELD(checkpoint))
};
