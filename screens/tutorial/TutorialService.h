#pragma once
// Runs the first-session tutorial. At start it reads the player's progress and compiles the flows
// of the asset "Tutorial/TutorialFlows" (a one-time flow already completed is left out), and it
// hears every tutorial event through the dispatcher. One flow runs at a time: while one runs,
// events go to it alone; otherwise the flows are tried in the asset's order, skipping those whose
// required flows are not all completed, and the first that starts becomes the current flow. The
// event that ends a flow starts no other. Each step left is reported as "tutorial_complete" and
// recorded as completed; a checkpoint step reached is stored as the resume point. The steps are
// shown by the tutorial panel on the object tagged "TutorialCanvas".
//
// The preference "tutorial_disabled" = 1 turns the tutorial off at start (flows are still
// compiled): events change nothing, and a stored checkpoint is not resumed, since its step would
// never leave.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "gameplay/services/ITutorialService.h"
#include "screens/tutorial/ITutorialAnalytics.h"
#include "screens/tutorial/ITutorialPanel.h"
#include "screens/tutorial/ITutorialPersistency.h"
#include "screens/tutorial/TutorialEventDispatcher.h"
#include "screens/tutorial/TutorialFlows.h"

class TutorialService final : public ITutorialService {
public:
    class Constants {
    public:
        static constexpr const char* TUTORIAL_DISABLED_KEY = "tutorial_disabled";
        static constexpr const char* TUTORIAL_CANVAS_TAG = "TutorialCanvas";
        static constexpr const char* DISABLE_TUTORIAL_COMMAND = "disable_tutorial";
        static constexpr const char* NO_PANEL_ERROR =
            "Tutorial started before tutorial panel initialization!";
    };

    TutorialService(std::unique_ptr<ITutorialPersistency> persistency,
                    std::unique_ptr<ITutorialAnalytics> analytics);
    ~TutorialService() override;

    void OnInit() override;
    void OnDestroy() override;

    /// Takes the tutorial panel of the object tagged "TutorialCanvas" (adding one when it has
    /// none). No such object is logged as an error and steps are not shown. A tag that the scene
    /// set-up does not define is printed and thrown to the caller.
    void InitializePanel() override;
    /// Resumes the stored checkpoint's flow at its step (nothing while disabled).
    void LoadCheckpoint() override;
    /// Sends an event with an empty payload through the dispatcher.
    void SendEvent(const std::string& eventId) override;
    /// The dispatcher's any-event listener.
    void SendEvent(const std::string& id, const TutorialEventData* eventData);

    std::optional<std::string> CurrentFlowId() const override;
    std::optional<std::string> CurrentStepId() const;
    bool IsTutorialActive() const { return currentFlow != nullptr; }
    bool IsStepCompleted(const std::string& stepId) const override;
    bool IsFlowCompleted(const std::string& flowId) const;
    const TutorialData& GetTutorialData() const { return data; }
    bool IsEnabled() const override { return isEnabled; }
    /// Off: the current flow is reset and dropped and the panel shows no step.
    void SetEnabled(bool enabled) override;
    /// The compiled flows, in the order they are tried.
    const std::vector<TutorialFlow*>& ActiveFlows() const { return activeFlows; }

    /// An id already recorded changes nothing; otherwise it is recorded and saved.
    void SetFlowCompleted(const std::string& flowId);
    void SetStepCompleted(const std::string& stepId);
    /// Replaces the resume point and saves.
    void SetCheckpoint(const std::string& flowId, const std::string& stepId);

    /// The console command "disable_tutorial": the registry's tutorial off now and at later
    /// starts.
    static void DisableTutorial();

    Engine::Event<TutorialService&, const StepChangedEventArgs&> StepChanged;

private:
    void FlowOnStepChanged(TutorialFlow& flow, const StepChangedEventArgs& e);
    void EndCurrentFlow();
    ITutorialPanel* Panel() const;
    void Unsubscribe();

    std::unique_ptr<ITutorialPersistency> persistency;
    std::unique_ptr<ITutorialAnalytics> analytics;
    TutorialData data;
    TutorialFlows flows;
    std::vector<TutorialFlow*> activeFlows;
    TutorialFlow* currentFlow = nullptr;
    Engine::Handle<Engine::Component> tutorialPanel;
    bool isEnabled = true;
    bool listening = false;
};
