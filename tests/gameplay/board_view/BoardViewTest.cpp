/*
 * Checks how the board, its units and its countdown are presented, first through pure rules for
 * size, castle model and scale, then on a running town game. The fixture loads the data, starts
 * the game and runs a frame; tests then change entities or meta state and step more frames before
 * they look at the views. Views are reached through the entities' view component, except the
 * countdown's model, which a test puts on a panel of its own.
 */
#include "gameplay/board_view/BoardView.h"
#include "gameplay/board_view/BoardViewModel.h"
#include "gameplay/board_view/BuildingViewController.h"
#include "gameplay/board_view/CurrencyViewController.h"
#include "gameplay/board_view/UnitView.h"
#include "tests/gameplay/town_state/TownFixture.h"

using namespace DataModel;

namespace {

// Three castle models; the board holds 3 units on a (4, 3) board.
constexpr const char* BOARD_DATA = R"({
  "player_level_data": {"PlayerLevelConfig": {"levels": [
    {"requiredXp": 10, "unitId": "warrior", "boardLimit": 3, "boardSize": {"x": 4, "y": 3},
     "orderMinAmount": 1, "orderMaxAmount": 3, "orderMinType": 1, "orderMaxType": 1},
    {"requiredXp": 10, "unitId": "", "boardLimit": 4, "boardSize": {"x": 5, "y": 3},
     "orderMinAmount": 1, "orderMaxAmount": 3, "orderMinType": 1, "orderMaxType": 1}]}},
  "warrior": {"UnitConfig": {"dropWeight": 1, "producedCurrencyId": "meat"},
              "Prefab": {"path": "Prefabs/Units/Warrior"}},
  "meat": {"CollectibleCurrencyConfig": {"goldReward": 2, "xpReward": 5},
           "Info": {"name": "Meat", "description": "", "image": "Currencies#Meat"}},
  "castle_1": {"CastleConfig": {"index": 1}, "Prefab": {"path": "Prefabs/Castles/Castle1"}},
  "castle_2": {"CastleConfig": {"index": 2}, "Prefab": {"path": "Prefabs/Castles/Castle2"}},
  "castle_3": {"CastleConfig": {"index": 3}, "Prefab": {"path": "Prefabs/Castles/Castle3"}}
})";

TEST(BoardViewRulesTest, TheBoardGrowsWithTheRowAndCastleModelsRepeatInACycle) {
    EXPECT_EQ(BoardView::BoardSpriteSize({4, 3}), Engine::Vector2(9.5f, 7.5f));
    struct Case {
        int level;
        int model;
    };
    // Models count from 1 and wrap after the third: level 7 gives (7 - 1) % 3 + 1 = 1, and level 3
    // still gives 3 rather than 0.
    for (const Case c : {Case{1, 1}, Case{4, 1}, Case{7, 1}, Case{5, 2}, Case{3, 3}}) {
        EXPECT_EQ(BoardView::CastleIndex(c.level, 3), c.model) << "castle level " << c.level;
    }
    EXPECT_FLOAT_EQ(CurrencyViewController::EndScale(-0.2f), 1.0f);
    EXPECT_FLOAT_EQ(CurrencyViewController::EndScale(1.8f), 0.75f);
}

class BoardViewTest : public TownFixture {
protected:
    // The data has to be in place before the game starts, and the frame runs before a test body
    // looks for views.
    BoardViewTest() {
        LoadData(BOARD_DATA);
        StartGame();
        Frame();
    }

    // Finds the board by the dynamic type of each view's controller and returns the first match.
    // It throws instead of returning null, so callers can use the reference unchecked.
    BoardView& Board() {
        for (GameEntity* entity : game().GetGroup(GameMatcher::View()).GetEntities()) {
            if (auto* view = dynamic_cast<BoardView*>(entity->view().controller)) {
                return *view;
            }
        }
        throw std::logic_error("no board view");
    }
};

