/*
 * Runs the real game root frame by frame and checks the state machine's timing, the handling of
 * exceptions, the order of systems and the shutdown. States are watched through entity handles,
 * which turn empty when the entity is destroyed; their flags are compared as words, and the
 * machine's log lines are cut down to frame, phase and entity. Frames count from the first one
 * after StartGame. Services that the root asks for while it is built, such as the action queues'
 * source, must be set before StartGame.
 */
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/ecs/EntityHandle.h"
#include "gameplay/game_state/GameStateContextExtensions.h"
#include "tests/gameplay/game/GameFixture.h"
#include "tests/gameplay/support/HeldTransitionUI.h"

using namespace DataModel;

namespace {

using Handle = Engine::Ecs::EntityHandle<GameEntity>;

// The phase flags a state entity carries, as one word per flag.
std::string Phases(const Handle& handle) {
    // The handle gives null once its entity is gone, so a test can ask about a destroyed state
    // without touching it.
    const GameEntity* state = handle.Get();
    if (state == nullptr) {
        return "destroyed";
    }
    std::string text;
    // Words come in the fixed order of the calls below, whatever order the flags were set in, with
    // a space before each but the first, as in "active exiting".
    const auto add = [&text](bool has, const char* word) {
        if (has) {
            text += text.empty() ? word : std::string(" ") + word;
        }
    };
    add(state->isChangeGameState(), "requested");
    add(state->isActiveGameState(), "active");
    add(state->isOnEnteringGameState(), "entering");
    add(state->isOnEnteredGameState(), "entered");
    add(state->isOnExitingGameState(), "exiting");
    add(state->isOnExitedGameState(), "exited");
    return text;
}

// The machine's information lines, from the frame number it prints on.
std::vector<std::string> MachineLines(const Engine::LogCapture& log) {
    std::vector<std::string> lines;
    for (const std::string& message : log.Messages(Engine::LogLevel::Log)) {
        // The bracket and the spaces tie the phase word to the frame number before it, so the same
        // word elsewhere in a message doesn't count.
        for (const char* phase : {"] Entering ", "] Entered ", "] Exiting ", "] Exited "}) {
            const std::size_t at = message.find(phase);
            if (at != std::string::npos) {
                // Searches back from the closing bracket to the one that opens the frame number,
                // which drops any text before it. A match without an opening bracket would make
                // substr throw.
                lines.push_back(message.substr(message.rfind('[', at)));
            }
        }
    }
    return lines;
}

// The start of a machine line: the frame, the phase and the entity's name (its components follow
// as they were when the line was written).
std::string Line(int frame, const char* phase, int creationIndex) {
    // Line(4, "Exiting", 7) gives "[4] Exiting Entity_7(". The trailing bracket ends the index, so
    // that Entity_7 can't pass for Entity_71.
    return "[" + std::to_string(frame) + "] " + phase + " Entity_" + std::to_string(creationIndex) +
           "(";
}

std::vector<std::string> Starts(const std::vector<std::string>& lines) {
    std::vector<std::string> starts;
    for (const std::string& line : lines) {
        // Keeps the bracket, to match what Line builds. In a line without one, npos + 1 wraps to 0
        // and the result is an empty string.
        starts.push_back(line.substr(0, line.find('(') + 1));
    }
    return starts;
}

class GameStateTest : public GameFixture {
protected:
    // Starts the game and runs it until the Town state it requests is active.
    Handle StartInTown() {
        // Takes three frames: the state is requested and entering after the first, entered after
        // the second, active after the third. The handle is fetched after the first because the
        // request flag by which it is found is gone once the state is active.
        StartGame();
        Frame();
        Handle town = game().changeGameStateEntity();
        Frame();
        Frame();
        return town;
    }
};

TEST_F(GameStateTest, TheFirstRequestEntersInFrameOneIsEnteredInFrameTwoAndActiveInFrameThree) {
    StartGame();
    EXPECT_FALSE(game().isChangeGameState()) << "the root initialises before its first frame";

    Frame();
    const Handle town = game().changeGameStateEntity();
    ASSERT_TRUE(town);
    EXPECT_TRUE(town->isTownGameState());
    EXPECT_EQ(Phases(town), "requested entering");
    Frame();
    EXPECT_EQ(Phases(town), "requested entering entered");
    Frame();
    EXPECT_EQ(Phases(town), "active");
    EXPECT_EQ(game().activeGameStateEntity(), town.Get());
    Frame();
    EXPECT_EQ(Phases(town), "active") << "an active state keeps no phase flag";

    const int index = town->creationIndex();
    // Becoming active writes no line, and neither does the fourth frame, so the two phases of
    // entering are all that is logged.
    EXPECT_EQ(Starts(MachineLines(log)),
              (std::vector<std::string>{Line(1, "Entering", index), Line(2, "Entered", index)}));
}

TEST_F(GameStateTest, AChangeExitsTheOldStateAndEntersTheNewOneInInterleavedFrames) {
    const Handle town = StartInTown(); // frames 1 to 3
    const int old = town->creationIndex();
    // Requested between frames 3 and 4. The call itself only marks the new state; the phases wait
    // for the frames.
    const Handle next = &GameStateContextExtensions::ChangeGameState(game());
    const int requested = next->creationIndex();

    // From here the two states take turns: the old one moves in frames 4 and 6, the new one in 5
    // and 7. The old state has therefore always finished exiting before the new one has finished
    // entering.
    Frame(); // 4
    EXPECT_EQ(Phases(town), "active exiting");
    EXPECT_EQ(Phases(next), "requested") << "not entering before the old state began to exit";
    Frame(); // 5
    EXPECT_EQ(Phases(next), "requested entering");
    Frame(); // 6
    EXPECT_EQ(Phases(town), "active exiting exited");
    Frame(); // 7
    EXPECT_EQ(Phases(next), "requested entering entered");
    EXPECT_TRUE(town) << "the old state lives until the new one becomes active";
    // The exchange happens within one frame: the old entity is destroyed, and the new one becomes
    // active and drops its request and entering flags.
    Frame(); // 8
    EXPECT_FALSE(town);
    EXPECT_EQ(Phases(next), "active");

    const std::vector<std::string> lines = Starts(MachineLines(log));
    ASSERT_EQ(lines.size(), 6u);
    // The first two lines belong to the Town's own entry in frames 1 and 2 and are skipped; the
    // size check above keeps begin() + 2 within the list.
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 2, lines.end()),
              (std::vector<std::string>{Line(4, "Exiting", old), Line(5, "Entering", requested),
                                        Line(6, "Exited", old), Line(7, "Entered", requested)}));
}

