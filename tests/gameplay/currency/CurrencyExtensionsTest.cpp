// Reading and changing currency amounts, their reports, infinite time, the console commands and
// the completion of currency ids.

#include <cstdint>
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "data_model/generated/Meta/MetaCleanupSystems.h"
#include "gameplay/constants/Constants.h"
#include "gameplay/currency/CurrencyExtensions.h"
#include "tests/gameplay/currency/CurrencyFixture.h"

using namespace DataModel;

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using Event = RecordingAnalyticsHandler::Event;

const std::string GOLD = Constants::Currency::GOLD;
const std::string MEAT = Constants::Currency::MEAT;

class CurrencyExtensionsTest : public CurrencyFixture {};

TEST_F(CurrencyExtensionsTest, SpendingMoreThanOwnedGoesBelowZeroWhenNotTestedFirst) {
    Own(GOLD, 20);
    // The price may equal the balance: 20 owned covers a price of 20, but not one of 30.
    EXPECT_FALSE(CurrencyExtensions::CanAfford(meta(), GOLD, 30));
    EXPECT_TRUE(CurrencyExtensions::CanAfford(meta(), GOLD, 20));

    // SpendCurrency doesn't test the balance itself. It takes the amount and returns true, so 20 -
    // 30 leaves -10. A caller that must stay at or above zero has to ask CanAfford first.
    EXPECT_TRUE(CurrencyExtensions::SpendCurrency(meta(), GOLD, 30));
    EXPECT_EQ(CurrencyExtensions::GetCurrency(meta(), GOLD), -10);
    EXPECT_THAT(analytics.events, IsEmpty()); // no event data, no report
}

TEST_F(CurrencyExtensionsTest, InfiniteTimeMakesEverythingAffordableAndSpendingFree) {
    Own(MEAT, 3);
    // A second grant is added to the time still left instead of replacing it: 60 + 30 = 90.
    CurrencyExtensions::AddInfiniteCurrency(meta(), MEAT, 60);
    CurrencyExtensions::AddInfiniteCurrency(meta(), MEAT, 30);

    EXPECT_TRUE(CurrencyExtensions::CanAfford(meta(), MEAT, 1e9));
    // False here means that nothing was taken, not that the purchase failed. The balance stays at
    // 3, and no report is made even though event data is passed.
    EXPECT_FALSE(CurrencyExtensions::SpendCurrency(meta(), MEAT, 1e9, CurrencyEventData("x", "y")));
    EXPECT_EQ(Amount(MEAT), 3);
    EXPECT_THAT(analytics.events, IsEmpty());
    EXPECT_EQ(
        ContextsExtensions::GetEntityWithUniqueId(meta(), MEAT)->infiniteCurrency().remainingTime,
        90);
}

TEST_F(CurrencyExtensionsTest, AddLeavesAnEventEntityForOneFrameAndReportsOnlyWithData) {
    Own(GOLD, 20);
    // The fraction is dropped in the report only: 2.9 is reported as 2, while the balance becomes
    // 20 + 2.9 + 1 = 23.9.
    CurrencyExtensions::AddCurrency(meta(), GOLD, 2.9, CurrencyEventData("shop", GOLD));
    CurrencyExtensions::AddCurrency(meta(), GOLD, 1);

    EXPECT_DOUBLE_EQ(Amount(GOLD), 23.9);
    EXPECT_THAT(analytics.events, ElementsAre(Event{"econ_earn", GOLD, "shop", 2, GOLD}));
    // Both additions leave an entity, the one without event data too, so the entity doesn't depend
    // on the report.
    const auto added = meta().GetGroup(MetaMatcher::CurrencyAdded()).GetEntities();
    ASSERT_EQ(added.size(), 2u);
    EXPECT_EQ(added[0]->currencyAdded().currencyId, GOLD);
    EXPECT_DOUBLE_EQ(added[0]->currencyAdded().amount, 2.9);

    // No system group runs in this test, so the cleanup pass that ends the entities' one frame is
    // called by hand.
    MetaCleanupSystems cleanup(contexts);
    cleanup.Cleanup();
    EXPECT_EQ(meta().GetGroup(MetaMatcher::CurrencyAdded()).Count(), 0u);
}

TEST_F(CurrencyExtensionsTest, ReportedAmountsAreTruncatedTowardZeroWithinThirtyTwoBits) {
    struct Case {
        double amount;
        std::int32_t reported;
    };
    // -2.9 gives -2, where rounding down would give -3. In C++ the conversion of a double outside
    // the integer's range, or of NaN, is undefined, so the last three rows expect the nearest
    // limit, or 0 for NaN, instead of a bare cast.
    const Case cases[] = {{2.9, 2},
                          {-2.9, -2},
                          {0.5, 0},
                          {1e12, std::numeric_limits<std::int32_t>::max()},
                          {-1e12, std::numeric_limits<std::int32_t>::min()},
                          {std::numeric_limits<double>::quiet_NaN(), 0}};
    Own(GOLD, 0);
    // The balance runs on from case to case, and after the NaN row it is no longer a number. Only
    // the reports are compared here.
    for (const Case& c : cases) {
        analytics.events.clear();
        CurrencyExtensions::AddCurrency(meta(), GOLD, c.amount, CurrencyEventData("t", "i"));
        // An amount that truncates to 0 is still reported, so each case expects exactly one event,
        // and clearing the list first puts it at index 0.
        ASSERT_EQ(analytics.events.size(), 1u);
        EXPECT_EQ(analytics.events[0].amount, c.reported) << c.amount;
    }
}

