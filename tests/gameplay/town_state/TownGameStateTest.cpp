/*
 * Checks what entering and leaving the Town state does to the board, the unit spawner, the orders
 * and the tutorial, mostly through the real game root. Two test services steer it: one hands back
 * the board a test has stored, the other records tutorial calls with the frame they came in. A
 * test sets `save.board` or `tutorial.completed` before the state is entered, because that decides
 * how the board starts. One test runs the entering system by hand, to see the spawner before a
 * spawn uses its time.
 */
#include <algorithm>
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "engine/ecs/Collector.h"
#include "gameplay/game_state/GameStateContextExtensions.h"
#include "gameplay/town_state/TownGameStateSystems.h"
#include "tests/gameplay/town_state/TownFixture.h"

using namespace DataModel;

namespace {

class StoredBoard final : public ISaveService {
public:
    // Empty means there is no saved board, and entering then builds a new one.
    std::optional<BoardSaveData> board;
    void SaveAll() override {}
    std::optional<BoardSaveData> LoadBoard() override { return board; }
    void OnInit() override {}
    void OnDestroy() override {}
};

class RecordingTutorial final : public ITutorialService {
public:
    std::vector<std::string> completed;
    std::vector<std::string> calls;
    bool IsEnabled() const override { return true; }
    bool IsStepCompleted(const std::string& stepId) const override {
        return std::find(completed.begin(), completed.end(), stepId) != completed.end();
    }
    void LoadCheckpoint() override { calls.push_back("checkpoint@" + std::to_string(frame)); }
    void SendEvent(const std::string& eventId) override {
        calls.push_back(eventId + "@" + std::to_string(frame));
    }
    int frame = 0;
    void OnInit() override {}
    void OnDestroy() override {}
};

class TownGameStateTest : public TownFixture {
protected:
    TownGameStateTest() {
        GameplayServices::SetSave(&save);
        GameplayServices::SetTutorial(&tutorial);
        LoadData();
    }
    // Needed although the base destructor stops the game too: that one runs after `save` and
    // `tutorial` are destroyed, and the game root saves through the save service as it goes. The
    // second call finds a null object and does nothing.
    ~TownGameStateTest() override { StopGame(); }

    void CountedFrame() {
        // Counted before the step, so calls made in the first frame are recorded as `@1`.
        ++tutorial.frame;
        Frame();
    }

    // Orders made from the Town state's requests (the orders turn them into orders in the same
    // pass) and requests still waiting.
    std::size_t OrderRequests() {
        QuestContext& quests = contexts().quest();
        return quests.GetGroup(QuestMatcher::CreateCurrencyQuest()).Count() +
               quests.GetGroup(QuestMatcher::Order()).Count();
    }