TEST_F(GameStateTest, ATransitionHoldsEveryCompletionWhileItsOverlayPlays) {
    HeldTransitionUI overlay;
    GameplayServices::SetGameStateTransition(&overlay);
    const Handle town = StartInTown();
    // Returns the state that is wanted in the end. The request that stands now belongs to a
    // separate transition entity, which keeps a handle to that state for later.
    const Handle next = &GameStateContextExtensions::ChangeGameStateWithTransition(game());
    const Handle transition = game().changeGameStateEntity();
    ASSERT_NE(transition.Get(), next.Get());
    EXPECT_EQ(transition->transitionGameState().nextGameStateEntity.Get(), next.Get());

    Frame(); // the town begins to exit
    Frame(); // the transition begins to enter and its overlay starts to appear
    ASSERT_EQ(overlay.appearing.size(), 1u);
    // Without an overlay the exit would complete in the first of these frames. Ten of them show
    // that the wait ends with the overlay and not after some number of frames.
    for (int frame = 0; frame < 10; ++frame) {
        Frame();
    }
    EXPECT_EQ(Phases(town), "active exiting") << "no exit completes while the overlay appears";
    EXPECT_EQ(Phases(transition), "requested entering");

    // Once the overlay has appeared, the held phases go on in the usual turn: the town has exited
    // after one frame, the transition has entered after the next.
    HeldTransitionUI::Finish(overlay.appearing);
    Frame();
    EXPECT_EQ(Phases(town), "active exiting exited");
    Frame();
    EXPECT_EQ(Phases(transition), "requested entering entered");
    EXPECT_EQ(Phases(next), "requested") << "the next state is requested once the transition is in";
    EXPECT_TRUE(next->isGameStateTransition());
    ASSERT_EQ(overlay.disappearing.size(), 1u);
    // Two changes meet in this frame: the transition replaces the town as active state and, with
    // the next request already waiting, starts to exit.
    Frame();
    EXPECT_FALSE(town);
    EXPECT_EQ(Phases(transition), "active exiting") << "active, and at once asked to make way";

    Frame();
    EXPECT_EQ(Phases(next), "requested entering");
    for (int frame = 0; frame < 10; ++frame) {
        Frame();
    }
    EXPECT_EQ(Phases(transition), "active exiting") << "held while the overlay disappears";
    EXPECT_EQ(Phases(next), "requested entering");

    // The first of the two frames completes the transition's exit, the second the next state's
    // entry; the exchange then needs a third.
    HeldTransitionUI::Finish(overlay.disappearing);
    Frame();
    Frame();
    EXPECT_EQ(Phases(next), "requested entering entered");
    Frame();
    EXPECT_FALSE(transition);
    EXPECT_EQ(Phases(next), "active");
}

