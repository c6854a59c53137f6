// The town board loop end to end: the real root, driven only by queued fingers at 1/60 s a frame.

#include <map>

#include "engine/ecs/EntityHandle.h"
#include "gameplay/currency/CurrencyExtensions.h"
#include "gameplay/player_level/PlayerLevelUpSystem.h"
#include "tests/gameplay/town_state/TownFixture.h"

using namespace DataModel;

namespace {

using Handle = Engine::Ecs::EntityHandle<GameEntity>;
using Kind = Engine::InputEvent::Kind;

// A point of the board well away from every unit and drop.
constexpr Engine::Vector3 EMPTY_POINT{4.5f, 7.0f, 0.0f};

class TownLoopTest : public TownFixture {
protected:
    // A finger that goes down on an empty point, swipes onto `world` in the next frame and lifts
    // in the one after.
    void SwipeOnto(Engine::Vector3 world) {
        Touch(Kind::TouchDown, EMPTY_POINT);
        Frame();
        positionsAtSwipe.clear();
        for (GameEntity* unit : Units()) {
            positionsAtSwipe[unit->uniqueId().id] = unit->position().value;
        }
        Touch(Kind::TouchMove, world);
        Frame();
        Touch(Kind::TouchUp, world);
    }

    // Runs frames until the entity is gone; the number of frames it took.
    int FramesUntilGone(const Handle& entity, int limit = 600) {
        int frames = 0;
        while (entity.Get() != nullptr && frames < limit) {
            Frame();
            ++frames;
        }
        return frames;
    }

    std::vector<GameEntity*> Running() {
        return game().GetGroup(GameMatcher::Attacking()).GetEntities();
    }

    MetaEntity& Castle() { return *meta().castleLevelEntity(); }
    std::size_t OpenOrders() {
        return contexts()
            .quest()
            .GetGroup(QuestMatcher::AllOf({QuestMatcher::Order(), QuestMatcher::ActiveTownQuest()}))
            .Count();
    }

