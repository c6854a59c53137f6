/*
 * Checks what currency counters show while coins are in flight, how they show recharge and
 * infinite timers, and how a gain is split into coins. The currency entity holds the full amount
 * from the start, and coins in the module merely delay its display: a counter subtracts those on
 * their way and adds each back on arrival. Counters are initialized by hand against entities of
 * the data fixture, while the flight fixture supplies the module and the frame driver.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/render/Camera.h"
#include "engine/scene/SceneTemplates.h"
#include "engine/ui/UiComponents.h"
#include "framework/pools/SceneObjectPool.h"
#include "screens/currency_view_model/CurrencyViewModel.h"
#include "screens/flying_objects/CurrencyFlyingObjectData.h"
#include "screens/flying_objects/FlyingObjectHelper.h"
#include "tests/engine/render/RenderTestSupport.h"
#include "tests/screens/ScreensFixture.h"
#include "tests/ui_framework/flying_objects/FlightsTestSupport.h"
#include "ui_framework/binders/UITextBinder.h"
#include "ui_framework/flying_objects/FlyingObjectModule.h"
#include "ui_framework/manager/UIManager.h"

using namespace Tolv::UISystem;
using Tolv::Framework::Utils::SceneObjectPool;

namespace {

class CurrencyCountersTest : public FlightsScreenFixture, protected ScreensDataFixture {
protected:
    CurrencyViewModel& Counter(const std::string& currencyId) {
        auto& counter = Engine::SceneObject::Create("Counter")->AddComponent<CurrencyViewModel>();
        // Set before Initialize, so that the explicit call below is what hands the counter its
        // currency id.
        counter.initializationMode = Binding::ViewModelInitializationMode::None;
        counter.Initialize(std::any(currencyId));
        return counter;
    }
    std::shared_ptr<CurrencyFlyingObjectData> Coin(const std::string& currencyId, double amount) {
        auto coin = std::make_shared<CurrencyFlyingObjectData>();
        coin->assetPath = SCREENS_COIN;
        coin->targetId = "Gold";
        coin->currencyId = currencyId;
        coin->currencyAmount = amount;
        coin->startViewportPosition = {0.5f, 0.2f, 0};
        return coin;
    }
    std::vector<std::shared_ptr<FlyingObjectData>> Listed() const {
        // The module answers null when it has no list for this path, which counts as empty here.
        // The result is a copy, so later flights do not change it.
        const auto* list = module->GetFlyingObjectsWithId(SCREENS_COIN);
        return list != nullptr ? *list : std::vector<std::shared_ptr<FlyingObjectData>>{};
    }
};

TEST_F(CurrencyCountersTest, ACounterLeavesOutCoinsInFlightAndCatchesUpCoinByCoin) {
    Currency("gold", 1000);
    CurrencyViewModel& gold = Counter("gold");
    EXPECT_EQ(gold.Amount(), "1K");
    std::vector<std::shared_ptr<CurrencyFlyingObjectData>> coins;
    // The second argument creates the coins paused, and they are resumed one at a time below. Five
    // coins of 20 hold back 100, so the counter shows 1000 - 100 = 900.
    for (int i = 0; i < 5; ++i) {
        coins.push_back(Coin("gold", 20));
        module->CreateFlyingObject(coins.back(), true);
    }
    EXPECT_EQ(gold.ShownAmount(), 900);
    EXPECT_EQ(gold.RichTextAmount(), "<sprite name=\"Gold\"> 900");

    // This coin flies to the same "Gold" target, which shows that a counter goes by the coin's
    // currency and not by its destination.
    module->CreateFlyingObject(Coin("gem", 50));
    EXPECT_EQ(gold.ShownAmount(), 900) << "a coin of another currency changes nothing";

    double last = gold.ShownAmount();
    for (const auto& coin : coins) {
        module->ResumeFlyingObject(coin);
        // The limit of 120 frames is four seconds at 30 frames a second. A coin that does not
        // arrive fails the check below instead of hanging the test.
        for (int frame = 0; frame < 120 && !coin->isReached; ++frame) {
            driver.StepFrames(1, 1.0 / 30.0);
        }
        ASSERT_TRUE(coin->isReached);
        // The counter must have caught up in the very frame of arrival: 920, then 940, up to 1000.
        EXPECT_EQ(gold.ShownAmount(), last + 20);
        last = gold.ShownAmount();
    }
    EXPECT_EQ(gold.Amount(), "1K");
    gold.Destroy();
}

TEST_F(CurrencyCountersTest, ARechargeableCounterShowsTheNextStepOrFullAndTheInfiniteTimer) {
    DataModel::MetaEntity& gold = Currency("gold", 10);
    // The flag and the recharge are in place before the counter is created, because no event pass
    // runs here and the counter has to read them while initializing.
    gold.isCurrencyRechargable(true);
    gold.AddCurrencyRecharge(30.0f, 120.0f);
    CurrencyViewModel& counter = Counter("gold");
    // The time shown is what is left of the step: 120 - 30 = 90 seconds.
    EXPECT_EQ(counter.Time(), "01:30");
    gold.RemoveCurrencyRecharge();
    // The listener methods are called directly, in place of an event system's frame.
    counter.OnCurrencyRechargeRemoved(gold);
    EXPECT_EQ(counter.Time(), "Full");
    counter.OnInfiniteCurrency(gold, 75);
    EXPECT_TRUE(counter.IsInfinite());
    // 75 seconds are one minute and fifteen seconds.
    EXPECT_EQ(counter.InfiniteRemainingTime(), "01:15");
    counter.OnInfiniteCurrencyRemoved(gold);
    EXPECT_FALSE(counter.IsInfinite());
    EXPECT_EQ(counter.InfiniteRemainingTime(), "00");

    counter.Destroy();
    EXPECT_FALSE(gold.hasCurrencyListener()) << "a released counter leaves no listener behind";
    EXPECT_FALSE(gold.hasCurrencyRechargeListener());
    EXPECT_FALSE(gold.hasInfiniteCurrencyRemovedListener());
}

TEST_F(CurrencyCountersTest, ACounterOfACurrencyWithoutItsEntityIsSkipped) {
    // No entity has this id, so there is nothing to read or listen to. The coin created next and
    // the final Destroy must both cope with that.
    CurrencyViewModel& counter = Counter("nothing");
    EXPECT_EQ(counter.Amount(), "");
    module->CreateFlyingObject(Coin("nothing", 5));
    counter.Destroy();
}

TEST_F(CurrencyCountersTest, AGainFliesAsAtMostTwentyCoinsEachCarryingItsShare) {
    struct Case {
        double amount;
        std::size_t coins;
        double share;
    };
    // 50 is above the limit and becomes twenty coins of 2.5. The fractional 2.5 becomes three
    // coins of 1, the same as an amount of 3. Zero and negative amounts make none.
    for (const Case& c :
         {Case{50, 20, 2.5}, Case{2.5, 3, 1}, Case{3, 3, 1}, Case{0, 0, 0}, Case{-4, 0, 0}}) {
        // No frames are stepped, so coins of earlier cases stay listed. Each case therefore looks
        // only at the entries behind this count.
        const std::size_t before = Listed().size();
        FlyingObjectHelper::CreateCurrencyFlyingObjects({0.5f, 0.5f}, "gold", c.amount);
        const auto listed = Listed();
        ASSERT_EQ(listed.size() - before, c.coins) << c.amount;
        for (std::size_t i = before; i < listed.size(); ++i) {
            const auto* coin = dynamic_cast<const CurrencyFlyingObjectData*>(listed[i].get());
            ASSERT_NE(coin, nullptr);
            EXPECT_EQ(coin->currencyAmount, c.share) << c.amount;
            EXPECT_EQ(coin->targetId, "Gold");
            EXPECT_FALSE(coin->spread);
            EXPECT_EQ(coin->startViewportPosition.x, 0.5f) << "without spread coins start together";
        }
    }
    FlyingObjectHelper::CreateCurrencyFlyingObjects({0.5f, 0.5f}, "nothing", 10);
    // The total is that of the cases above, 20 + 3 + 3 = 26, with nothing added by this call.
    EXPECT_EQ(Listed().size(), 26u) << "a currency without configuration makes no coins";
}

} // namespace
