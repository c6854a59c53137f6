/*
 * Passes tutorial events to flows and turns their step changes into saved progress, analytics and
 * panel calls. SendEvent with an id alone goes out through the dispatcher and comes back to the
 * two-argument SendEvent, which feeds the current flow or looks for one to start. A flow raises
 * StepChanged during that call, so FlowOnStepChanged has run before SendEvent checks whether the
 * flow is still running. OnInit has to come first, and InitializePanel before any step is reached,
 * or the step is logged as an error and not shown.
 */
#include "screens/tutorial/TutorialService.h"

#include <algorithm>
#include <iostream>

#include "app/services/GameServices.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneTags.h"
#include "engine/storage/PlayerPrefs.h"
#include "framework/debug/Dbg.h"
#include "screens/tutorial/TutorialPanel.h"

using Tolv::Framework::Utils::Dbg;

namespace {

bool Holds(const std::vector<std::string>& list, const std::string& id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}

} // namespace

TutorialService::TutorialService(std::unique_ptr<ITutorialPersistency> tutorialPersistency,
                                 std::unique_ptr<ITutorialAnalytics> tutorialAnalytics)
    : persistency(std::move(tutorialPersistency))
    , analytics(std::move(tutorialAnalytics)) {
}

TutorialService::~TutorialService() {
    Unsubscribe();
}

void TutorialService::OnInit() {
    // A missing preference counts as 0, so the tutorial is on unless the value is exactly 1.
    isEnabled = Engine::PlayerPrefs::Shared().GetInt(Constants::TUTORIAL_DISABLED_KEY, 0) != 1;
    data = persistency->Load();
    TutorialEventDispatcher::AddAnyEventListener(
        TutorialEventDispatcher::EventDispatchAction(this, &TutorialService::SendEvent));
    listening = true;

    // Emptied before `flows` is replaced, because these are plain pointers to flows that `flows`
    // owns.
    activeFlows.clear();
    std::vector<std::string> errors;
    flows = TutorialFlows::Load(errors);
    for (const std::string& error : errors) {
        Dbg::LogError(error);
    }
    for (TutorialFlows::FlowData& entry : flows.flows) {
        TutorialFlow& flow = *entry.flow;
        // A flow that is not one-time is kept even when its id is already recorded as completed,
        // so it can run again.
        if (flow.oneTime && IsFlowCompleted(flow.FlowId())) {
            continue;
        }
        flow.Reset();
        flow.Initialize();
        activeFlows.push_back(&flow);
        flow.StepChanged.Add({this, &TutorialService::FlowOnStepChanged});
    }
}

void TutorialService::OnDestroy() {
    Unsubscribe();
}

// Reached from both OnDestroy and the destructor; the flag turns the second call into a no-op.
void TutorialService::Unsubscribe() {
    if (!listening) {
        return;
    }
    listening = false;
    TutorialEventDispatcher::RemoveAnyEventListener(
        TutorialEventDispatcher::EventDispatchAction(this, &TutorialService::SendEvent));
    for (TutorialFlow* flow : activeFlows) {
        flow->StepChanged.Remove({this, &TutorialService::FlowOnStepChanged});
    }
}

void TutorialService::InitializePanel() {
    Engine::SceneObject* canvas = nullptr;
    try {
        canvas = Engine::SceneTags::FindWithTag(Constants::TUTORIAL_CANVAS_TAG);
    } catch (const Engine::UndefinedTagError& error) {
        std::cout << error.what() << std::endl;
        throw;
    }
    if (canvas == nullptr) {
        Dbg::LogError(std::string("No object with the tag ") + Constants::TUTORIAL_CANVAS_TAG +
                      " was found; tutorial steps are not shown");
        tutorialPanel = nullptr;
        return;
    }
    auto* panel = canvas->GetComponent<ITutorialPanel>();
    if (panel == nullptr) {
        panel = &canvas->AddComponent<TutorialPanel>();
    }
    // Stored as a component handle, not as an interface pointer, so that Panel() gives null once
    // the panel's object has been destroyed.
    tutorialPanel = dynamic_cast<Engine::Component*>(panel);
}

ITutorialPanel* TutorialService::Panel() const {
    return dynamic_cast<ITutorialPanel*>(tutorialPanel.Get());
}

// Required flows are not checked here. A completed one-time flow is no longer in `activeFlows`, so
// a checkpoint left over from it resumes nothing.
void TutorialService::LoadCheckpoint() {
    if (!isEnabled || !data.checkpoint.flowId) {
        return;
    }
    // Copied because resuming can reach FlowOnStepChanged, which replaces `data.checkpoint` when
    // the step is a checkpoint.
    const std::string flowId = *data.checkpoint.flowId;
    const std::string stepId = data.checkpoint.stepId.value_or("");
    for (TutorialFlow* flow : activeFlows) {
        if (flow->FlowId() != flowId) {
            continue;
        }
        flow->LoadCheckpoint(stepId);
        // Still not running means the flow has no step with this id; the search then goes on.
        if (flow->IsRunning()) {
            currentFlow = flow;
            FlowStarted.Invoke(*this, FlowEventArgs{flowId});
            return;
        }
    }
}

