// Recharge and infinite-use time run frame by frame through a small root group in the game's
// order: start, recharge, infinite time, the Meta event systems, the Meta cleanup.

#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "data_model/generated/Meta/MetaCleanupSystems.h"
#include "data_model/generated/Meta/MetaEventSystems.h"
#include "engine/core/LogCapture.h"
#include "gameplay/constants/Constants.h"
#include "gameplay/currency/CurrencyExtensions.h"
#include "gameplay/currency/CurrencyRechargeSystem.h"
#include "gameplay/currency/InfiniteCurrencyTimerSystem.h"
#include "gameplay/currency/StartCurrencyRechargeSystem.h"
#include "tests/gameplay/currency/CurrencyFixture.h"
#include "tests/gameplay/support/SystemsFrame.h"

using namespace DataModel;

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

const std::string MEAT = Constants::Currency::MEAT;

// Hears the announcements of one currency's timers.
class TimerRecorder final : public ICurrencyRechargeListener,
                            public ICurrencyRechargeRemovedListener,
                            public IInfiniteCurrencyListener,
                            public IInfiniteCurrencyRemovedListener {
public:
    // Holds the progress passed with each announcement, in order; the recorder drops the last
    // argument and the entity. One recorder on two currencies would therefore mix their values.
    std::vector<float> recharges;
    int rechargeRemoved = 0;
    std::vector<double> infinite;
    int infiniteRemoved = 0;

    void OnCurrencyRecharge(MetaEntity&, float current, float) override {
        recharges.push_back(current);
    }
    void OnCurrencyRechargeRemoved(MetaEntity&) override { ++rechargeRemoved; }
    void OnInfiniteCurrency(MetaEntity&, double remainingTime) override {
        infinite.push_back(remainingTime);
    }
    void OnInfiniteCurrencyRemoved(MetaEntity&) override { ++infiniteRemoved; }
};

class CurrencyRechargeTest : public CurrencyFixture {
protected:
    // A configured rechargeable currency, owned as given, as the game has it after loading.
    MetaEntity& Rechargeable(const std::string& id, double owned, float max, float duration) {
        // The maximum and the duration live in the configuration entry, while the flag on the Meta
        // entity marks the currency as one that recharges. The tests here set both.
        Configure(id).AddCurrencyRechargeConfig(max, duration);
        MetaEntity& currency = Own(id, owned);
        currency.isCurrencyRechargable(true);
        return currency;
    }

    // Builds and initialises the systems, as the game root does after loading.
    void Start() {
        // The order matters. With the start system ahead of the recharge, a recharge begun in a
        // frame already counts that frame's time. The event systems follow the timers so that
        // listeners hear of a change in the same frame, and the cleanup comes last.
        frame.Add<StartCurrencyRechargeSystem>(contexts);
        // The time is passed in, so these tests don't depend on the time service being set.
        frame.Add<CurrencyRechargeSystem>(contexts, frame.time);
        frame.Add<InfiniteCurrencyTimerSystem>(contexts, frame.time);
        frame.Add<MetaEventSystems>(contexts);
        frame.Add<MetaCleanupSystems>(contexts);
        frame.Initialize();
    }

    // Listeners are called when the event systems run, not at the moment a component changes, so a
    // test must run a frame before it reads the recorder.
    void Listen(MetaEntity& currency) {
        currency.AddCurrencyRechargeListener(&recorder);
        currency.AddCurrencyRechargeRemovedListener(&recorder);
        currency.AddInfiniteCurrencyListener(&recorder);
        currency.AddInfiniteCurrencyRemovedListener(&recorder);
    }

    SystemsFrame frame;
    TimerRecorder recorder;
};

TEST_F(CurrencyRechargeTest, ACurrencyLoadedBelowItsMaximumRechargesFromTheStart) {
    MetaEntity& meat = Rechargeable(MEAT, 2, 5, 60);
    Start();
    // No frame has run yet: initialisation alone has to find the low balance and start the
    // recharge at 0.
    ASSERT_TRUE(meat.hasCurrencyRecharge());
    EXPECT_EQ(meat.currencyRecharge().current, 0);
    EXPECT_EQ(meat.currencyRecharge().duration, 60);
}

