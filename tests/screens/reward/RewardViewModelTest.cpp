// The reward rows on their own: their texts, and the coins a collectable currency row makes
// paused (together worth its amount), releases when collected and ends when cleared first.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "screens/flying_objects/CurrencyFlyingObjectData.h"
#include "screens/reward/RewardViewModel.h"
#include "tests/screens/ScreensFixture.h"
#include "tests/ui_framework/flying_objects/FlightsTestSupport.h"

namespace {

class RewardViewModelTest : public FlightsScreenFixture, protected ScreensDataFixture {
protected:
    RewardViewModel& Row(const std::string& id, double amount, bool collectable = true) {
        auto& row = Engine::SceneObject::Create("Row")->AddComponent<RewardViewModel>();
        // Must be set before Initialize, which is where the coins are made or left out.
        row.collectable = collectable;
        row.Initialize(RewardViewModel::Argument(id, RewardData(amount, std::nullopt)));
        return row;
    }
    // Counts paused coins as well as flying ones; no list for this id means none.
    std::size_t Listed() const {
        const auto* list = module->GetFlyingObjectsWithId(SCREENS_COIN);
        return list != nullptr ? list->size() : 0;
    }
};

TEST_F(RewardViewModelTest, ACurrencyRowMakesAtMostTwentyPausedCoinsWorthItsAmount) {
    struct Case {
        double amount;
        int coins;
        double share;
        const char* text;
    };
    // The count is the amount rounded up, at most 20, and the share is amount / count: 45 gives 20
    // coins of 2.25, and 7.5 gives 8 of 0.9375. Zero gives no coins and an empty text.
    for (const Case& c : {Case{45, 20, 2.25, "45"}, Case{7, 7, 1, "7"}, Case{7.5, 8, 0.9375, "7.5"},
                          Case{0, 0, 0, ""}}) {
        SCOPED_TRACE(c.amount);
        RewardViewModel& row = Row("gold", c.amount);
        EXPECT_EQ(row.Id(), "gold");
        EXPECT_EQ(row.Name(), "Gold");
        EXPECT_EQ(row.Amount(), c.text);
        // A collectable currency row has a list even when its amount is zero; the list is then
        // empty, not null.
        ASSERT_TRUE(row.Data() && row.Data()->flyingObjects);
        const auto& coins = *row.Data()->flyingObjects;
        ASSERT_EQ(static_cast<int>(coins.size()), c.coins);
        double total = 0;
        for (const auto& flight : coins) {
            const auto* coin = dynamic_cast<const CurrencyFlyingObjectData*>(flight.get());
            ASSERT_NE(coin, nullptr);
            EXPECT_DOUBLE_EQ(coin->currencyAmount, c.share);
            EXPECT_EQ(coin->currencyId, "gold");
            EXPECT_EQ(coin->targetId, "Gold");
            EXPECT_TRUE(coin->spread);
            EXPECT_FALSE(coin->gameObject) << "paused until collected";
            total += coin->currencyAmount;
        }
        EXPECT_DOUBLE_EQ(total, c.amount);
        // Ends this row's paused coins with it, which is why none are listed after the loop.
        row.Destroy();
    }
    EXPECT_EQ(Listed(), 0u);
}

TEST_F(RewardViewModelTest, NoCoinsForANonFiniteAmountARowThatIsNotCollectableOrNotACurrency) {
    EXPECT_EQ(RewardViewModel::CoinCount(std::numeric_limits<double>::quiet_NaN()), 0);
    EXPECT_EQ(RewardViewModel::CoinCount(std::numeric_limits<double>::infinity()), 0);
    EXPECT_EQ(RewardViewModel::CoinCount(-3), 0);
    // 1e12 does not fit a 32-bit int, so the cap has to apply before the value becomes a count.
    EXPECT_EQ(RewardViewModel::CoinCount(1e12), 20);
    EXPECT_EQ(RewardViewModel::CoinCount(0.2), 1);

    // A currency without a usable amount has an empty list, while the two rows after it have no
    // list at all.
    EXPECT_TRUE(
        Row("gold", std::numeric_limits<double>::infinity()).Data()->flyingObjects->empty());
    EXPECT_FALSE(Row("gold", 10, false).Data()->flyingObjects) << "not collectable";
    EXPECT_FALSE(Row("hunter", 1).Data()->flyingObjects) << "a unit has no coins";
    EXPECT_EQ(Listed(), 0u);
}

TEST_F(RewardViewModelTest, CollectingReleasesTheCoinsAndClearingFirstEndsThem) {
    Currency("gold", 100);
    RewardViewModel& cleared = Row("gold", 5);
    EXPECT_EQ(Listed(), 5u);
    cleared.Destroy();
    EXPECT_EQ(Listed(), 0u) << "a row cleared before it was collected leaves no coin behind";
    // The row's data still holds the ended coins, and their flag tells other holders that they are
    // over.
    for (const auto& coin : *cleared.Data()->flyingObjects) {
        EXPECT_TRUE(coin->isDestroyed);
    }

    RewardViewModel& collected = Row("gold", 3);
    // Half the width and a quarter of the height become the viewport point (0.5, 0.25). The row is
    // placed before Collect, which takes the start of the flights from it.
    collected.GetSceneObject().GetTransform().SetPosition({WIDTH / 2.0f, HEIGHT / 4.0f, 0});
    collected.Collect();
    const auto& coins = *collected.Data()->flyingObjects;
    for (const auto& coin : coins) {
        EXPECT_TRUE(coin->gameObject) << "flying";
    }
    EXPECT_NEAR(coins[0]->startViewportPosition.x, 0.5f, 1e-4);
    EXPECT_NEAR(coins[0]->startViewportPosition.y, 0.25f, 1e-4) << "the first from the row";
    // The first coin starts on the row itself and the others around it, none further away than
    // SPREAD; the small addition allows for rounding.
    for (const auto& coin : coins) {
        EXPECT_LE(
            std::hypot(coin->startViewportPosition.x - 0.5f, coin->startViewportPosition.y - 0.25f),
            RewardViewModel::Constants::SPREAD + 1e-4);
    }
    collected.Destroy(); // flying coins are the module's now
    // Unlike the row above, this one was collected first, so destroying it leaves its three coins
    // flying.
    EXPECT_EQ(Listed(), 3u);
}

} // namespace
