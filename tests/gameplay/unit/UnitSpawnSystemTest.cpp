/*
 * Runs the unit spawn system alone, on fresh contexts with a seeded random source. The timer tests
 * load level rows and unit kinds as JSON, set the spawner's timer, step a frame and read back the
 * units and the time left; the draw test calls `GetRandomUnit` directly. The expected figures rest
 * on a unit costing 5 s of the timer and on the board limit of 10 in the level rows.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "data_model/generated/Contexts.h"
#include "engine/core/LogCapture.h"
#include "engine/random/Random.h"
#include "framework/debug/Dbg.h"
#include "gameplay/config/ConfigManager.h"
#include "gameplay/services/GameplayServices.h"
#include "gameplay/unit/UnitExtensions.h"
#include "gameplay/unit/UnitSpawnSystem.h"
#include "tests/gameplay/support/SystemsFrame.h"

using namespace DataModel;

namespace {

// One level row holding 10 units on a (4, 2) board, unlocking the kinds it is given.
std::string LevelData(const std::string& unitRows) {
    return R"({"player_level_data": {"PlayerLevelConfig": {"levels": [)" + unitRows +
           R"(]}}, "archer": {"UnitConfig": {"dropWeight": 0.001, "producedCurrencyId": "meat"}},
               "mage": {"UnitConfig": {"dropWeight": 1, "producedCurrencyId": "gem"}}})";
}

std::string Row(const std::string& unitId) {
    return R"({"requiredXp": 10, "boardLimit": 10, "boardSize": {"x": 4, "y": 2}, "unitId": ")" +
           unitId + R"("})";
}

class UnitSpawnSystemTest : public ::testing::Test {
protected:
    UnitSpawnSystemTest() {
        Contexts::sharedInstance(std::make_unique<Contexts>());
        GameplayServices::SetTime(&systems.time);
        Engine::Random::InitState(7);
        spawner = &systems.Add<UnitSpawnSystem>(contexts());
        systems.Initialize();
        contexts().meta().SetPlayerLevel(1);
    }
    // The time service lives in `systems`, so the global pointer is cleared before that member is
    // destroyed.
    ~UnitSpawnSystemTest() override { GameplayServices::SetTime(nullptr); }

    Contexts& contexts() { return Contexts::sharedInstance(); }
    GameContext& game() { return contexts().game(); }
    std::size_t Units() { return game().GetGroup(GameMatcher::Unit()).Count(); }
    // These units lack the `NewUnit` mark, which lets a test tell them from spawned ones.
    void Idle(int count) {
        for (int i = 0; i < count; ++i) {
            UnitExtensions::CreateUnit(game(), "archer", {0, 0});
        }
    }

    SystemsFrame systems;
    UnitSpawnSystem* spawner = nullptr;
};

TEST_F(UnitSpawnSystemTest, ABankedTimerFillsTheBoardInOneFrameAndTheRestIsDropped) {
    ASSERT_TRUE(ConfigManager::LoadJsonData(LevelData(Row("archer"))));
    Idle(4);
    // Enough for 20 units at 5 s each, but the 4 idle ones leave room for 6; those use 30 s and
    // the other 70 s are dropped.
    game().SetUnitSpawner(100.0f);
    systems.Frame(1.0f / 60.0f);
    EXPECT_EQ(Units(), 10u);
    EXPECT_EQ(game().unitSpawner()->timer, 0.0f);
    for (GameEntity* unit : game().GetGroup(GameMatcher::NewUnit()).GetEntities()) {
        const Engine::Vector3 p = unit->position().value;
        // x reaches half the width of 4 to either side of zero; y covers the height of 2 around
        // -3.5.
        EXPECT_TRUE(p.x >= -2.0f && p.x <= 2.0f && p.y >= -4.5f && p.y <= -2.5f)
            << "inside the spawn area of a (4, 2) board: " << p.x << ", " << p.y;
        EXPECT_EQ(unit->prefab().path, "Prefabs/UnitBase");
        EXPECT_EQ(unit->uniqueId().id.size(), 36u);
    }
    EXPECT_EQ(game().GetGroup(GameMatcher::NewUnit()).Count(), 6u);
}

TEST_F(UnitSpawnSystemTest, OneUnitPerFullFiveSecondsAndAFullBoardBanksNothing) {
    ASSERT_TRUE(ConfigManager::LoadJsonData(LevelData(Row("archer"))));
    // 9.8 + 0.1 = 9.9 s: one unit takes 5 s and 4.9 s stay on the timer.
    game().SetUnitSpawner(9.8f);
    systems.Frame(0.1f);
    EXPECT_EQ(Units(), 1u);
    EXPECT_NEAR(game().unitSpawner()->timer, 4.9f, 1e-5f);

    // With the one spawned above, the board is at its limit, so even 4.9 + 10 = 14.9 s yields no
    // unit.
    Idle(9);
    game().ReplaceUnitSpawner(4.9f);
    systems.Frame(10.0f);
    EXPECT_EQ(Units(), 10u);
    EXPECT_EQ(game().unitSpawner()->timer, 0.0f) << "a full board resets the timer";
}

TEST_F(UnitSpawnSystemTest, TheKindIsAWeightedDrawOverTheUnlockedKindsThatHaveAConfiguration) {
    // Three rows: archer, a kind without configuration, mage; the player at level 3.
    ASSERT_TRUE(ConfigManager::LoadJsonData(
        LevelData(Row("archer") + "," + Row("ghost") + "," + Row("mage"))));
    contexts().meta().ReplacePlayerLevel(3);
    Engine::LogCapture log;
    // Logging is switched on so that the message about `ghost` reaches `log`; the switch is static
    // and would outlast this test, hence the reset after the loop.
    Tolv::Framework::Utils::Dbg::SetLoggable(true);
    int mages = 0;
    for (int i = 0; i < 200; ++i) {
        const std::optional<std::string> kind = spawner->GetRandomUnit();
        ASSERT_TRUE(kind);
        EXPECT_NE(*kind, "ghost");
        mages += *kind == "mage" ? 1 : 0;
    }
    Tolv::Framework::Utils::Dbg::SetLoggable(false);
    // An archer comes up with a chance of 0.001 / 1.001, about 0.2 times in 200 draws, so the
    // bound leaves ample room.
    EXPECT_GT(mages, 190) << "archer weighs a thousandth of mage";
    EXPECT_TRUE(log.Contains("ghost has no UnitConfig"));
}

TEST_F(UnitSpawnSystemTest, WithNoKindToSpawnTheSpawnIsSkipped) {
    ASSERT_TRUE(ConfigManager::LoadJsonData(LevelData(Row(""))));
    // Two spawns fall due and each uses 5 s even though no unit appears: 12 - 2 * 5 = 2. The zero
    // step adds nothing.
    game().SetUnitSpawner(12.0f);
    systems.Frame(0.0f);
    EXPECT_EQ(Units(), 0u);
    EXPECT_NEAR(game().unitSpawner()->timer, 2.0f, 1e-5f) << "the skipped spawns used their time";
}

} // namespace