TEST_F(CurrencyRechargeTest, OfflineTimeIsSettledInTheNextFrame) {
    struct Case {
        float offline;
        double owned;
        bool recharging;
        float current;
    };
    // With 60 seconds per unit, 150 gives two units and leaves 30, so 2 becomes 4. 1000 would give
    // sixteen, but the maximum of 5 admits three, and a full currency keeps no recharge. 59 falls
    // short of one unit and is kept as progress.
    const Case cases[] = {{150, 4, true, 30}, {1000, 5, false, 0}, {59, 2, true, 59}};
    std::vector<MetaEntity*> currencies;
    for (const Case& c : cases) {
        // The offline time is added to the id so that the three currencies don't share one.
        currencies.push_back(&Rechargeable(MEAT + std::to_string(c.offline), 2, 5, 60));
    }
    Start();
    for (std::size_t i = 0; i < currencies.size(); ++i) {
        // Writing through the reference signals no change, unlike a Replace call, so the recharge
        // system must find the extra time on its own.
        currencies[i]->currencyRecharge().current += cases[i].offline; // in place, as at start-up
    }
    // A frame of length zero adds no time, so the results come from the offline seconds alone.
    frame.Frame(0.0f);

    for (std::size_t i = 0; i < currencies.size(); ++i) {
        const Case& c = cases[i];
        EXPECT_EQ(currencies[i]->currency().amount, c.owned) << c.offline;
        ASSERT_EQ(currencies[i]->hasCurrencyRecharge(), c.recharging) << c.offline;
        if (c.recharging) {
            EXPECT_FLOAT_EQ(currencies[i]->currencyRecharge().current, c.current) << c.offline;
        }
    }
}

TEST_F(CurrencyRechargeTest, StartsWhenSpentBelowTheMaximumAndStopsWhenFull) {
    MetaEntity& meat = Rechargeable(MEAT, 7, 5, 60); // above the maximum after a reward
    Start();
    frame.Frame(1.0f);
    EXPECT_FALSE(meat.hasCurrencyRecharge());

    // 7 - 3 = 4, the first balance below the maximum of 5.
    CurrencyExtensions::SpendCurrency(meta(), MEAT, 3);
    frame.Frame(1.0f); // the start system sees the change in this frame, before the recharge runs
    ASSERT_TRUE(meat.hasCurrencyRecharge());
    // 1 and not 0: the recharge already counted the frame in which it was started.
    EXPECT_FLOAT_EQ(meat.currencyRecharge().current, 1.0f);

    // 4 + 1 = 5 fills the currency from outside, and the recharge must go although its 60 seconds
    // are far from over.
    CurrencyExtensions::AddCurrency(meta(), MEAT, 1);
    frame.Frame(1.0f);
    EXPECT_FALSE(meat.hasCurrencyRecharge());
    EXPECT_EQ(meat.currency().amount, 5);
}

TEST_F(CurrencyRechargeTest, ExtraLimitsRaiseTheMaximum) {
    MetaEntity& meat = Rechargeable(MEAT, 5, 5, 60);
    // The limit is the sum of three parts: 5 from the recharge configuration, 3 from this entry,
    // which the flag on the Meta entity goes with, and 2 from the extra recharge, 10 in all.
    ContextsExtensions::GetEntityWithUniqueId(config(), MEAT)->AddExtraRechargeLimitConfig(3);
    meat.isExtraRechargeLimit(true);
    meat.AddExtraEnergyRecharge(2);
    Start();
    // The 5 owned already equal the base maximum, so a recharge can exist only because the limit
    // was raised.
    ASSERT_TRUE(meat.hasCurrencyRecharge());

    // Enough time for more than 1600 units, so the result shows the cap: 5 are added and the rest
    // is dropped.
    meat.currencyRecharge().current += 100000;
    frame.Frame(0.0f);
    EXPECT_EQ(meat.currency().amount, 10);
    EXPECT_FALSE(meat.hasCurrencyRecharge());
}

