/*
 * Checks the service that passes engine frame, pause, focus and quit events to listeners, and that
 * runs delayed calls and routines. The fixture resets the scene world, then makes a frame driver
 * and the service; tests step the driver by hand and compare the strings that callbacks add to a
 * shared trace. Nothing advances on its own: update listeners run in a driver step, whereas pause,
 * focus and quit are passed on directly from the driver's calls. The service has to be released
 * before the scene world is reset.
 */
#include "framework/main_loop/MainLoopService.h"

#include "framework/debug/Dbg.h"

#include "engine/core/FrameDriver.h"
#include "engine/core/LogCapture.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Tolv::Framework::Services::MainLoop;
using Tolv::Framework::Utils::Dbg;

// Seconds per step; the fixed-step and delay tests count on this value.
constexpr double FRAME = 0.1;

/// A fresh scene world, a frame driver stepped by hand, the service and a trace.
class MainLoopServiceTests : public ::testing::Test {
protected:
    // The body runs before the members are destroyed, so the service goes away while the driver,
    // the trace and the scene world still exist.
    ~MainLoopServiceTests() override {
        service.reset();
        Engine::SceneManager::Instance().Reset();
    }

    /// Runs one frame and returns what it traced.
    std::vector<std::string> Frame() {
        // Emptied first, so entries made between frames do not show up in the result.
        trace.clear();
        driver.Step(FRAME);
        return trace;
    }

    // Made first, so the service below is made in a fresh world.
    struct FreshWorld {
        FreshWorld() { Engine::SceneManager::Instance().Reset(); }
    } freshWorld;
    Engine::FrameDriver driver;
    std::unique_ptr<MainLoopService> service = std::make_unique<MainLoopService>();
    std::vector<std::string> trace;
};

struct Listener {
    std::vector<std::string>* trace;
    std::string name;
    void Update() { trace->push_back(name); }
    void Paused(bool paused) { trace->push_back(name + (paused ? " paused" : " resumed")); }
};

TEST_F(MainLoopServiceTests, TheControllerSitsOnAPersistentObjectNamedAfterTheService) {
    MainLoopController* controller = service->Controller();
    ASSERT_NE(controller, nullptr);
    const auto kept = Engine::SceneManager::Instance().PersistentScene().RootObjects();
    ASSERT_EQ(kept.size(), 1u);
    const Engine::SceneObject* object = kept.front();
    EXPECT_EQ(object->Name(), "MainLoopService");
    EXPECT_EQ(object->GetComponent<MainLoopController>(), controller);
    // Loading a scene in Single mode replaces the ordinary scenes; the controller survives because
    // its object is in the persistent scene.
    Engine::SceneManager::Instance().CreateScene("Town", Engine::LoadSceneMode::Single);
    EXPECT_NE(service->Controller(), nullptr);
}

TEST_F(MainLoopServiceTests, TheConstructorLineIsASilentInformationLine) {
    Engine::LogCapture log;
    // Logging through Dbg is off at this point, so constructing a service leaves the capture
    // empty.
    MainLoopService second;
    EXPECT_EQ(log.Count(), 0u);
    Dbg::SetLoggable(true);
    MainLoopService third;
    // The switch is static and would otherwise stay on for later tests.
    Dbg::SetLoggable(false);
    EXPECT_TRUE(log.Contains("[MainLoopService]Initialization of Main Loop Service"));
}

TEST_F(MainLoopServiceTests, AListenerAddedTwiceIsCalledOncePerFrameUntilRemoved) {
    Listener a{&trace, "a"};
    service->AddUpdateListener({&a, &Listener::Update});
    service->AddUpdateListener({&a, &Listener::Update});
    EXPECT_EQ(Frame(), (std::vector<std::string>{"a"}));
    // A newly built delegate removes the earlier one, because the two are matched by object and
    // method. The second removal finds nothing and does no harm.
    service->RemoveUpdateListener({&a, &Listener::Update});
    service->RemoveUpdateListener({&a, &Listener::Update});
    EXPECT_TRUE(Frame().empty());
}

TEST_F(MainLoopServiceTests, ListenersAddedOrRemovedDuringADispatch) {
    IMainLoopService::Action late([this] { trace.push_back("late"); });
    // Declared empty and assigned afterwards, so that the lambda can capture it by reference and
    // pass it in for its own removal.
    IMainLoopService::Action self;
    IMainLoopService::Action second([this] { trace.push_back("second"); });
    self = IMainLoopService::Action([&] {
        trace.push_back("self");
        service->RemoveUpdateListener(self);   // called in this frame, not in the next
        service->RemoveUpdateListener(second); // later in the copy: still called in this frame
        service->AddUpdateListener(late);      // first called in the next frame
    });
    service->AddUpdateListener(self);
    service->AddUpdateListener(second);
    EXPECT_EQ(Frame(), (std::vector<std::string>{"self", "second"}));
    EXPECT_EQ(Frame(), (std::vector<std::string>{"late"}));
}