TEST_F(GameStateTest, WithoutAnOverlayTheTransitionPassesInTheFramesOfTwoChanges) {
    const Handle town = StartInTown();
    const Handle next = &GameStateContextExtensions::ChangeGameStateWithTransition(game());
    const Handle transition = game().changeGameStateEntity();
    // One change takes five frames from its request to the new state being active. The fifth frame
    // of the first change is also the first of the second, so two changes take 5 + 5 - 1 = 9.
    for (int frame = 0; frame < 9; ++frame) {
        Frame();
    }
    EXPECT_FALSE(town);
    EXPECT_FALSE(transition);
    EXPECT_EQ(Phases(next), "active");
}

// Throws from inside the frame's event systems whenever its entity's position changes.
class ThrowingPositionListener final : public IPositionListener {
public:
    // Called while the root runs its event systems, so the exception passes out through the root's
    // own frame.
    void OnPosition(GameEntity& /*entity*/, Engine::Vector3 /*value*/) override {
        throw std::runtime_error("listener failed");
    }
};

TEST_F(GameStateTest,
       TheFirstFourExceptionsGoToTheEngineAndLaterOnesAreLoggedAsErrorsWhilePlayGoesOn) {
    Game& root = StartGame();
    ThrowingPositionListener throwing;
    GameEntity* mover = game().CreateEntity();
    // This first position and the replacement made before frame 1 lead to a single exception in
    // that frame, which keeps the count equal to the frame number.
    mover->AddPosition({0, 0, 0});
    mover->AddPositionListener(&throwing);

    // The engine reports an exception that leaves a behaviour's update and runs on.
    for (int frame = 1; frame <= 4; ++frame) {
        // The listener is called only for a change, so each frame that is meant to throw needs a
        // new position.
        mover->ReplacePosition({static_cast<float>(frame), 0, 0});
        Frame();
        EXPECT_EQ(log.Count(Engine::LogLevel::Exception), static_cast<std::size_t>(frame));
    }
    EXPECT_EQ(root.NumberOfExceptions(), 4);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0u);

    // The flagged entity is removed by the game cleanup, which stands after the event systems in
    // the root's order. An exception from a listener leaves the frame before that step, so the
    // entity shows whether the cleanup was reached.
    const Handle doomed = game().CreateEntity();
    doomed->isDestroyed(true);
    mover->ReplacePosition({5, 0, 0});
    Frame();
    // The root's own count includes the exceptions it keeps to itself; the engine's count stops at
    // four.
    EXPECT_EQ(root.NumberOfExceptions(), 5);
    EXPECT_EQ(log.Count(Engine::LogLevel::Exception), 4u) << "the fifth is not passed on";
    ASSERT_EQ(log.Count(Engine::LogLevel::Error), 1u);
    EXPECT_NE(log.Messages(Engine::LogLevel::Error)[0].find("listener failed"), std::string::npos);
    EXPECT_TRUE(doomed) << "a frame that threw skips its cleanup pass";

    // The destroyed flag outlasts the broken frame, so the entity is removed one frame late and
    // not forgotten.
    mover->RemovePositionListener(&throwing);
    Frame();
    EXPECT_FALSE(doomed) << "the next frame runs whole";
    EXPECT_EQ(root.NumberOfExceptions(), 5);
}

