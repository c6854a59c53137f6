/*
 * Drives small object trees through activation, frames, destruction, scene changes and routines,
 * and checks which component callbacks come and in what order. Recorder and the small components
 * below append "name:callback" strings to the one list that Calls() returns; tests clear it
 * between phases, so an expectation covers what happened since the last clear. Time moves when a
 * test steps the driver, through Frame() or driver.Step, while activation and destruction call
 * back within the call itself. The routine tests count coroutine steps in a local int instead of
 * the list.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Routine.h"
#include "tests/engine/scene/SceneTestSupport.h"

using Engine::SceneObject;
using SceneTest::Calls;
using SceneTest::Recorder;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

class LifecycleTest : public SceneTest::SceneFixture {};

TEST_F(LifecycleTest, NestedActivationCallsEnabledAndDisabledInHierarchyOrder) {
    SceneObject* a = SceneObject::Create("A");
    a->SetActive(false);
    SceneObject* b = SceneObject::Create("B", a);
    SceneObject* c = SceneObject::Create("C", b);
    SceneObject* d = SceneObject::Create("D", a);
    SceneObject* hidden = SceneObject::Create("Hidden", d);
    hidden->SetActive(false);
    // The recorders are added while A is off, so their OnCreated is held back until the object
    // first becomes live. C keeps its own flag on and is inactive through A alone.
    for (SceneObject* o : {a, b, c, d, hidden}) {
        o->AddComponent<Recorder>();
    }
    EXPECT_THAT(Calls(), IsEmpty()) << "nothing is created below an inactive object";
    EXPECT_FALSE(c->IsActiveInHierarchy());
    EXPECT_TRUE(c->IsActiveSelf());

    // The walk is depth first, parent before child and siblings in order of creation. An object
    // gets created and enabled together before the walk moves on, so B's OnCreated runs after A's
    // OnEnabled. Hidden is off by its own flag and gets neither.
    a->SetActive(true);
    EXPECT_THAT(Calls(), ElementsAre("A:created", "A:enabled", "B:created", "B:enabled",
                                     "C:created", "C:enabled", "D:created", "D:enabled"));
    EXPECT_FALSE(hidden->IsActiveInHierarchy());

    Calls().clear();
    b->SetActive(false);
    EXPECT_THAT(Calls(), ElementsAre("B:disabled", "C:disabled"));

    Calls().clear();
    // C went off together with B, so this change reaches just the two objects that were still
    // live, A and D.
    a->SetActive(false);
    EXPECT_THAT(Calls(), ElementsAre("A:disabled", "D:disabled")) << "B's branch was off already";

    Calls().clear();
    b->SetActive(true); // under an inactive parent: nothing becomes live
    EXPECT_THAT(Calls(), IsEmpty());
    // B's own flag was set while A was off, so this one call brings back all four, C included.
    a->SetActive(true);
    EXPECT_THAT(Calls(), ElementsAre("A:enabled", "B:enabled", "C:enabled", "D:enabled"))
        << "created only once";
}

TEST_F(LifecycleTest, ComponentEnableFlagAndAddingToLiveObject) {
    SceneObject* o = SceneObject::Create("O");
    Recorder& r = o->AddComponent<Recorder>();
    EXPECT_THAT(Calls(), ElementsAre("O:created", "O:enabled"));
    EXPECT_TRUE(r.IsLive());
    Calls().clear();
    r.SetEnabled(false);
    // Setting the flag to the value it already has calls nothing back: three calls give two
    // entries.
    r.SetEnabled(false);
    r.SetEnabled(true);
    EXPECT_THAT(Calls(), ElementsAre("O:disabled", "O:enabled"));
}

TEST_F(LifecycleTest, StartRunsOnceBeforeFirstUpdateAndOnlyWhileLive) {
    SceneObject* o = SceneObject::Create("O");
    o->AddComponent<Recorder>();
    SceneObject* late = SceneObject::Create("Late");
    late->SetActive(false);
    late->AddComponent<Recorder>();
    Calls().clear();

    Frame();
    Frame();
    EXPECT_THAT(Calls(), ElementsAre("O:start", "O:update", "O:update"));

    Calls().clear();
    // Activation calls back at once, outside the frame, so the created, enabled and disabled
    // entries stand before Late's start. O has been started already and gets no update while it is
    // off.
    late->SetActive(true);
    o->SetActive(false);
    Frame();
    EXPECT_THAT(Calls(), ElementsAre("Late:created", "Late:enabled", "O:disabled", "Late:start",
                                     "Late:update"));
}

TEST_F(LifecycleTest, FixedStepsAndApplicationCallbacksReachLiveComponents) {
    SceneObject* o = SceneObject::Create("O");
    o->AddComponent<Recorder>();
    SceneObject* off = SceneObject::Create("Off");
    off->AddComponent<Recorder>();
    // Off was live until here and has to leave the passes and the application callbacks again, not
    // merely stay out of them.
    off->SetActive(false);
    // The fixture sets a fixed step of 1e6 seconds, which keeps fixed steps out of ordinary tests.
    // With 0.02 a frame of 0.1 seconds holds five of them, all before its one update.
    driver.GetClock().SetFixedDeltaTime(0.02);
    Calls().clear();
    // A component is started before its first fixed step: every fixed step of its first frame
    // reaches it.
    driver.Step(0.1);
    EXPECT_THAT(Calls(), ElementsAre("O:start", "O:fixed", "O:fixed", "O:fixed", "O:fixed",
                                     "O:fixed", "O:update"));
    Calls().clear();
    // A frame of 0.02 seconds gives one fixed step and one update, with no second start. The
    // pause, focus and quit callbacks that follow come within their own calls and need no frame.
    driver.Step(0.02);
    driver.SetPaused(true);
    driver.SetFocused(false);
    driver.Quit();
    EXPECT_THAT(Calls(), ElementsAre("O:fixed", "O:update", "O:paused", "O:blur", "O:quit"));
}

// Types that keep the empty update or fixed update drop out of that pass after its first run; the
// others, and every other callback, are untouched by it, across disabling and enabling again.
class UpdatesOnly : public Engine::Component {
protected:
    // Recorder overrides both passes, so these three types derive from Component directly and
    // write to the list themselves, leaving the callbacks they don't name at the base's empty
    // version.
    void OnUpdate() override { Calls().push_back(GetSceneObject().Name() + ":update"); }
};
class FixedOnly : public Engine::Component {
protected:
    void OnFixedUpdate() override { Calls().push_back(GetSceneObject().Name() + ":fixed"); }
};
class Quiet : public Engine::Component {
protected:
    // The flag is not looked at, so a resume would be noted as paused too; the test below only
    // pauses.
    void OnAppPause(bool) override { Calls().push_back(GetSceneObject().Name() + ":paused"); }
};

TEST_F(LifecycleTest, ComponentsWithoutAnUpdateLeaveOnlyThatPass) {
    SceneObject* o = SceneObject::Create("O");
    // The order on the object is Quiet, FixedOnly, Quiet, UpdatesOnly. Components that drop out of
    // a pass stand before and between those that stay, so a removal that skipped or lost a
    // neighbour would change the entries.
    o->AddComponent<Quiet>();
    o->AddComponent<FixedOnly>();
    Quiet& quiet = o->AddComponent<Quiet>();
    o->AddComponent<UpdatesOnly>();
    driver.GetClock().SetFixedDeltaTime(0.02);
    // Frame 0 is the run after which the empty overrides drop out; frames 1 and 2 show that the
    // remaining components still get exactly one call per frame.
    for (int frame = 0; frame < 3; ++frame) {
        Calls().clear();
        driver.Step(0.02);
        EXPECT_THAT(Calls(), ElementsAre("O:fixed", "O:update")) << "frame " << frame;
    }
    quiet.SetEnabled(false);
    quiet.SetEnabled(true); // back in the live list, still out of both passes
    // Takes all four components out of the live list and puts them back, which must neither lose a
    // pass for those that use it nor call them twice.
    o->SetActive(false);
    o->SetActive(true);
    Calls().clear();
    driver.Step(0.02);
    driver.SetPaused(true);
    EXPECT_THAT(Calls(), ElementsAre("O:fixed", "O:update", "O:paused", "O:paused"));
    // Leaving a pass is not leaving the live list: both Quiet components still count beside
    // FixedOnly and UpdatesOnly, and both were told of the pause above.
    EXPECT_EQ(Engine::SceneManager::Instance().LiveComponentCount(), 4U);
}

TEST_F(LifecycleTest, DestroyEndsHandlesAtOnceAndCallsBackInHierarchyOrder) {
    SceneObject* parent = SceneObject::Create("P");
    SceneObject* child = SceneObject::Create("C", parent);
    parent->AddComponent<Recorder>();
    Recorder& childRecorder = child->AddComponent<Recorder>();
    Engine::Handle<SceneObject> parentHandle = parent->GetHandle();
    Engine::Handle<Recorder> recorderHandle(&childRecorder);
    Calls().clear();

    // The whole branch is disabled before any of it is destroyed, parent first in both rounds.
    // When P's OnDestroyed runs, C has had its OnDisabled but not yet its OnDestroyed.
    SceneObject::Destroy(parent);
    EXPECT_THAT(Calls(), ElementsAre("P:disabled", "C:disabled", "P:destroyed", "C:destroyed"));
    EXPECT_FALSE(parentHandle);
    // A handle to something destroyed tests false, yet can be told from an empty one. Reset, at
    // the end of this test, turns the first state into the second.
    EXPECT_TRUE(parentHandle.IsDestroyed());
    EXPECT_EQ(recorderHandle.Get(), nullptr);
    // The object leaves its scene within the call, although its memory is kept until the frame
    // ends.
    EXPECT_TRUE(Engine::SceneManager::Instance().ActiveScene().RootObjects().empty());
    Calls().clear();
    Frame();
    EXPECT_THAT(Calls(), IsEmpty()) << "destroyed components get no update";

    // Freed now; the handles and copies of them still read as destroyed, and an object made in the
    // freed memory is not the one they were given.
    const Engine::Handle<SceneObject> copied = parentHandle;
    SceneObject* next = SceneObject::Create("P");
    EXPECT_TRUE(copied.IsDestroyed());
    EXPECT_EQ(parentHandle.Get(), nullptr);
    EXPECT_FALSE(next->GetHandle() == parentHandle);
    recorderHandle.Reset();
    EXPECT_TRUE(recorderHandle.IsEmpty());
}

TEST_F(LifecycleTest, DestroyingOneComponentLeavesTheObject) {
    SceneObject* o = SceneObject::Create("O");
    Recorder& r = o->AddComponent<Recorder>();
    Calls().clear();
    // Given a component, Destroy ends that one alone: it is disabled, destroyed and gone from
    // lookups without a frame, and its object stays alive.
    SceneObject::Destroy(&r);
    EXPECT_THAT(Calls(), ElementsAre("O:disabled", "O:destroyed"));
    EXPECT_EQ(o->GetComponent<Recorder>(), nullptr);
    EXPECT_TRUE(o->IsAlive());
}

TEST_F(LifecycleTest, AComponentFreedBeforeItsStartIsLeftOutAndOneMadeLiveTwiceStartsOnce) {
    SceneObject* gone = SceneObject::Create("Gone");
    gone->AddComponent<Recorder>();
    SceneObject* toggled = SceneObject::Create("Toggled");
    toggled->AddComponent<Recorder>();
    // Toggled becomes live a second time before any frame has run, so it comes up for a start
    // twice but must get one.
    toggled->SetActive(false);
    toggled->SetActive(true);
    SceneObject::Destroy(gone);
    Engine::SceneManager::Instance().FlushDestroyed(); // freed while it waits for its start
    // After joins behind the freed component. Its start must still come, in order, and all starts
    // run before the first update of the frame.
    SceneObject::Create("After")->AddComponent<Recorder>();
    Calls().clear();
    Frame();
    EXPECT_THAT(Calls(),
                ElementsAre("Toggled:start", "After:start", "Toggled:update", "After:update"));
}

// Destroys its own object during its update; the rest of the frame goes on.
class SelfDestroyer : public Engine::Component {
protected:
    // The call runs inside a member function of a component on the very object it destroys, so the
    // memory has to outlast the update pass.
    void OnUpdate() override { Engine::SceneObject::Destroy(&GetSceneObject()); }
};

TEST_F(LifecycleTest, ObjectDestroyedDuringUpdateIsFreedAtFrameEnd) {
    SceneObject* doomed = SceneObject::Create("Doomed");
    doomed->AddComponent<SelfDestroyer>();
    SceneObject* other = SceneObject::Create("Other");
    other->AddComponent<Recorder>();
    Calls().clear();
    Frame();
    EXPECT_THAT(Calls(), ElementsAre("Other:start", "Other:update"));
    // The one root left is Other.
    EXPECT_EQ(Engine::SceneManager::Instance().ActiveScene().RootCount(), 1u);
}

TEST_F(LifecycleTest, KeptObjectsSurviveSceneLoadsAndOthersAreDestroyed) {
    auto& manager = Engine::SceneManager::Instance();
    SceneObject* kept = SceneObject::Create("MainLoopService");
    kept->AddComponent<Recorder>();
    kept->KeepAcrossSceneLoads();
    SceneObject* plain = SceneObject::Create("Plain");
    plain->AddComponent<Recorder>();
    Engine::Handle<SceneObject> plainHandle = plain->GetHandle();
    Calls().clear();

    // Single mode ends the objects of the earlier scene within the call, with no frame needed. The
    // kept object gets no callback from the load, as it now belongs to the persistent scene.
    Engine::Scene& town = manager.CreateScene("Town", Engine::LoadSceneMode::Single);
    EXPECT_EQ(&manager.ActiveScene(), &town);
    EXPECT_THAT(Calls(), ElementsAre("Plain:disabled", "Plain:destroyed"));
    EXPECT_FALSE(plainHandle);
    EXPECT_EQ(kept->GetScene(), &manager.PersistentScene());
    EXPECT_TRUE(kept->IsAlive());

    Engine::Scene& ui = manager.CreateScene("UI", Engine::LoadSceneMode::Additive);
    SceneObject* panel = SceneObject::Create("Panel");
    EXPECT_EQ(panel->GetScene(), &town) << "additive scenes do not become active";
    manager.SetActiveScene(ui);
    Calls().clear();
    // New objects go to the scene that is active at that moment, here UI. Making town active again
    // does not move Canvas, so unloading UI takes it along.
    SceneObject* canvas = SceneObject::Create("Canvas");
    canvas->AddComponent<Recorder>();
    manager.SetActiveScene(town);
    EXPECT_EQ(canvas->GetScene(), &ui);
    manager.UnloadScene(ui);
    EXPECT_THAT(Calls(), ElementsAre("Canvas:created", "Canvas:enabled", "Canvas:disabled",
                                     "Canvas:destroyed"));
    EXPECT_EQ(manager.FindScene("UI"), nullptr);
    Calls().clear();
    Frame();
    // No frame has run since the kept object was created, so its start is still due after the load
    // and the unload.
    EXPECT_THAT(Calls(), ElementsAre("MainLoopService:start", "MainLoopService:update"));
}

// Has no end of its own, so it stops only from outside. The count goes up before the wait, which
// makes it equal to the steps run, the first one inside StartRoutine included. The int is held by
// pointer and must outlive the routine.
Engine::Routine Ticker(int* ticks) {
    while (true) {
        ++*ticks;
        co_await Engine::NextFrame{};
    }
}

class RoutineHost : public Engine::Component {};

TEST_F(LifecycleTest, RoutineStopsWhenItsObjectIsDeactivated) {
    SceneObject* parent = SceneObject::Create("Parent");
    SceneObject* host = SceneObject::Create("Host", parent);
    RoutineHost& component = host->AddComponent<RoutineHost>();
    int ticks = 0;
    Engine::RoutineHandle handle = component.StartRoutine(Ticker(&ticks));
    EXPECT_EQ(ticks, 1) << "the first step runs at once";
    Frame();
    EXPECT_EQ(ticks, 2);

    component.SetEnabled(false);
    Frame();
    EXPECT_EQ(ticks, 3) << "disabling the component alone does not stop its routines";

    // The parent is switched off, not the host itself, so the stop has to reach routines further
    // down the hierarchy.
    parent->SetActive(false); // stops it, though the component is disabled
    EXPECT_FALSE(handle.IsRunning());
    Frame();
    parent->SetActive(true);
    component.SetEnabled(true);
    Frame();
    EXPECT_EQ(ticks, 3) << "a stopped routine does not come back with its object";

    // Disabling leaves a running routine alone but keeps a new one from starting. A refused
    // routine does not take even its first step, which the last check of ticks shows for both
    // refusals.
    component.SetEnabled(false);
    EXPECT_FALSE(component.StartRoutine(Ticker(&ticks)).IsRunning())
        << "refused on a disabled component";
    component.SetEnabled(true);
    // Now the component is enabled and its object is inactive through the parent, which is refused
    // as well.
    parent->SetActive(false);
    Engine::RoutineHandle refused = component.StartRoutine(Ticker(&ticks));
    EXPECT_FALSE(refused.IsRunning());
    EXPECT_EQ(ticks, 3);
}

TEST_F(LifecycleTest, RoutineStopsWhenItsObjectIsDestroyed) {
    SceneObject* host = SceneObject::Create("Host");
    int ticks = 0;
    Engine::RoutineHandle handle = host->AddComponent<RoutineHost>().StartRoutine(Ticker(&ticks));
    // The routine took its first step when it was started; destroying the object before a frame
    // keeps the count at 1.
    SceneObject::Destroy(host);
    EXPECT_FALSE(handle.IsRunning());
    Frame();
    EXPECT_EQ(ticks, 1);
}

} // namespace