TEST_F(MainLoopServiceTests, FixedPauseFocusAndQuitListenersFollowTheEngine) {
    Listener a{&trace, "a"};
    service->AddFixedUpdateListener(IMainLoopService::Action([this] { trace.push_back("fixed"); }));
    service->AddPauseListener({&a, &Listener::Paused});
    service->AddFocusListener(
        IMainLoopService::StateAction([this](bool f) { trace.push_back(f ? "focus" : "blur"); }));
    IMainLoopService::Action quit([this] { trace.push_back("quit"); });
    service->AddApplicationQuitListener(quit);
    // Adding it twice must still give a single "quit" in the trace below.
    service->AddApplicationQuitListener(quit);

    // A frame of 0.1 holds two fixed steps of 0.05, hence two "fixed" entries per frame.
    driver.GetClock().SetFixedDeltaTime(0.05);
    // Listeners are called at every fixed step, those of the very first frame included.
    EXPECT_EQ(Frame(), (std::vector<std::string>{"fixed", "fixed"}));
    EXPECT_EQ(Frame(), (std::vector<std::string>{"fixed", "fixed"}));
    trace.clear();
    // These calls reach the listeners without a driver step in between, in the order they are
    // made.
    driver.SetPaused(true);
    driver.SetFocused(false);
    driver.SetPaused(false);
    driver.Quit();
    EXPECT_EQ(trace, (std::vector<std::string>{"a paused", "blur", "a resumed", "quit"}));

    trace.clear();
    service->RemovePauseListener({&a, &Listener::Paused});
    driver.SetPaused(true);
    EXPECT_TRUE(trace.empty());
}

TEST_F(MainLoopServiceTests, ListenersStayAfterOnDestroy) {
    Listener a{&trace, "a"};
    service->AddUpdateListener({&a, &Listener::Update});
    // OnDestroy leaves the listener lists alone; the next frame still calls "a".
    service->OnDestroy();
    EXPECT_EQ(Frame(), (std::vector<std::string>{"a"}));
}

TEST_F(MainLoopServiceTests, ADestroyedTrackedListenerIsNeverCalled) {
    // The Trackable base is what lets a delegate notice that its target is gone. Listener above
    // has no such base and must outlive its registration.
    struct Tracked : Engine::Trackable {
        std::vector<std::string>* trace;
        void Update() { trace->push_back("tracked"); }
    };
    auto tracked = std::make_unique<Tracked>();
    tracked->trace = &trace;
    service->AddUpdateListener({tracked.get(), &Tracked::Update});
    EXPECT_EQ(Frame().size(), 1u);
    // The listener was never removed, so the dispatch itself has to skip the dead target.
    tracked.reset();
    EXPECT_TRUE(Frame().empty());
}

TEST_F(MainLoopServiceTests, AnErrorInAListenerEndsTheDispatchAndReachesTheEngine) {
    service->AddUpdateListener(
        IMainLoopService::Action([] { throw std::runtime_error("listener failed"); }));
    // Added after the throwing listener, so it is not reached in that frame.
    service->AddUpdateListener(IMainLoopService::Action([this] { trace.push_back("after"); }));
    // The engine catches it for the controller component, logs it as an exception and goes on.
    Engine::LogCapture log;
    EXPECT_NO_THROW(driver.Step(FRAME));
    EXPECT_TRUE(trace.empty());
    EXPECT_EQ(log.Count(Engine::LogLevel::Exception), 1u);
    EXPECT_TRUE(log.Contains("listener failed"));
}