TEST_F(CurrencyRechargeTest, RechargeAnnouncesItselfOnWholeSecondsOnly) {
    MetaEntity& meat = Rechargeable(MEAT, 2, 5, 60);
    Listen(meat);
    Start();
    frame.Frame(0.0f);
    recorder.recharges.clear(); // the start's own announcement

    // 9.98 + 0.03 = 10.01 passes the whole second 10 and is announced. Another 0.49 gives 10.50,
    // still within the same second, so nothing is added.
    meat.currencyRecharge().current = 9.98f;
    frame.Frame(0.03f);
    EXPECT_THAT(recorder.recharges, ElementsAre(testing::FloatEq(10.01f)));
    frame.Frame(0.49f);
    EXPECT_EQ(recorder.recharges.size(), 1u);
}

TEST_F(CurrencyRechargeTest, ANonPositiveDurationMeansNoRechargeWithOneWarning) {
    // Set up before Start so that a warning given during initialisation is counted as well.
    Engine::LogCapture log;
    MetaEntity& meat = Rechargeable(MEAT, 2, 5, 0);
    Start();
    // Each spend changes the balance, which makes the start system look at the currency again, yet
    // the warning must come once. The balance ends at 2 - 3 = -1.
    for (int i = 0; i < 3; ++i) {
        CurrencyExtensions::SpendCurrency(meta(), MEAT, 1);
        frame.Frame(1.0f);
    }
    EXPECT_FALSE(meat.hasCurrencyRecharge());
    EXPECT_EQ(meat.currency().amount, -1);
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 1u);
    EXPECT_TRUE(log.Contains("meat"));
}

TEST_F(CurrencyRechargeTest, ASavedRechargeWithoutDurationIsRemovedInsteadOfDividedBy) {
    Engine::LogCapture log;
    MetaEntity& meat = Rechargeable(MEAT, 2, 5, 60);
    Start();
    // The recharge component carries its own duration, and this 0 counts even though the
    // configuration says 60. No unit may be granted on removal, so the balance stays at 2.
    meat.ReplaceCurrencyRecharge(3, 0); // as restored from a damaged save
    frame.Frame(1.0f);
    EXPECT_FALSE(meat.hasCurrencyRecharge());
    EXPECT_EQ(meat.currency().amount, 2);
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 1u);
}

TEST_F(CurrencyRechargeTest, InfiniteTimeCountsDownAnnouncingWholeSecondsAndEnds) {
    // Owned without a configuration entry, which infinite time doesn't need.
    MetaEntity& meat = Own(MEAT, 0);
    Listen(meat);
    Start();
    CurrencyExtensions::AddInfiniteCurrency(meta(), MEAT, 2.5f);
    frame.Frame(0.0f);
    recorder.infinite.clear(); // the start's own announcement

    // The time runs 2.0, 1.5, 1.0, 0.5. It is announced when its whole part changes: 2.5 to 2.0
    // stays in second 2 and is silent, 1.5 enters second 1, 1.0 is silent, 0.5 enters second 0.
    // Halves are exact in binary, so the values can be compared without tolerance.
    for (int i = 0; i < 4; ++i) {
        frame.Frame(0.5f);
    }
    EXPECT_THAT(recorder.infinite, ElementsAre(1.5, 0.5));
    EXPECT_TRUE(meat.hasInfiniteCurrency());
    EXPECT_EQ(recorder.infiniteRemoved, 0);

    frame.Frame(0.5f); // reaches 0
    EXPECT_FALSE(meat.hasInfiniteCurrency());
    EXPECT_EQ(recorder.infiniteRemoved, 1);
    // With the component gone, spending takes the amount again and returns true, although the
    // balance of 0 doesn't cover it.
    EXPECT_TRUE(CurrencyExtensions::SpendCurrency(meta(), MEAT, 1));
}

} // namespace

namespace {

TEST_F(CurrencyRechargeTest, TimersNeedATimeService) {
    GameplayServices::SetTime(nullptr);
    // Built without an explicit time, a timer system takes it from the services and refuses to be
    // constructed when none is set.
    EXPECT_THROW(CurrencyRechargeSystem{contexts}, std::logic_error);
    GameplayServices::SetTime(&frame.time);
    EXPECT_NO_THROW(InfiniteCurrencyTimerSystem{contexts});
    // The time belongs to this test's frame member, and the fixture's destructor resets only the
    // analytics handler, so the pointer is withdrawn here.
    GameplayServices::SetTime(nullptr);
}

} // namespace
