#pragma once
// The tutorial runner as gameplay asks about it: the screens' tutorial service implements it.
// Until it does, a step counts as not completed and checkpoints and events go nowhere.

#include <optional>
#include <string>

#include "engine/core/Event.h"

#include "framework/services/IService.h"

// The id of the flow that started or ended.
struct FlowEventArgs {
    std::string flowId;
};

class ITutorialService : public Tolv::Framework::Services::IService {
public:
    class Events {
    public:
        static constexpr const char* GAME_STARTED = "GameStarted";
        static constexpr const char* COMPLETED_ORDER = "CompletedOrder";
        static constexpr const char* UNIT_UPGRADED = "UnitUpgraded";
        static constexpr const char* TAPPED_SPAWN_BUTTON = "TappedSpawnButton";
    };

    // Whether the first-session tutorial runs at all.
    virtual bool IsEnabled() const = 0;
    // Turning it off ends the running flow and hides its step; the flag is kept for this run.
    virtual void SetEnabled(bool enabled) { (void)enabled; }
    // Whether the step with this id has been completed in a saved flow.
    virtual bool IsStepCompleted(const std::string& stepId) const {
        (void)stepId;
        return false;
    }
    // Resumes the tutorial at its stored checkpoint.
    virtual void LoadCheckpoint() {}
    // Sends a named tutorial event to its listeners.
    virtual void SendEvent(const std::string& eventId) { (void)eventId; }
    // The id of the flow that runs now, if one does.
    virtual std::optional<std::string> CurrentFlowId() const { return std::nullopt; }
    // Finds the scene's tutorial panel, which shows the steps; start-up calls it as the game
    // starts.
    virtual void InitializePanel() {}

    // Raised when a flow starts (by an event or a resumed checkpoint) and when it ends.
    Engine::Event<const ITutorialService&, const FlowEventArgs&> FlowStarted;
    Engine::Event<const ITutorialService&, const FlowEventArgs&> FlowEnded;
};