    StoredBoard save;
    RecordingTutorial tutorial;
};

TEST_F(TownGameStateTest, AFirstStartFillsTheBoardAndRequestsFourOrdersInFrameOne) {
    StartGame();
    CountedFrame();
    EXPECT_EQ(Units().size(), 3u) << "the spawner started at 100 s";
    EXPECT_EQ(OrderRequests(), 4u);
    EXPECT_NE(game().fingerEntity(), nullptr);
    EXPECT_EQ(game().cameraEntity()->position().value, Engine::Vector3(0, 0, -10));
    EXPECT_EQ(game().cameraEntity()->cameraZoom().value, 9.0f);
    int boards = 0;
    for (GameEntity* entity : game().GetGroup(GameMatcher::Prefab()).GetEntities()) {
        boards += entity->prefab().path == "Prefabs/Board" ? 1 : 0;
    }
    EXPECT_EQ(boards, 1);
    CountedFrame();
    // The whole list is compared, so this also shows that frame one made no tutorial call.
    EXPECT_EQ(tutorial.calls, (std::vector<std::string>{"checkpoint@2", "GameStarted@2"}));
}

TEST_F(TownGameStateTest, WithTheFirstSwipeDoneANewBoardStartsItsSpawnerAtZero) {
    tutorial.completed = {"swipe_1"};
    StartGame();
    CountedFrame();
    EXPECT_TRUE(Units().empty());
    // From zero the timer has gained just this frame's 1/60 s, far short of the 5 s a unit takes,
    // so the board stays empty.
    EXPECT_NEAR(game().unitSpawner()->timer, FRAME, 1e-6f);
    EXPECT_EQ(OrderRequests(), 4u);
}

TEST_F(TownGameStateTest, ASavedBoardIsRestoredWithTheTimeAwayOnTheSpawnerAndNoEvent) {
    time.now = Engine::DateTime{} + std::chrono::hours(24 * 400);
    BoardSaveData board;
    board.date = time.now - std::chrono::seconds(3600);
    board.units = {{{"ConfigId", {{"id", "warrior"}}},
                    {"UniqueId", {{"id", "u1"}}},
                    {"Unit", Engine::Json::object()},
                    {"Position", {{"value", {{"x", 1}, {"y", -3}, {"z", 0}}}}}}};
    board.collectibles = {{{"ConfigId", {{"id", "meat"}}},
                           {"UniqueId", {{"id", "d1"}}},
                           {"CollectibleCurrency", {{"amount", 2}}},
                           {"Position", {{"value", {{"x", 0}, {"y", 1}, {"z", 0}}}}}}};
    // This quest has no `Order` component, so it counts in the `Quest` group below but not in
    // `OrderRequests()`.
    board.orders = {
        {{"Quest", {{"progression", Engine::Json::object()}}}, {"UniqueId", {{"id", "q1"}}}}};
    save.board = board;

    // The entering step alone, so that no spawn spends the banked time.
    GameEntity& town = GameStateContextExtensions::ChangeGameState(game());
    town.isTownGameState(true);
    EnteringTownGameStateSystem entering(contexts());
    // Made before entering and emptied after it, so the count below covers only what
    // `AddOfflineTime` does.
    const auto spawnerChanges = game().CreateCollector(GameMatcher::UnitSpawner());
    town.isOnEnteringGameState(true);
    entering.Execute();
    spawnerChanges->ClearCollectedEntities();

    EXPECT_EQ(game().unitSpawner()->timer, 3600.0f);
    EnteringTownGameStateSystem::AddOfflineTime(3600.0f);
    EXPECT_EQ(spawnerChanges->Count(), 0u) << "the banked time is added in place";
    EXPECT_EQ(game().unitSpawner()->timer, 7200.0f) << "3600 s on entering, 3600 s on resume";

    ASSERT_EQ(Units().size(), 1u);
    EXPECT_EQ(Units()[0]->prefab().path, "Prefabs/UnitBase");
    EXPECT_EQ(Units()[0]->position().value, Engine::Vector3(1, -3, 0));
    ASSERT_EQ(Drops().size(), 1u);
    EXPECT_EQ(Drops()[0]->prefab().path, "Prefabs/CurrencyBase");
    EXPECT_EQ(Drops()[0]->collectibleCurrency().amount, 2);
    EXPECT_EQ(contexts().quest().GetGroup(QuestMatcher::Quest()).Count(), 1u);
    EXPECT_EQ(OrderRequests(), 0u) << "a saved board requests no orders";
}

TEST_F(TownGameStateTest, ABoardDatedInTheFutureGivesNoOfflineTime) {
    time.now = Engine::DateTime{} + std::chrono::hours(24 * 400);
    BoardSaveData board;
    // The time away works out at -50 s here, and the timer has to start at zero rather than below
    // it.
    board.date = time.now + std::chrono::seconds(50);
    save.board = board;
    StartGame();
    // A zero step adds no time of its own, so the timer can be compared exactly.
    Frame(0.0f);
    EXPECT_EQ(game().unitSpawner()->timer, 0.0f);
    EXPECT_TRUE(Units().empty());
    EXPECT_EQ(OrderRequests(), 0u);
}

TEST_F(TownGameStateTest, LeavingTheTownRemovesTheOrdersAndTheFingerAndKeepsTheBoard) {
    StartGame();
    Frames(3);
    // A quest without the `Order` component, so leaving has to clear more than the orders made on
    // entering.
    contexts().quest().CreateEntity()->AddQuest({});
    GameStateContextExtensions::ChangeGameState(game());
    Frames(4);
    EXPECT_EQ(contexts().quest().GetGroup(QuestMatcher::Quest()).Count(), 0u);
    EXPECT_EQ(game().fingerEntity(), nullptr);
    EXPECT_EQ(Units().size(), 3u);
    EXPECT_NE(game().unitSpawner(), nullptr);
}

} // namespace