    // Where each idle unit stood when the last swipe began.
    std::map<std::string, Engine::Vector3> positionsAtSwipe;
};

TEST_F(TownLoopTest, SwipesSendUnitsToTheCastleWhoseDropsAreCollectedAndTheCastleAndPlayerRise) {
    LoadData();
    StartGame();

    // Frame 1: the town enters, a new board fills at once and four orders are requested.
    Frame();
    ASSERT_EQ(Units().size(), 3u);
    EXPECT_EQ(game().unitSpawner()->timer, 0.0f) << "what the full board could not use is dropped";
    EXPECT_EQ(OpenOrders(), 4u) << "four requests, made orders in the same pass";
    for (GameEntity* unit : Units()) {
        EXPECT_TRUE(unit->hasView()) << "every unit is on the board with its view";
        EXPECT_EQ(unit->configId().id, "warrior");
        EXPECT_TRUE(unit->isNewUnit());
    }

    // A swipe across a unit sends it running at 10 units a second (units may overlap: the one
    // the pick finds first runs).
    SwipeOnto(Units()[0]->position().value);
    ASSERT_EQ(Running().size(), 1u);
    const Handle runner(Running()[0]);
    const Engine::Vector3 start = positionsAtSwipe.at(runner.Get()->uniqueId().id);
    EXPECT_FALSE(runner.Get()->isUnit());
    EXPECT_EQ(Units().size(), 2u) << "a running unit no longer counts on the board";
    const Engine::Vector3 firstStep = runner.Get()->position().value;
    EXPECT_NEAR(Engine::Vector3::Distance(start, firstStep), 10.0f * FRAME, 1e-4f);

    const Engine::Vector3 target = runner.Get()->attacking().targetPosition;
    const int runFrames = FramesUntilGone(runner);
    const float expectedFrames = Engine::Vector3::Distance(firstStep, target) / (10.0f * FRAME);
    EXPECT_NEAR(runFrames, expectedFrames, 1.0f);

    // On arrival: one drop of meat worth the unit level, one strike.
    ASSERT_EQ(Drops().size(), 1u);
    const Handle drop(Drops()[0]);
    EXPECT_EQ(drop.Get()->configId().id, "meat");
    EXPECT_EQ(drop.Get()->collectibleCurrency().amount, 1);
    EXPECT_EQ(Castle().castleProgression().damaged, 1);

    // The next unit comes 5 s after the board had room (the swipe's frame).
    int waited = runFrames;
    while (Units().size() < 3u && waited < 400) {
        Frame();
        ++waited;
    }
    EXPECT_NEAR(waited, 300, 1) << "frames from the swipe to the next unit";

    // Swiping the drop adds the meat at once.
    SwipeOnto(drop.Get()->position().value);
    EXPECT_EQ(drop.Get(), nullptr);
    EXPECT_EQ(Amount("meat"), 1.0);
    EXPECT_EQ(analytics.Count("econ_earn"), 0) << "a collected drop reports no earning";
    Frame();

    // The castle of level 1 takes 100 strikes; the 101st raises it.
    Castle().ReplaceCastleProgression(99);
    for (int strike = 100; strike <= 101; ++strike) {
        SwipeOnto(Units()[0]->position().value);
        ASSERT_EQ(Running().size(), 1u);
        FramesUntilGone(Handle(Running()[0]));
        if (strike == 100) {
            EXPECT_EQ(Castle().castleLevel().level, 1);
            EXPECT_EQ(Castle().castleProgression().damaged, 100);
        }
    }
    EXPECT_EQ(Castle().castleLevel().level, 2);
    EXPECT_EQ(Castle().castleProgression().damaged, 0);

    // Xp worth two levels raises one level per pass.
    CurrencyExtensions::AddCurrency(meta(), "xp", 40.0);
    Frame();
    EXPECT_EQ(meta().playerLevel()->currentLevel, 2);
    EXPECT_EQ(Amount("xp"), 30.0);
    Frame();
    EXPECT_EQ(meta().playerLevel()->currentLevel, 3);
    EXPECT_EQ(Amount("xp"), 5.0);
    EXPECT_EQ(analytics.Count("level_up"), 2);
}

TEST_F(TownLoopTest, CollectedOrdersPayAndAreReplacedInTheSameFrameAndUpgradesSpendTheirCost) {
    LoadData();
    StartGame();
    Frame();
    ASSERT_EQ(OpenOrders(), 4u);
    const auto firstOrder = [this] {
        return contexts()
            .quest()
            .GetGroup(QuestMatcher::AllOf({QuestMatcher::Order(), QuestMatcher::ActiveTownQuest()}))
            .GetEntities()
            .front();
    };

    // The only unit kind produces meat, so every order asks for meat alone (1 to 3 of it), and
    // one meat pays 2 gold and 5 xp.
    CurrencyExtensions::AddCurrency(meta(), "meat", 10.0);
    Frame();
    const Engine::Ecs::EntityHandle<QuestEntity> order(firstOrder());
    ASSERT_TRUE(order.Get()->isQuestCompleted());
    const double meatAsked = order.Get()->currencyQuest().currencies.at("meat");
    EXPECT_EQ(order.Get()->questInfo().reward.at("gold"), 2.0 * meatAsked);
    EXPECT_EQ(order.Get()->questInfo().reward.at("xp"), 5.0 * meatAsked);
    EXPECT_EQ(order.Get()->quest().progression.at("meat"), 10.0);

    order.Get()->AddCollectQuest({0.5f, 0.5f});
    Frame();
    EXPECT_EQ(order.Get(), nullptr);
    EXPECT_EQ(Amount("meat"), 10.0 - meatAsked);
    EXPECT_EQ(Amount("gold"), 2.0 * meatAsked);
    EXPECT_EQ(Amount("xp"), 5.0 * meatAsked);
    EXPECT_EQ(analytics.Count("order_complete"), 1);
    EXPECT_EQ(meta().playerMetrics()->data.completedOrderAmount, 1);
    EXPECT_EQ(OpenOrders(), 4u) << "a replacement is made in the same frame";

    // Past the last level row the xp of a reward is not paid; the gold is.
    PlayerLevelUpSystem::SetPlayerLevel(4);
    CurrencyExtensions::SetCurrency(meta(), "meat", 10.0);
    Frame();
    const double xpBefore = Amount("xp");
    const double goldBefore = Amount("gold");
    QuestEntity* maxed = firstOrder();
    ASSERT_TRUE(maxed->isQuestCompleted());
    const double goldReward = maxed->questInfo().reward.at("gold");
    maxed->AddCollectQuest({0.5f, 0.5f});
    Frame();
    EXPECT_EQ(Amount("xp"), xpBefore);
    EXPECT_EQ(Amount("gold"), goldBefore + goldReward);

    // An upgrade spends its cost and raises the unit level; the request is always cleared.
    MetaEntity& warrior = *ContextsExtensions::GetEntityWithUniqueId(meta(), "warrior");
    CurrencyExtensions::SetCurrency(meta(), "gold", 120.0);
    warrior.isUnitUpgrade(true);
    Frame();
    EXPECT_EQ(warrior.unitLevel().level, 2);
    EXPECT_EQ(Amount("gold"), 20.0);
    EXPECT_FALSE(warrior.isUnitUpgrade());
    warrior.isUnitUpgrade(true);
    Frame();
    EXPECT_EQ(warrior.unitLevel().level, 2) << "20 gold do not pay the 250 of level 2";
    EXPECT_FALSE(warrior.isUnitUpgrade());
    EXPECT_EQ(analytics.Count("upgrade_unit"), 1);
}

TEST_F(TownLoopTest, ASwipeThatStartsOverTheUiTakesNothingUntilTheFingerIsLifted) {
    LoadData();
    StartGame();
    Frame();
    // The top quarter of the screen is UI.
    const Engine::Subscription overUi =
        Engine::Input::Instance().SetOverUiTest([this](Engine::Vector2 p) {
            return p.y > 0.75f * static_cast<float>(camera->PixelHeight());
        });
    const Engine::Vector3 unit = Units()[0]->position().value;
    Touch(Kind::TouchDown, EMPTY_POINT);
    Frame();
    EXPECT_FALSE(game().finger()->dragging);
    Touch(Kind::TouchMove, unit);
    Frame();
    EXPECT_TRUE(Running().empty()) << "a touch begun over the UI takes nothing on the board";
    Touch(Kind::TouchUp, unit);
    Frame();

    Touch(Kind::TouchDown, {4.5f, 0.0f, 0.0f});
    Frame();
    Touch(Kind::TouchMove, unit);
    Frame();
    EXPECT_EQ(Running().size(), 1u) << "the next touch, begun on the board, swipes";
    Touch(Kind::TouchMove, EMPTY_POINT);
    Frame();
    Touch(Kind::TouchUp, EMPTY_POINT);
    Frame();
    EXPECT_FALSE(game().finger()->dragging) << "lifting over the UI still ends the swipe";
}

TEST_F(TownLoopTest, ViewsFollowTheirEntitiesAndGoBackToThePoolWhenDestroyed) {
    LoadData();
    StartGame();
    Frame();
    auto& pool = Tolv::Framework::Utils::SceneObjectPool::Instance();
    // The board, the finger trail and three units.
    EXPECT_EQ(pool.HandedOutCount(), 5u);
    GameEntity* unit = Units()[0];
    unit->ReplacePosition({1.5f, -2.0f, 0.0f});
    Frame();
    EXPECT_EQ(unit->view().controller->GetTransform().Position(),
              Engine::Vector3(1.5f, -2.0f, 0.0f));
    unit->isDestroyed(true);
    Frame();
    EXPECT_EQ(pool.HandedOutCount(), 4u);
}

} // namespace
