/*
 * Runs the tutorial service on a flow asset written to a temporary folder, with storage and
 * analytics replaced by recording doubles. Start creates the service, subscribes to its flow
 * events and then initialises it; events sent afterwards move flows along, and the tests compare
 * the saved data and reports. The store and the reports outlive a single service, so stored
 * progress can be prepared before Start. The dispatcher is static state shared between tests and
 * is therefore cleared around them. The last two tests cover the manager's popup events and the
 * dispatcher's calling order.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/services/StartupEvents.h"
#include "engine/core/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/storage/PlayerPrefs.h"
#include "screens/tutorial/TutorialEvents.h"
#include "screens/tutorial/TutorialManager.h"
#include "screens/tutorial/TutorialService.h"
#include "tests/engine/storage/TempDataFolder.h"
#include "tests/support/TempFolder.h"

namespace {

// Kept apart from the persistency object because the service takes ownership of that object, while
// the tests still need to prepare and inspect the data.
struct Store {
    TutorialData stored;
    int saves = 0;
};

class MemoryPersistency final : public ITutorialPersistency {
public:
    explicit MemoryPersistency(Store& target) : store(target) {}
    void Save(const TutorialData& data) override {
        store.stored = data;
        ++store.saves;
    }
    TutorialData Load() override { return store.stored; }

private:
    // Not owned: the store must outlive the service that holds this object.
    Store& store;
};

// Equality is member by member, so a whole list of reports can be compared at once.
struct Report {
    std::string flowId;
    std::string stepId;
    std::int32_t index;
    bool operator==(const Report&) const = default;
};

class RecordingAnalytics final : public ITutorialAnalytics {
public:
    explicit RecordingAnalytics(std::vector<Report>& target) : reports(target) {}
    void SendTutorialStepEvent(const std::string& flowId, const std::string& stepId,
                               std::int32_t index) override {
        reports.push_back({flowId, stepId, index});
    }

private:
    std::vector<Report>& reports;
};

// Lets a failed comparison print readable reports. It has to share Report's namespace for the test
// library to find it.
std::ostream& operator<<(std::ostream& out, const Report& r) {
    return out << r.flowId << "/" << r.stepId << "#" << r.index;
}

// Two flows started by "GameStarted": "intro" (two steps, the second a checkpoint, ended by
// "CompletedOrder") and "later", which needs "intro" completed; then "again", a repeatable flow
// started by "UnitUpgraded".
constexpr const char* FLOWS = R"({"flows": [
  {"flow": {"flowId": "later", "requiredFlows": ["intro"], "nodes": [
    {"kind": "event", "id": "GameStarted"}, {"kind": "step", "id": "later_1"},
    {"kind": "event", "id": "CompletedOrder"}]}},
  {"flow": {"flowId": "intro", "nodes": [
    {"kind": "event", "id": "GameStarted"}, {"kind": "step", "id": "swipe_1"},
    {"kind": "event", "id": "NextButtonClicked", "data": {"kind": "NextButtonClicked", "id": "next"}},
    {"kind": "step", "id": "order_1", "isCheckpoint": true},
    {"kind": "event", "id": "CompletedOrder"}]}},
  {"flow": {"flowId": "again", "oneTime": false, "nodes": [
    {"kind": "event", "id": "UnitUpgraded"}, {"kind": "step", "id": "upgrade_1"},
    {"kind": "event", "id": "UnitUpgraded"}]}}
]})";

class TutorialServiceTest : public ::testing::Test {
protected:
    TutorialServiceTest() {
        // Listeners left by an earlier test would otherwise hear this test's events.
        TutorialEventDispatcher::Clear();
        std::filesystem::create_directories(resources.Path() / "Tutorial");
        // The temporary stream closes at the end of the statement, so the asset is complete on
        // disk before a service reads it.
        std::ofstream(resources.Path() / "Tutorial" / "TutorialFlows.json") << FLOWS;
        Engine::Resources::SetRoot(resources.Path());
    }
    ~TutorialServiceTest() override {
        // Null when a test did not call Start, as in the manager test.
        if (service) {
            service->OnDestroy();
        }
        TutorialEventDispatcher::Clear();
        // The temporary folder is removed after this body, when the members are destroyed, so the
        // root must not keep pointing at it.
        Engine::Resources::SetRoot({});
    }

    TutorialService& Start() {
        // The old service is shut down before its replacement exists, so the two do not handle the
        // same events.
        if (service) {
            service->OnDestroy();
        }
        service = std::make_unique<TutorialService>(std::make_unique<MemoryPersistency>(store),
                                                    std::make_unique<RecordingAnalytics>(reports));
        // Flow events begin afresh with the new service, but the store and the reports carry over.
        flowEvents.clear();
        // Both subscriptions come before OnInit, so an event raised during initialisation would be
        // recorded too.
        started =
            service->FlowStarted.Subscribe([this](const ITutorialService&, const FlowEventArgs& e) {
                flowEvents.push_back("started " + e.flowId);
            });
        ended =
            service->FlowEnded.Subscribe([this](const ITutorialService&, const FlowEventArgs& e) {
                flowEvents.push_back("ended " + e.flowId);
            });
        service->OnInit();
        return *service;
    }
    // Goes through the static event rather than the service's own SendEvent, so it also relies on
    // the service listening to the dispatcher.
    static void Next(const std::string& id) {
        TutorialEvents::NextButtonClicked.SendEvent(NextButtonClickedTutorialEventData(id));
    }
    // Lists the flows that can still be run, in asset order. It is not a list of running flows:
    // right after Start it holds three ids while nothing runs.
    std::vector<std::string> ActiveIds() const {
        std::vector<std::string> ids;
        for (const TutorialFlow* flow : service->ActiveFlows()) {
            ids.push_back(flow->FlowId());
        }
        return ids;
    }

    Engine::Testing::TempDataFolder dataFolder;
    Engine::Testing::TempFolder resources;
    // Members are destroyed in reverse order, so the store and the reports, declared before the
    // service, are still there when its doubles go.
    Store store;
    std::vector<Report> reports;
    std::vector<std::string> flowEvents;
    std::unique_ptr<TutorialService> service;
    Engine::Subscription started;
    Engine::Subscription ended;
};

using Strings = std::vector<std::string>;

TEST_F(TutorialServiceTest, TheFirstEligibleFlowRunsAndTheEventThatEndsItStartsNoOther) {
    TutorialService& tutorial = Start();
    EXPECT_TRUE(tutorial.IsEnabled());
    EXPECT_EQ(ActiveIds(), (Strings{"later", "intro", "again"}));

    // "later" comes first in the asset and waits for the same event, but it needs "intro"
    // completed, so the second flow is the one that starts.
    tutorial.SendEvent("GameStarted");
    EXPECT_EQ(tutorial.CurrentFlowId(), "intro");
    EXPECT_EQ(tutorial.CurrentStepId(), "swipe_1");
    // Events of other flows go nowhere while one runs.
    TutorialEvents::UnitUpgraded.SendEvent();
    // The right kind of event with the wrong id: the node asks for "next", so the step stays.
    Next("other");
    EXPECT_EQ(tutorial.CurrentStepId(), "swipe_1");
    Next("next");
    EXPECT_EQ(tutorial.CurrentStepId(), "order_1");
    // The checkpoint is stored on entering the step, before the step is completed.
    EXPECT_EQ(store.stored.checkpoint, (TutorialData::Checkpoint{"intro", "order_1"}));
    TutorialEvents::CompletedOrder.SendEvent();

    EXPECT_FALSE(tutorial.IsTutorialActive());
    // The index is the step's position in its flow, counted from 0.
    EXPECT_EQ(reports, (std::vector<Report>{{"intro", "swipe_1", 0}, {"intro", "order_1", 1}}));
    EXPECT_EQ(store.stored.completedSteps, (Strings{"swipe_1", "order_1"}));
    EXPECT_EQ(store.stored.completedFlows, Strings{"intro"});
    // The one-time flow is gone; the checkpoint stays.
    EXPECT_EQ(ActiveIds(), (Strings{"later", "again"}));
    EXPECT_EQ(store.stored.checkpoint.flowId, "intro");

    // The same event now starts "later", because its required flow has been completed.
    tutorial.SendEvent("GameStarted");
    EXPECT_EQ(tutorial.CurrentFlowId(), "later");
    EXPECT_EQ(flowEvents, (Strings{"started intro", "ended intro", "started later"}));
}

TEST_F(TutorialServiceTest, ACheckpointResumesItsStepWithoutReportingIt) {
    store.stored.checkpoint = {"intro", "order_1"};
    TutorialService& tutorial = Start();
    // Start alone does not resume; the stored checkpoint takes effect through this call.
    tutorial.LoadCheckpoint();
    EXPECT_EQ(tutorial.CurrentStepId(), "order_1");
    EXPECT_EQ(flowEvents, Strings{"started intro"});
    // Resuming raises the start of the flow but sends no step report. The report follows once the
    // step is completed.
    EXPECT_TRUE(reports.empty());
    TutorialEvents::CompletedOrder.SendEvent();
    // The index is 1 although this is the first step seen in the session, since it counts from the
    // start of the flow.
    EXPECT_EQ(reports, (std::vector<Report>{{"intro", "order_1", 1}}));
    EXPECT_EQ(store.stored.completedFlows, Strings{"intro"});
}

TEST_F(TutorialServiceTest, WhileDisabledNothingRunsNotEvenAStoredCheckpoint) {
    Engine::PlayerPrefs::Shared().SetInt("tutorial_disabled", 1);
    store.stored.checkpoint = {"intro", "order_1"};
    TutorialService& tutorial = Start();
    EXPECT_FALSE(tutorial.IsEnabled());
    // Switching the tutorial off does not keep the flows from being loaded, just from running.
    EXPECT_EQ(ActiveIds().size(), 3U);
    tutorial.LoadCheckpoint();
    tutorial.SendEvent("GameStarted");
    EXPECT_FALSE(tutorial.IsTutorialActive());
    EXPECT_TRUE(flowEvents.empty());
    EXPECT_EQ(store.saves, 0);
}

TEST_F(TutorialServiceTest, TurningTheTutorialOffDropsTheRunningFlow) {
    TutorialService& tutorial = Start();
    tutorial.SendEvent("GameStarted");
    tutorial.SetEnabled(false);
    EXPECT_FALSE(tutorial.IsTutorialActive());
    // Sent while the tutorial is off, when there is no running flow for it to advance.
    Next("next");
    tutorial.SetEnabled(true);
    // The dropped flow lost its step records: it cannot run again this session.
    tutorial.SendEvent("GameStarted");
    EXPECT_FALSE(tutorial.IsTutorialActive());
}

TEST_F(TutorialServiceTest, ACompletedOneTimeFlowIsNotCompiledAgainButARepeatableOneRunsAgain) {
    // Both flows are stored as completed, but "again" is repeatable and so stays in the list.
    store.stored.completedFlows = {"intro", "again"};
    TutorialService& tutorial = Start();
    EXPECT_EQ(ActiveIds(), (Strings{"later", "again"}));
    // In each round the first event enters the step and the second ends the flow, leaving it ready
    // for the next round.
    for (int round = 0; round < 2; ++round) {
        TutorialEvents::UnitUpgraded.SendEvent();
        EXPECT_EQ(tutorial.CurrentFlowId(), "again");
        TutorialEvents::UnitUpgraded.SendEvent();
        EXPECT_FALSE(tutorial.IsTutorialActive());
    }
    EXPECT_EQ(reports, (std::vector<Report>{{"again", "upgrade_1", 0}, {"again", "upgrade_1", 0}}));
}

TEST_F(TutorialServiceTest, AMissingAssetGivesNoFlowsAndStepsWithoutAPanelAreStillRecorded) {
    // This folder does not exist, so the service finds no asset and has to start with an empty
    // list.
    Engine::Resources::SetRoot(resources.Path() / "nowhere");
    TutorialService& tutorial = Start();
    EXPECT_TRUE(tutorial.ActiveFlows().empty());
    tutorial.SendEvent("GameStarted");
    EXPECT_FALSE(tutorial.IsTutorialActive());

    Engine::Resources::SetRoot(resources.Path());
    Start().SendEvent("GameStarted");
    Next("next");
    // "order_1" is showing but not yet completed, so it is absent from the list.
    EXPECT_EQ(store.stored.completedSteps, Strings{"swipe_1"});
}

TEST_F(TutorialServiceTest, TheManagerSendsPopupOpeningsOnlyOnceStartUpHasCompleted) {
    std::vector<std::string> heard;
    const TutorialEventDispatcher::EventDispatchAction listener(
        [&heard](const std::string& id, const TutorialEventData* data) {
            // A null payload or one of another type fails the cast and is recorded as "?".
            const auto* popup = dynamic_cast<const PopupOpenedTutorialEventData*>(data);
            heard.push_back(id + ":" + (popup ? popup->popupId : "?"));
        });
    // Not removed in this test; the fixture's destructor clears the dispatcher.
    TutorialEventDispatcher::AddAnyEventListener(listener);
    const auto object = Engine::SceneObject::CreateDetached("Popups");
    // The layer belongs to the object, which must stay alive for the Invoke calls below.
    auto& layer = object->AddComponent<Tolv::UISystem::UIPopupLayer>();
    TutorialManager manager;
    manager.OnInit();
    Tolv::UISystem::UIPopupLayer::OnPopupOpen().Invoke(layer, {"early"});
    StartupEvents::InitializationCompleted.Invoke();
    Tolv::UISystem::UIPopupLayer::OnPopupOpen().Invoke(layer, {"shop"});
    manager.OnDestroy();
    Tolv::UISystem::UIPopupLayer::OnPopupOpen().Invoke(layer, {"late"});
    // A single entry proves both limits: "early" came before start-up had completed and "late"
    // came after OnDestroy.
    EXPECT_EQ(heard, Strings{"PopupOpened:shop"});
}

TEST(TutorialEventDispatcherTest, CallsTypedThenAnyListenersLastAddedFirstSkippingThoseRemoved) {
    TutorialEventDispatcher::Clear();
    std::vector<std::string> calls;
    using Action = TutorialEventDispatcher::EventDispatchAction;
    // Builds a listener that logs its name and the event id. Each is kept in a variable because
    // removal is given the same action that was added.
    const auto record = [&calls](const char* name) {
        return Action([&calls, name](const std::string& id, const TutorialEventData*) {
            calls.push_back(std::string(name) + " " + id);
        });
    };
    const Action typedFirst = record("typed1");
    const Action anyFirst = record("any1");
    const Action anyLate = record("late");
    // The last added of each group runs first: it removes the other one before its turn, and
    // what it adds waits for the next dispatch.
    const Action typedSecond([&](const std::string& id, const TutorialEventData*) {
        calls.push_back("typed2 " + id);
        TutorialEventDispatcher::RemoveEventListener("X", typedFirst);
    });
    const Action anySecond([&](const std::string& id, const TutorialEventData*) {
        calls.push_back("any2 " + id);
        TutorialEventDispatcher::RemoveAnyEventListener(anyFirst);
        TutorialEventDispatcher::AddAnyEventListener(anyLate);
    });
    TutorialEventDispatcher::AddEventListener("X", typedFirst);
    TutorialEventDispatcher::AddEventListener("X", typedSecond);
    // A registration under an empty id; neither dispatch below calls it.
    TutorialEventDispatcher::AddEventListener("", typedFirst);
    TutorialEventDispatcher::AddAnyEventListener(anyFirst);
    TutorialEventDispatcher::AddAnyEventListener(anySecond);
    // Added and removed at once, so the GameStarted dispatch below finds no typed listener.
    TutorialEvents::GameStarted.AddListener(typedFirst);
    TutorialEvents::GameStarted.RemoveListener(typedFirst);

    const EmptyTutorialEventData empty;
    // typed2 runs first and removes typed1, then any2 runs, removes any1 and adds late. The late
    // listener is not called in this round, which leaves two calls.
    TutorialEventDispatcher::DispatchEvent("X", &empty);
    EXPECT_EQ(calls, (Strings{"typed2 X", "any2 X"}));
    calls.clear();
    TutorialEvents::GameStarted.SendEvent();
    // The untyped list is now any2 followed by late, and the last added goes first.
    EXPECT_EQ(calls, (Strings{"late GameStarted", "any2 GameStarted"}));
    // The listeners capture locals of this test, so they must not remain registered after it
    // returns.
    TutorialEventDispatcher::Clear();
}

} // namespace