TEST_F(MainLoopServiceTests, DelayedCallByFrameCountsEndsOfFrame) {
    // Called inside a frame, as game code does: frames counted from the end of that frame.
    struct Case {
        float frames;
        int expectedFrame; // 0: inside the call
    };
    // A call fires at the first end of frame whose count is at least the number asked for: 1.5 is
    // not met after one frame and fires after two. Zero and negative counts run the action before
    // DelayedCallByFrame returns.
    const std::vector<Case> cases{{0, 0}, {-1, 0}, {1, 1}, {1.5f, 2}, {2, 2}, {3, 3}};
    for (const Case& c : cases) {
        int firedAt = -1;
        bool insideCall = false;
        IMainLoopService::Action once;
        int frame = 0;
        once = IMainLoopService::Action([&] {
            // Removes itself first, so that the delayed call is scheduled once and not again in
            // each of the four frames.
            service->RemoveUpdateListener(once);
            service->DelayedCallByFrame(c.frames, [&] { firedAt = frame; });
            // Read straight after the call. Firing inside the call and firing at the end of frame
            // 1 both set firedAt to 1, and this flag tells them apart.
            insideCall = firedAt == frame;
        });
        service->AddUpdateListener(once);
        for (frame = 1; frame <= 4; ++frame) {
            driver.Step(FRAME);
            if (frame == 1 && c.expectedFrame == 0) {
                EXPECT_TRUE(insideCall) << c.frames;
            }
        }
        // A case marked 0 fires inside the first step, so its recorded frame is 1.
        EXPECT_EQ(firedAt, c.expectedFrame == 0 ? 1 : c.expectedFrame) << c.frames;
    }
}

TEST_F(MainLoopServiceTests, DelayedCallByFrameRunsAtTheEndOfTheFrameAfterRendering) {
    auto render = driver.AddHook(Engine::FramePhase::Render, [this] { trace.push_back("render"); });
    IMainLoopService::Action once;
    once = IMainLoopService::Action([&] {
        service->RemoveUpdateListener(once);
        service->DelayedCallByFrame(1, [this] { trace.push_back("delayed"); });
        trace.push_back("update");
    });
    service->AddUpdateListener(once);
    // The call is made during the update, yet its action comes after rendering in the same frame.
    EXPECT_EQ(Frame(), (std::vector<std::string>{"update", "render", "delayed"}));
}

TEST_F(MainLoopServiceTests, DelayedCallNeverFiresInsideTheCallAndStallsAtTimeScaleZero) {
    int fired = 0;
    // Unlike DelayedCallByFrame, a delay of zero or less does not run the action inside the call;
    // it waits for the next step.
    service->DelayedCall(0, [&] { ++fired; });
    service->DelayedCall(-1, [&] { ++fired; });
    EXPECT_EQ(fired, 0);
    driver.Step(FRAME);
    EXPECT_EQ(fired, 2);

    fired = 0;
    // The delay is counted in scaled time, so 50 frames at scale 0 use up none of the 0.3 seconds.
    driver.GetClock().SetTimeScale(0);
    service->DelayedCall(0.3f, [&] { ++fired; });
    driver.StepFrames(50, FRAME);
    EXPECT_EQ(fired, 0);
    driver.GetClock().SetTimeScale(1);
    // Two frames cover 0.2 of the 0.3 seconds; the third one completes the delay.
    driver.StepFrames(2, FRAME);
    EXPECT_EQ(fired, 0);
    driver.Step(FRAME);
    EXPECT_EQ(fired, 1);
}

// Never ends by itself, so it runs until killed. The trace is held by reference across suspensions
// and must outlive the routine.
Engine::Routine Counter(std::vector<std::string>& trace) {
    for (int i = 0;; ++i) {
        trace.push_back("step " + std::to_string(i));
        co_await Engine::NextFrame{};
    }
}

TEST_F(MainLoopServiceTests, AttachedRoutinesRunFromTheCallAcrossSceneLoadsUntilKilled) {
    auto handle = service->AttachCoroutine(Counter(trace));
    // The routine runs up to its first co_await inside AttachCoroutine, before any frame is
    // stepped.
    EXPECT_EQ(trace, (std::vector<std::string>{"step 0"}));
    Engine::SceneManager::Instance().CreateScene("Town", Engine::LoadSceneMode::Single);
    EXPECT_EQ(Frame(), (std::vector<std::string>{"step 1"}));
    service->KillCoroutine(handle);
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_TRUE(Frame().empty());
}

TEST_F(MainLoopServiceTests, AnErrorInADelayedActionEndsOnlyThatCallAndIsLogged) {
    Engine::LogCapture log;
    int fired = 0;
    service->DelayedCallByFrame(1, [] { throw std::runtime_error("delayed failed"); });
    // Due at the same end of frame as the failing call. It still fires, whereas an error in an
    // update listener ends the whole dispatch.
    service->DelayedCallByFrame(1, [&] { ++fired; });
    driver.Step(FRAME);
    EXPECT_EQ(fired, 1);
    EXPECT_TRUE(log.Contains("delayed failed"));
}

} // namespace