// The whole order of the root group.
const std::vector<std::string> FULL_ORDER = {
    "GameStateSystems",
    "SceneSystems",
    "DragInputSystem",
    "TapInputSystem",
    "InitializeGameSystem",
    "StartCurrencyRechargeSystem",
    "CurrencyRechargeSystem",
    "InfiniteCurrencyTimerSystem",
    "EnteringTransitionGameStateSystem",
    "EnteredTransitionGameStateSystem",
    "PlayerLevelUpSystem",
    "SkipTimerSystem",
    "TimerSystem",
    "TownSystems",
    "MoveSystem",
    "CreateTimedOfferSystem",
    "TimedOfferTimeSystem",
    "CameraBoundsSystem",
    "CameraShakeSystem",
    "CameraMoveSystem",
    "CameraSystem",
    "ViewSystem",
    "GameEventSystems",
    "MetaEventSystems",
    "QuestEventSystems",
    "ContextUISystem",
    "GameCleanupSystems",
    "InputCleanupSystems",
    "QuestCleanupSystems",
    "MetaCleanupSystems",
    "ActionQueueSystem",
};

// Stands in for the action queues' source and counts the systems it made.
class CountingActionQueueSource final : public IActionQueueSystemSource {
public:
    class Idle final : public Engine::Ecs::IExecuteSystem {
    public:
        void Execute() override {}
    };
    // A new system is made for each call and handed over to the caller, while the source itself
    // stays with the test.
    std::unique_ptr<Engine::Ecs::ISystem> CreateActionQueueSystem() override {
        ++created;
        return std::make_unique<Idle>();
    }
    int created = 0;
};

TEST_F(GameStateTest, TheRootRunsItsMembersInTheFixedOrderWithTheActionQueuesLast) {
    CountingActionQueueSource actionQueues;
    // Set before the root exists, because it asks for this system as it is built. The count below
    // is 1 although no frame has run.
    GameplayServices::SetActionQueueSystems(&actionQueues);
    const Game& root = StartGame();
    EXPECT_EQ(root.SystemOrder(), FULL_ORDER);
    // The list of names and the group itself are compared separately, so that a system added to
    // one but not the other is noticed.
    EXPECT_EQ(root.Systems()->Count(), FULL_ORDER.size());
    EXPECT_EQ(actionQueues.created, 1) << "made with the root";
}

TEST_F(GameStateTest, WithoutAnActionQueueSourceTheRootHasNoActionQueueStep) {
    const Game& root = StartGame();
    // Leaving out the last entry must not move any of the others.
    EXPECT_EQ(root.SystemOrder(),
              std::vector<std::string>(FULL_ORDER.begin(), FULL_ORDER.end() - 1));
    EXPECT_EQ(root.Systems()->Count(), FULL_ORDER.size() - 1);
}

class RecordingSave final : public ISaveService {
public:
    explicit RecordingSave(std::vector<std::string>& trace) : calls(trace) {}
    void SaveAll() override { calls.push_back("save"); }
    void OnInit() override {}
    void OnDestroy() override {}

private:
    // A reference to the test's list, which must outlive this object. The registry callback writes
    // to the same list, and so the order of the two calls can be read from it.
    std::vector<std::string>& calls;
};

TEST_F(GameStateTest, DestroyingTheRootSavesBeforeTheRegistriesGo) {
    std::vector<std::string> trace;
    RecordingSave save(trace);
    GameplayServices::SetSave(&save);
    Game& root = StartGame();
    root.SetRegistryTeardown([&trace] { trace.push_back("registries"); });
    Frame();
    GameEntity* mover = game().CreateEntity();
    mover->AddPosition({0, 0, 0});

    Engine::SceneObject::Destroy(object);
    // The fixture's destructor destroys whatever this points to, so it is cleared to prevent a
    // second destruction.
    object = nullptr;
    EXPECT_EQ(trace, (std::vector<std::string>{"save", "registries"}));
    // The entity lives in the shared contexts, not in the root, so it can still be changed after
    // the root has gone.
    mover->ReplacePosition({1, 0, 0});
    EXPECT_EQ(analytics.setPayloadsCalls, 1) << "payloads were set once, at the start";
}

TEST_F(GameStateTest, TheFirstInitialisationReportsTheTutorialAndSetsThePayloads) {
    StartGame();
    Frame();
    EXPECT_EQ(analytics.setPayloadsCalls, 1);
    // This is an information line, readable here because the fixture switches such lines on.
    EXPECT_TRUE(log.Contains("Tutorial Status: False"));
}
} // namespace
