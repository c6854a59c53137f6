/*
 * Order generation is tested by calling the generator directly, and collection by running the
 * quest systems and their cleanup frame by frame. Generation goes from the currencies of the
 * unlocked units to weighted candidates, then to requirements and the rewards computed from them.
 * Collection starts with a CollectQuest component on a quest; the next pass checks it, moves the
 * balances and ends the quest or leaves it open.
 */
#include <vector>

#include "gameplay/currency/CurrencyExtensions.h"
#include "tests/gameplay/order/OrderFixture.h"

using namespace DataModel;

namespace {

class OrderGenerationTest : public OrderFixture {
protected:
    CreateCurrencyQuestSystem generator{contexts()};
};

TEST_F(OrderGenerationTest, CandidatesPreferTheCurrenciesTheOpenOrdersAskForLeast) {
    // meat is asked twice, gold once, gem never: m = 2.
    Order({{"meat", 1}, {"gold", 1}});
    Order({{"meat", 1}});
    struct Case {
        int kinds;
        std::vector<std::pair<std::string, float>> candidates;
    };
    // A candidate's weight is m less the times it is asked for, plus 1: gem 2 - 0 + 1 = 3, gold 2
    // - 1 + 1 = 2, meat 2 - 2 + 1 = 1. The number of kinds cuts the list after the least asked
    // ones, so one kind leaves gem alone.
    for (const Case& c : {Case{1, {{"gem", 3.0f}}}, Case{2, {{"gem", 3.0f}, {"gold", 2.0f}}},
                          Case{3, {{"gem", 3.0f}, {"gold", 2.0f}, {"meat", 1.0f}}}}) {
        // Each call fills the buffers anew; candidates left from the round before would break the
        // comparison.
        generator.FillPossibleBoardObjectsBuffers(c.kinds);
        const std::vector<std::pair<std::string, float>> got(generator.Candidates().begin(),
                                                             generator.Candidates().end());
        EXPECT_EQ(got, c.candidates) << "k = " << c.kinds;
    }
}

TEST_F(OrderGenerationTest, KindsProducingOneCurrencyMakeOneCandidateAndKCapsAtTheCandidates) {
    ASSERT_TRUE(ConfigManager::LoadJsonData(
        R"({"trapper": {"UnitConfig": {"dropWeight": 1, "producedCurrencyId": "meat"}}})"));
    // Unlock a second meat producer by giving the fourth row its kind.
    contexts().config().playerLevelConfig()->levels.push_back(
        contexts().config().playerLevelConfig()->levels.back());
    contexts().config().playerLevelConfig()->levels.back().unitId = "trapper";
    // The new row counts only once the player's level reaches it, so the level has to rise along
    // with the config.
    meta().ReplacePlayerLevel(4);
    generator.FillPossibleBoardObjectsBuffers(5);
    // Four unlocked units, but hunter and trapper both produce meat, which leaves meat, gold and
    // gem.
    EXPECT_EQ(generator.Candidates().size(), 3u);

    const Amounts requirements = generator.FillRequirements(5);
    EXPECT_EQ(requirements.size(), 3u) << "as many requirements as there are candidates";
    for (const auto& [currency, amount] : requirements) {
        // Amounts are whole numbers, and both ends of the range from 5 to 10 are allowed.
        EXPECT_TRUE(amount >= 5.0 && amount <= 10.0 && amount == static_cast<int>(amount))
            << currency << " " << amount;
    }
}

TEST_F(OrderGenerationTest, RewardsPayGoldAndXpPerUnitOfEachRequirement) {
    // Gold is 10 * 3 + 2 * 20 = 70 and xp is 10 * 1 + 2 * 5 = 20, from the rewards in the
    // fixture's config.
    const Amounts reward = generator.GetOrderRewards({{"meat", 10}, {"gem", 2}});
    using Entries = std::vector<std::pair<std::string, double>>;
    EXPECT_EQ(Entries(reward.begin(), reward.end()), (Entries{{"gold", 70.0}, {"xp", 20.0}}));
    const Amounts unpaid = generator.GetOrderRewards({{"gold", 10}});
    // A currency without a reward config adds nothing, but both entries must still be present:
    // at() throws on a missing key.
    EXPECT_EQ(unpaid.at("gold"), 0.0) << "gold has no order reward of its own";
    EXPECT_EQ(unpaid.at("xp"), 0.0);
}

TEST_F(OrderGenerationTest, ARequestBecomesAnOpenOrderAndStaysBlankWithoutUnlockedKinds) {
    QuestEntity* request = quests().CreateEntity();
    ASSERT_TRUE(generator.GenerateOrder(*request));
    EXPECT_TRUE(request->isOrder());
    EXPECT_TRUE(request->isActiveTownQuest());
    EXPECT_EQ(request->uniqueId().id.size(), 36u);
    EXPECT_EQ(request->questInfo().type, "CurrencyQuest");
    EXPECT_EQ(request->questInfo().name, "Collect");
    EXPECT_EQ(request->questInfo().reward.begin()->first, "gold");

    // At level 1 only the first row counts, and without a unit id it unlocks nothing. The
    // generator then has no currency to ask for, returns false and adds no requirements to the
    // request.
    contexts().config().playerLevelConfig()->levels[0].unitId.clear();
    meta().ReplacePlayerLevel(1);
    QuestEntity* blank = quests().CreateEntity();
    EXPECT_FALSE(generator.GenerateOrder(*blank));
    EXPECT_FALSE(blank->hasCurrencyQuest());
}

class OrderCollectionTest : public OrderFixture {
protected:
    OrderCollectionTest() {
        // The cleanup is added last so that a quest collected in a pass is ended in that same
        // pass, after the quest systems have dealt with it.
        systems.Add<QuestSystems>(contexts());
        systems.Add<QuestCleanupSystems>(contexts());
        systems.Initialize();
    }
    double Amount(const std::string& id) { return CurrencyExtensions::GetCurrency(meta(), id); }
    std::size_t Open() { return quests().GetGroup(QuestMatcher::CurrencyQuest()).Count(); }
};

TEST_F(OrderCollectionTest, AnOrderCollectedWithoutItsRequirementsSpendsAndPaysNothing) {
    QuestEntity& order = Order({{"meat", 10}, {"gem", 2}});
    order.AddQuestInfo("CurrencyQuest", "Collect", {{"gold", 70}, {"xp", 20}});
    CurrencyExtensions::SetCurrency(meta(), "meat", 10.0);
    // One gem short of the two required, while the meat is enough. The refusal must leave the meat
    // untouched too, so the balances have to be checked together before the first one is spent.
    CurrencyExtensions::SetCurrency(meta(), "gem", 1.0);
    systems.Frame(0.0f);
    EXPECT_FALSE(order.isQuestCompleted());
    // The request is made although the order is not completed, to show that the collecting step
    // checks the balances itself.
    order.AddCollectQuest({0, 0});
    systems.Frame(0.0f);
    EXPECT_TRUE(order.IsEnabled()) << "the order stays open";
    EXPECT_EQ(Amount("meat"), 10.0);
    EXPECT_EQ(Amount("gem"), 1.0);
    EXPECT_EQ(Amount("gold"), 0.0);
    EXPECT_EQ(analytics.Count("order_complete"), 0);

    CurrencyExtensions::SetCurrency(meta(), "gem", 2.0);
    systems.Frame(0.0f);
    EXPECT_TRUE(order.isQuestCompleted());
    // Both balances now cover the order, so this request spends 10 meat and 2 gem and pays the 70
    // gold and 20 xp set above.
    order.AddCollectQuest({0, 0});
    systems.Frame(0.0f);
    EXPECT_EQ(Amount("meat"), 0.0);
    EXPECT_EQ(Amount("gem"), 0.0);
    EXPECT_EQ(Amount("gold"), 70.0);
    EXPECT_EQ(Amount("xp"), 20.0);
    EXPECT_EQ(Open(), 4u) << "the open orders are topped up to four in the same pass";
}

TEST_F(OrderCollectionTest, AChainOpensItsNextQuestAndItsLastEndsTheCategory) {
    // Makes one quest of category 2 at the given place in the chain. Only place 0 starts active,
    // so the second can become active only through the collection of the first.
    const auto chained = [this](int index) -> QuestEntity& {
        QuestEntity* quest = quests().CreateEntity();
        quest->AddQuest({});
        quest->AddQuestChain(2, index);
        quest->isActiveTownQuest(index == 0);
        return *quest;
    };
    QuestEntity& first = chained(0);
    QuestEntity& second = chained(1);
    // The same place in a different category, to show that the end of one chain does not reach
    // into another.
    QuestEntity& other = *quests().CreateEntity();
    other.AddQuest({});
    other.AddQuestChain(3, 0);

    first.AddCollectQuest({0, 0});
    systems.Frame(0.0f);
    EXPECT_FALSE(first.IsEnabled()) << "ended by the cleanup of the pass";
    EXPECT_TRUE(second.isActiveTownQuest());

    second.AddCollectQuest({0, 0});
    systems.Frame(0.0f);
    EXPECT_FALSE(second.IsEnabled());
    EXPECT_TRUE(other.IsEnabled()) << "another category stays";
    // Each of the two collected quests is reported once, whether it opened a next one or ended its
    // category.
    EXPECT_EQ(analytics.Count("order_complete"), 2);
}

} // namespace
