/*
 * Drives start-up frame by frame from Launch to the Town and checks what it shows, sends, logs and
 * leaves behind. A test launches, steps frames, taps the consent button where one is up, and then
 * reads the result from the Init object, the captured log, the funnel events and the shared
 * contexts. Contexts and services are shared across starts, so a test that starts more than once
 * has to reset them in between, and the looping tests also set the stepped clock and register the
 * components again before the next Launch.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>
#include <vector>

#include "data_model/generated/ContextsExtensions.h"
#include "engine/core/LogCapture.h"
#include "engine/platform/DeviceClock.h"
#include "framework/debug/Dbg.h"
#include "gameplay/game/Game.h"
#include "gameplay/player_level/PlayerLevelExtensions.h"
#include "gameplay/services/GameplayServices.h"
#include "startup/init/StartupStates.h"
#include "tests/startup/init/StartupFixture.h"
#include "ui_framework/manager/UICameraModule.h"
#include "ui_framework/manager/UIManager.h"

using namespace DataModel;
using StartupTest::StartupFixture;

namespace {

// Compared as a whole with the steps sent, so a missing, repeated or swapped step fails the
// first-start test.
const std::vector<std::string> FUNNEL = {"InitializeAppStartupState",
                                         "InitializeAppServicesStartupState",
                                         "InitializeGameServicesStartupState",
                                         "LoadUISceneStartupState",
                                         "LoadConfigDataStartupState",
                                         "LoadSaveDataStartupState",
                                         "LoadPlayerDataStartupState",
                                         "StartGameStartupState",
                                         "InitializationCompleted"};

// A fixed start time lets the second start be pinned exactly 100 seconds later, whatever the
// machine's date.
Engine::DateTime Instant() {
    return Engine::DateTimeFromText("2026-03-01T10:00:00Z");
}

class GameStartTest : public StartupFixture {
protected:
    // Subscribes before any Launch. The handler looks into persistence at the moment of the event,
    // because the frames that follow do save and a later look would prove nothing.
    GameStartTest() {
        completed = Init::InitializationCompleted.Subscribe([this](Init&) {
            ++completions;
            // Saving is still closed while start-up completes.
            writtenAtCompletion = AppServices::Persistence().Has("meta_data") ||
                                  AppServices::Persistence().Has("board_data");
        });
    }

    // Call it only after Launch: it dereferences the Init that FindInit returns.
    SplashScreenViewModel& Splash() {
        Init* init = FindInit();
        EXPECT_NE(init, nullptr);
        return *init->splashScreen.Get();
    }
    // False also while there is no Init, so RunToCompletion keeps stepping in that case.
    bool IsCompleted() {
        Init* init = FindInit();
        return init != nullptr && init->IsCompleted();
    }
    /// Frames until start-up completes (at most `limit`); the number of frames taken.
    int RunToCompletion(int limit = 600) {
        int frames = 0;
        while (!IsCompleted() && frames < limit) {
            Frame();
            ++frames;
        }
        // A result equal to `limit` can also mean that start-up never finished, so the tests
        // assert IsCompleted() separately.
        return frames;
    }
    /// A first start accepted on the consent screen, played to the Town and then left (the game
    /// root saves as it goes).
    void PlayAFirstStart() {
        Engine::Platform::DeviceClock::Pin(Instant());
        Launch();
        Frame();
        TapAccept();
        RunToCompletion();
        Frames(10);
        // Scenes go first, then game services, then application services: the reverse of the order
        // in which start-up brings them up. The saved data has to outlive this, as the returning
        // player's start depends on it.
        Engine::SceneManager::Instance().Reset();
        GameServices::Reset();
        AppServices::Reset();
        // Forgets this first completion, so the start under test is expected to count exactly 1.
        completions = 0;
    }

    Engine::Subscription completed;
    int completions = 0;
    // Starts as true, so the check for false passes only if the handler ran and found neither key.
    bool writtenAtCompletion = true;
};

TEST_F(GameStartTest, AFirstStartWaitsForConsentThenRunsTheSplashToTheTown) {
    Launch();
    SplashScreenViewModel& splash = Splash();
    EXPECT_DOUBLE_EQ(splash.Current(), 2.0)
        << "InitializeApp, then waiting in InitializeAppServices";
    EXPECT_DOUBLE_EQ(splash.Max(), 8.0);
    std::vector<double> shown;
    // Subscribed after Launch has already moved the bar to 2, so the first value recorded should
    // be 3.
    Engine::Subscription progress = splash.PropertyChanged().Subscribe(
        [&](Tolv::UISystem::Binding::AViewModel&, const std::string& name) {
            if (name == "Current") {
                shown.push_back(splash.Current());
            }
        });

    Frames(10);
    EXPECT_NE(AcceptButton(), nullptr);
    EXPECT_TRUE(shown.empty()) << "held on the consent screen";
    EXPECT_TRUE(FunnelSteps().empty()) << "nothing is sent before the registry is initialised";

    TapAccept();
    RunToCompletion();
    ASSERT_TRUE(IsCompleted());
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(writtenAtCompletion);
    EXPECT_EQ(AcceptButton(), nullptr);

    // 3 ... 8 in order, each state entry a whole step; the scene load and the configuration
    // files move the bar between 4 and 6.
    ASSERT_FALSE(shown.empty());
    // Equal neighbours pass; only a bar that moves backwards fails.
    EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
    for (double step = 3; step <= 8; ++step) {
        EXPECT_NE(std::find(shown.begin(), shown.end(), step), shown.end()) << step;
    }
    // A value such as 4.5 counts as progress within a state; 5 is left out because it is a state
    // entry of its own.
    EXPECT_TRUE(
        std::any_of(shown.begin(), shown.end(), [](double v) { return v > 4 && v < 6 && v != 5; }));
    EXPECT_DOUBLE_EQ(shown.back(), 8.0);

    // The game root's third frame: the Town is active with a full board and four orders.
    Engine::SceneObject* gameObject = FindObject(::Game::Constants::OBJECT_NAME);
    ASSERT_NE(gameObject, nullptr);
    Frames(3);
    GameContext& game = Contexts::sharedInstance().game();
    ASSERT_NE(game.activeGameStateEntity(), nullptr);
    EXPECT_TRUE(game.activeGameStateEntity()->isTownGameState());
    const auto& level = PlayerLevelExtensions::GetCurrentLevelData(1);
    EXPECT_EQ(game.GetGroup(GameMatcher::Unit()).Count(),
              static_cast<std::size_t>(level.boardLimit));
    EXPECT_EQ(Contexts::sharedInstance().quest().GetGroup(QuestMatcher::Order()).Count(), 4u);
    const auto* cameras = Tolv::UISystem::UIManager::GetModule<Tolv::UISystem::UICameraModule>();
    ASSERT_NE(cameras, nullptr) << "the UI scene hands out its camera to screens and tools";
    EXPECT_EQ(cameras->Camera(), GameplayServices::UICamera());

    // The funnel: every step in order, one event per frame.
    std::size_t sent = FunnelSteps().size();
    for (int frame = 0; frame < 20; ++frame) {
        Frame();
        const std::size_t now = FunnelSteps().size();
        // The counts are unsigned, so a list that shrank would wrap to a huge difference and fail
        // too.
        EXPECT_LE(now - sent, 1u);
        sent = now;
    }
    EXPECT_EQ(FunnelSteps(), FUNNEL);
    const auto events = SentEvents();
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.front()["name"], "install") << "a new install is reported first";

    // The splash faded out two frames after closing, over half a second.
    Frames(40);
    // At 60 frames a second the fade takes 30 frames, which with the two before it makes 32,
    // inside the 40 just run.
    EXPECT_FALSE(FindObject("Splash")->IsActiveInHierarchy());
    EXPECT_EQ(completions, 1);
}

TEST_F(GameStartTest, AReturningPlayerStartsWithoutConsentAndGetsTheTimeAwayOnce) {
    PlayAFirstStart();

    Engine::Platform::DeviceClock::Pin(Instant() + std::chrono::seconds(100));
    // Switched on before Launch because the offline time is read from the log.
    Tolv::Framework::Utils::Dbg::SetLoggable(true);
    Engine::LogCapture log;
    Launch();
    EXPECT_EQ(AcceptButton(), nullptr);
    EXPECT_GE(Splash().Current(), 4.0) << "every application service started within the call";
    RunToCompletion();
    Frames(5);
    // Switched off ahead of the ASSERT below, which could leave the test early with logging still
    // on.
    Tolv::Framework::Utils::Dbg::SetLoggable(false);
    ASSERT_TRUE(IsCompleted());
    EXPECT_EQ(completions, 1);
    const auto lines = log.Messages();
    // Counts the lines instead of looking for one, so time away granted twice shows up as 2.
    const auto offline = std::count_if(lines.begin(), lines.end(), [](const std::string& line) {
        return line.find("Adding offline time: ") != std::string::npos;
    });
    EXPECT_EQ(offline, 1);
    EXPECT_TRUE(Contexts::sharedInstance().game().activeGameStateEntity()->isTownGameState());
}

TEST_F(GameStartTest, AFailureTakesDownWhatWasBuiltAndTheStartRunsAgainToTheTown) {
    // Each case fails while start-up waits in a state that needs frames: the consent screen of a
    // first start, and the configuration files.
    for (const StartupState failIn :
         {StartupState::InitializeAppServices, StartupState::LoadConfigData}) {
        SCOPED_TRACE(static_cast<int>(failIn));
        Engine::LogCapture log;
        Launch();
        Frame();
        // In the consent case the button stays untouched, since accepting would let the machine
        // leave the state that has to fail.
        if (failIn != StartupState::InitializeAppServices && AcceptButton() != nullptr) {
            TapAccept();
        }
        Init* init = FindInit();
        ASSERT_NE(init, nullptr);
        for (int frame = 0; frame < 600 && init->GetMachine()->CurrentState() != failIn; ++frame) {
            Frame();
        }
        ASSERT_EQ(init->GetMachine()->CurrentState(), failIn);
        init->GetMachine()->SendEvent(StartupStateEvent::Fail);
        EXPECT_EQ(init->GetMachine()->CurrentState(), StartupState::Failed)
            << "the retry waits for the end of the frame";
        Frame();
        EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1U)
            << ::testing::PrintToString(log.Messages(Engine::LogLevel::Error));
        // The restarted machine may ask for consent again, as in the first case, where it was
        // never given.
        if (AcceptButton() != nullptr) {
            TapAccept();
        }
        RunToCompletion();
        Frames(5);
        ASSERT_TRUE(IsCompleted());
        EXPECT_EQ(completions, 1);

        // One of everything: one "UI" scene, one set of configuration entries, one player.
        int uiScenes = 0;
        for (Engine::Scene* scene : Engine::SceneManager::Instance().LoadedScenes()) {
            uiScenes += scene->Name() == "UI" ? 1 : 0;
        }
        EXPECT_EQ(uiScenes, 1);
        Contexts& contexts = Contexts::sharedInstance();
        // Entries left over from the failed attempt would push this count above 9.
        EXPECT_EQ(contexts.config().GetGroup(ConfigMatcher::CurrencyConfig()).Count(), 9U);
        EXPECT_EQ(contexts.meta().GetGroup(MetaMatcher::PlayerLevel()).Count(), 1U);
        EXPECT_TRUE(contexts.game().activeGameStateEntity()->isTownGameState());
        // Besides the failure, no error: the UI scene holds the tutorial canvas.
        const std::vector<std::string> errors = log.Messages(Engine::LogLevel::Error);
        EXPECT_EQ(errors.size(), 1U) << ::testing::PrintToString(errors);

        Reset();
        driver.GetClock().SetRealTimeMode(Engine::Clock::RealTimeMode::Stepped);
        StartupComponents::Register();
        completions = 0;
    }
}

TEST_F(GameStartTest, AStartFasterThanTheMinimumHoldsTheSplashAnotherThirdOfASecond) {
    struct Case {
        // Seconds added to the real-time clock after the first frame; the two fields below bound
        // the frames spent in LoadPlayerData before completion.
        double realTimeAway;
        int minFrames;
        int maxFrames;
    };
    // At 60 frames a second 0.35 s is 21 frames.
    for (const Case& c : {Case{0.0, 21, 22}, Case{3.25, 0, 0}}) {
        SCOPED_TRACE(c.realTimeAway);
        Launch();
        Frame();
        // Makes the start look longer without running more frames, so only the minimum-time rule
        // can tell the two cases apart.
        driver.GetClock().AdvanceRealTime(c.realTimeAway);
        if (AcceptButton() != nullptr) {
            TapAccept();
        }
        int frame = 0;
        int reached = -1;
        while (!IsCompleted() && frame < 600) {
            // Sampled before each frame, so a state entered and left within a single frame is
            // never seen and `reached` stays -1.
            if (reached < 0 &&
                FindInit()->GetMachine()->CurrentState() == StartupState::LoadPlayerData) {
                reached = frame;
            }
            Frame();
            ++frame;
        }
        ASSERT_TRUE(IsCompleted());
        // Seen at frame 10 and completed at 31 gives 21 frames held. Any sighting gives at least
        // 1, so the 3.25 s case passes only if the state was never seen between frames.
        const int held = reached < 0 ? 0 : frame - reached;
        EXPECT_GE(held, c.minFrames);
        EXPECT_LE(held, c.maxFrames);
        Reset();
        driver.GetClock().SetRealTimeMode(Engine::Clock::RealTimeMode::Stepped);
        StartupComponents::Register();
    }
}

} // namespace