void TutorialService::SendEvent(const std::string& eventId) {
    const EmptyTutorialEventData empty;
    TutorialEventDispatcher::DispatchEvent(eventId, &empty);
}

void TutorialService::SendEvent(const std::string& id, const TutorialEventData* eventData) {
    if (!isEnabled) {
        return;
    }
    if (currentFlow != nullptr) {
        currentFlow->SendEvent(id, eventData);
        // Tested again because handlers run inside the call above: one that calls
        // SetEnabled(false) has already set `currentFlow` to null.
        if (currentFlow != nullptr && !currentFlow->IsRunning()) {
            EndCurrentFlow();
        }
        return;
    }
    for (TutorialFlow* flow : activeFlows) {
        // An empty list of required flows counts as ready.
        const bool ready =
            std::all_of(flow->requiredFlows.begin(), flow->requiredFlows.end(),
                        [this](const std::string& required) { return IsFlowCompleted(required); });
        if (!ready) {
            continue;
        }
        flow->SendEvent(id, eventData);
        // Running is the only sign that the event matched. The flow's first StepChanged is
        // therefore raised before FlowStarted.
        if (flow->IsRunning()) {
            currentFlow = flow;
            FlowStarted.Invoke(*this, FlowEventArgs{flow->FlowId()});
            return;
        }
    }
}

// Completion is saved and `currentFlow` cleared before FlowEnded is raised, so a listener finds no
// active flow and sees this one as completed.
void TutorialService::EndCurrentFlow() {
    TutorialFlow* flow = currentFlow;
    const std::string flowId = flow->FlowId();
    SetFlowCompleted(flowId);
    if (flow->oneTime) {
        flow->StepChanged.Remove({this, &TutorialService::FlowOnStepChanged});
        // Takes the flow off the list only. The object stays owned by `flows`, so pointers to it
        // remain valid.
        std::erase(activeFlows, flow);
    }
    currentFlow = nullptr;
    FlowEnded.Invoke(*this, FlowEventArgs{flowId});
}

void TutorialService::FlowOnStepChanged(TutorialFlow& flow, const StepChangedEventArgs& e) {
    if (e.previousStep != nullptr) {
        // Gives the record position of the step just left, counting on the flow's index being
        // already one past the record being entered: moving from record 0 to record 1 makes the
        // index 2, and 2 - 2 = 0.
        analytics->SendTutorialStepEvent(flow.FlowId(), e.previousStep->id,
                                         flow.NextStepIndex() - 2);
        SetStepCompleted(e.previousStep->id);
    }
    // Stored before the panel shows the step. A step that ends itself on entry may reach a later
    // checkpoint from inside ShowStep, and saving afterwards would overwrite that with this
    // earlier one.
    if (e.newStep != nullptr && e.newStep->isCheckpoint) {
        SetCheckpoint(flow.FlowId(), e.newStep->id);
    }
    if (ITutorialPanel* panel = Panel()) {
        panel->ShowStep(e.newStep);
    } else {
        Dbg::LogError(Constants::NO_PANEL_ERROR);
    }
    StepChanged.Invoke(*this, e);
}

std::optional<std::string> TutorialService::CurrentFlowId() const {
    if (currentFlow == nullptr) {
        return std::nullopt;
    }
    return currentFlow->FlowId();
}

std::optional<std::string> TutorialService::CurrentStepId() const {
    return currentFlow != nullptr ? currentFlow->CurrentStepId() : std::nullopt;
}

bool TutorialService::IsStepCompleted(const std::string& stepId) const {
    return Holds(data.completedSteps, stepId);
}

bool TutorialService::IsFlowCompleted(const std::string& flowId) const {
    return Holds(data.completedFlows, flowId);
}

// Switching off keeps recorded progress and the checkpoint. Switching on only sets the flag and
// resumes nothing by itself.
void TutorialService::SetEnabled(bool enabled) {
    if (!enabled) {
        if (currentFlow != nullptr) {
            currentFlow->Reset();
        }
        currentFlow = nullptr;
        if (ITutorialPanel* panel = Panel()) {
            panel->ShowStep(nullptr);
        }
    }
    isEnabled = enabled;
}

void TutorialService::SetFlowCompleted(const std::string& flowId) {
    if (Holds(data.completedFlows, flowId)) {
        return;
    }
    data.completedFlows.push_back(flowId);
    persistency->Save(data);
}

void TutorialService::SetStepCompleted(const std::string& stepId) {
    // Step ids are shared by all flows, so a step whose id was completed in another flow is not
    // saved again, though FlowOnStepChanged has already reported it to analytics.
    if (Holds(data.completedSteps, stepId)) {
        return;
    }
    data.completedSteps.push_back(stepId);
    persistency->Save(data);
}

void TutorialService::SetCheckpoint(const std::string& flowId, const std::string& stepId) {
    data.checkpoint = TutorialData::Checkpoint{flowId, stepId};
    persistency->Save(data);
}

// SetEnabled lasts only for this run; the preference, written out at once, is what OnInit reads at
// the next start.
void TutorialService::DisableTutorial() {
    GameServices::Tutorial().SetEnabled(false);
    Engine::PlayerPrefs& prefs = Engine::PlayerPrefs::Shared();
    prefs.SetInt(Constants::TUTORIAL_DISABLED_KEY, 1);
    prefs.Save();
}