TEST_F(BoardViewTest, TheBoardShowsItsSizeAndTheCastleOfItsLevel) {
    BoardView& board = Board();
    EXPECT_EQ(board.spriteRenderer.Get()->Size(), Engine::Vector2(9.5f, 7.5f));
    EXPECT_EQ(board.CurrentCastleId(), "castle_1");

    // The pointer is kept so that the next check compares object identity; an equal id alone would
    // not show that the castle was left in place.
    Engine::SceneObject* first = board.CurrentCastle();
    meta().castleLevelEntity()->ReplaceCastleLevel(4);
    Frame();
    EXPECT_EQ(board.CurrentCastle(), first) << "level 4 shows model 1 again: nothing is rebuilt";
    meta().castleLevelEntity()->ReplaceCastleLevel(5);
    Frame();
    EXPECT_EQ(board.CurrentCastleId(), "castle_2");
    EXPECT_FALSE(board.CurrentCastle()->IsActiveInHierarchy()) << "hidden behind the explosion";
    // The new castle exists at once but stays inactive, so the test has to let the explosion pass
    // before it expects it visible at its resting position.
    Frames(90);
    EXPECT_TRUE(board.CurrentCastle()->IsActiveInHierarchy());
    EXPECT_EQ(board.CurrentCastle()->GetTransform().LocalPosition(), Engine::Vector3(0, 0, 0));

    // A level up resizes the ground along the curve to the new row's size.
    meta().ReplacePlayerLevel(2);
    // The second row is 5 wide instead of 4, which adds 2 to the width: 9.5 becomes 11.5. The
    // frames give the resize time to finish.
    Frames(60);
    EXPECT_EQ(board.spriteRenderer.Get()->Size(), Engine::Vector2(11.5f, 7.5f));
}

TEST_F(BoardViewTest, UnitsShowTheirKindsModelAndBounceWhileRunning) {
    GameEntity* unit = Units()[0];
    auto* building = dynamic_cast<BuildingViewController*>(unit->view().controller);
    ASSERT_NE(building, nullptr);
    ASSERT_NE(building->CurrentObject(), nullptr);
    UnitView* model = building->CurrentObject()->GetComponent<UnitView>();
    ASSERT_NE(model, nullptr);
    EXPECT_FALSE(model->IsBouncing());
    unit->isAttack(true);
    Frame();
    EXPECT_TRUE(model->IsBouncing());
    Frames(3);
    EXPECT_LT(model->GetTransform().LocalScale().x, 1.0f) << "shrinks as it nears the castle";
}

TEST_F(BoardViewTest, TheCountdownShowsTheSecondsLeftAndTheButtonAddsOne) {
    Engine::SceneObject* panel = Engine::SceneObject::Create("Board panel");
    auto& model = panel->AddComponent<BoardViewModel>();
    // The limit comes from the first level row, and three units already stand on the board, so no
    // spawn is running.
    EXPECT_EQ(model.UnitLimit(), 3);
    EXPECT_EQ(model.CurrentUnitAmount(), 3);
    EXPECT_FALSE(model.Spawning());
    model.SpeedUpSpawn();
    Frame();
    EXPECT_EQ(game().unitSpawner()->timer, 0.0f) << "a full board: the button does nothing";

    // An attacking unit no longer fills its place, so spawning starts again.
    Units()[0]->isAttack(true);
    Frame();
    EXPECT_TRUE(model.Spawning());
    game().ReplaceUnitSpawner(3.2f);
    // No time may pass from here on, or the timer would move away from the exact 3.2 being
    // compared.
    time.deltaTime = 0.0f;
    driver.Step(0.0);
    EXPECT_FLOAT_EQ(static_cast<float>(model.SpawnTimer()), 3.2f);
    EXPECT_EQ(model.SpawnTimerRemaining(), 2);
    // The timer counts up, so one added second takes it from 3.2 to 4.2 and the whole seconds left
    // from 2 to 1.
    model.SpeedUpSpawn();
    driver.Step(0.0);
    EXPECT_FLOAT_EQ(static_cast<float>(model.SpawnTimer()), 4.2f);
    EXPECT_EQ(model.SpawnTimerRemaining(), 1);
    Engine::SceneObject::Destroy(panel);
}

} // namespace
