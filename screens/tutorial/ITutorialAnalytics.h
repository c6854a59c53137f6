#pragma once
// Where the tutorial reports each step the player completes.

#include <cstdint>
#include <string>

class ITutorialAnalytics {
public:
    virtual ~ITutorialAnalytics() = default;
    /// `index`: the step's 0-based position within its flow.
    virtual void SendTutorialStepEvent(const std::string& flowId, const std::string& stepId,
                                       std::int32_t index) = 0;
};