TEST_F(CurrencyExtensionsTest, SetReplacesTheAmountWithoutEventEntityOrReport) {
    Own(GOLD, 20);
    CurrencyExtensions::SetCurrency(meta(), GOLD, 7);
    EXPECT_EQ(Amount(GOLD), 7);
    EXPECT_EQ(meta().GetGroup(MetaMatcher::CurrencyAdded()).Count(), 0u);
    EXPECT_THAT(analytics.events, IsEmpty());
}

TEST_F(CurrencyExtensionsTest, AnIdWithoutCurrencyEntityIsAnErrorNamingTheId) {
    Own(GOLD, 20);
    meta().CreateEntity()->AddUniqueId("banner"); // an entity with the id but no Currency
    // The last entry is the console form, which takes no context and finds the currency in the
    // shared contexts. In this fixture those are the ones behind meta(), so it must fail in the
    // same way.
    const std::vector<std::function<void(const std::string&)>> helpers = {
        [&](const std::string& id) { CurrencyExtensions::GetCurrency(meta(), id); },
        [&](const std::string& id) { CurrencyExtensions::AddCurrency(meta(), id, 1); },
        [&](const std::string& id) { CurrencyExtensions::SpendCurrency(meta(), id, 1); },
        [&](const std::string& id) { CurrencyExtensions::SetCurrency(meta(), id, 1); },
        [&](const std::string& id) { CurrencyExtensions::CanAfford(meta(), id, 1); },
        [&](const std::string& id) { CurrencyExtensions::AddInfiniteCurrency(meta(), id, 1); },
        [&](const std::string& id) { CurrencyExtensions::AddCurrency(id, 1); },
    };
    // The two ids fail for different reasons: "diamond" has no entity at all, "banner" has one
    // that lacks the Currency component. Both must end in the same kind of error.
    for (const std::string id : {"diamond", "banner"}) {
        for (const auto& helper : helpers) {
            // Caught by hand because the message is examined as well: it has to hold the id in
            // quotes. An exception of another type leaves the test body and fails the test.
            try {
                helper(id);
                ADD_FAILURE() << "no error for " << id;
            } catch (const std::invalid_argument& error) {
                EXPECT_THAT(error.what(), HasSubstr("\"" + id + "\""));
            }
        }
    }
    // After fourteen failed calls, seven helpers for each of two ids, neither the other currency
    // nor the group of added amounts may have changed.
    EXPECT_EQ(Amount(GOLD), 20);
    EXPECT_EQ(meta().GetGroup(MetaMatcher::CurrencyAdded()).Count(), 0u);
}

TEST_F(CurrencyExtensionsTest, ReportsAreSkippedWhileNoAnalyticsHandlerIsSet) {
    Own(GOLD, 0);
    // Takes out the handler that the fixture installed. The amount must still change, since only
    // the report depends on a handler.
    GameplayServices::SetAnalyticsHandler(nullptr);
    CurrencyExtensions::AddCurrency(meta(), GOLD, 5, CurrencyEventData("shop", GOLD));
    EXPECT_EQ(Amount(GOLD), 5);
    EXPECT_THAT(analytics.events, IsEmpty());
}

TEST_F(CurrencyExtensionsTest, ConsoleCommandsChangeTheSharedCurrenciesAndReportAsConsole) {
    Own(GOLD, 20);
    Own(MEAT, 0);
    // These forms take no context and no event data; they work on the shared contexts and supply
    // the data themselves. The balance goes 20 - 5 + 2 = 17.
    CurrencyExtensions::RemoveCurrency(GOLD, 5);
    CurrencyExtensions::AddCurrency(GOLD, 2);
    CurrencyExtensions::AddInfiniteTimer(MEAT, 45);

    EXPECT_EQ(Amount(GOLD), 17);
    // Spending carries the source "console_add" too, and the currency's own id stands as the item.
    EXPECT_THAT(analytics.events, ElementsAre(Event{"econ_spend", GOLD, "console_add", 5, GOLD},
                                              Event{"econ_earn", GOLD, "console_add", 2, GOLD}));
    EXPECT_EQ(
        ContextsExtensions::GetEntityWithUniqueId(meta(), MEAT)->infiniteCurrency().remainingTime,
        45);
}

TEST_F(CurrencyExtensionsTest, CompletionListsConfiguredIdsContainingTheTextCaseSensitively) {
    for (const char* id :
         {Constants::Currency::XP, Constants::Currency::GOLD, Constants::Currency::NORMAL_SCROLL,
          Constants::Currency::BLUE_SCROLL, Constants::Currency::PURPLE_SCROLL,
          Constants::Currency::GOLDEN_SCROLL}) {
        // Only configuration entries are made, no Meta entities, so completion has to offer ids
        // the player doesn't own.
        Configure(id);
    }
    // The id contains "scroll", so only the lack of a currency configuration keeps it out of the
    // result.
    config().CreateEntity()->AddUniqueId("scroll_shop"); // not a currency

    // Matches come in the order in which the entries were configured, not alphabetically. The text
    // may sit anywhere in the id: at the end here, at the start for "gold" below.
    EXPECT_THAT(CurrencyExtensions::CurrencyIdAutoComplete("scroll"),
                ElementsAre("normal_scroll", "blue_scroll", "purple_scroll", "golden_scroll"));
    EXPECT_THAT(CurrencyExtensions::CurrencyIdAutoComplete("Gold"), IsEmpty());
    EXPECT_THAT(CurrencyExtensions::CurrencyIdAutoComplete("gold"),
                ElementsAre("gold", "golden_scroll"));
}

} // namespace
