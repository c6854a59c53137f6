#include <any>
#include <string>

#include "data_model/generated/Meta/MetaEventSystems.h"
#include "data_model/generated/Quest/QuestEventSystems.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/EventData.h"
#include "engine/ui/ExecuteEvents.h"
#include "gameplay/currency/CurrencyExtensions.h"
#include "gameplay/order/OrderRequirementViewModel.h"
#include "gameplay/order/QuestViewModel.h"
#include "tests/gameplay/order/OrderFixture.h"

using namespace DataModel;

namespace {

class OrderViewModelTest : public OrderFixture {
protected:
    // Quest logic is registered first, then the event systems that tell listeners about changes,
    // then the cleanup. Initialize comes after the last Add so that it covers the whole group.
    OrderViewModelTest() {
        Engine::SceneManager::Instance().Reset();
        systems.Add<QuestSystems>(contexts());
        systems.Add<MetaEventSystems>(contexts());
        systems.Add<QuestEventSystems>(contexts());
        systems.Add<QuestCleanupSystems>(contexts());
        systems.Initialize();
        card = Engine::SceneObject::Create("Card");
    }
    ~OrderViewModelTest() override { Engine::SceneManager::Instance().Reset(); }

    // Each call adds another component to the card, so a test calls it once and keeps the
    // reference.
    template <class T>
    T& Model() {
        T& model = card->AddComponent<T>();
        return model;
    }

    Engine::SceneObject* card = nullptr;
};

// Writes amounts as the screens would, so a test sees which text the view model asked for.
class TaggedFormat final : public ITextFormat {
public:
    // The cast drops any fraction, so 3.0 gives "n3" and 3.9 would too. The prefix sets this text
    // apart from the plain number written when no format is set.
    std::string FormatNumber(double value) const override {
        return "n" + std::to_string(static_cast<int>(value));
    }
    std::string FormatCurrency(const std::string& currencyId, double amount) const override {
        return currencyId + ":" + std::to_string(static_cast<int>(amount));
    }
};

TEST_F(OrderViewModelTest, AmountsAreWrittenByTheScreensTextFormatWhenOneIsSet) {
    const TaggedFormat format;
    // The service is given the address of a local object, so the pointer has to be cleared before
    // this test returns. The checks in between are EXPECTs, which carry on after a failure and so
    // still reach that last line.
    GameplayServices::SetTextFormat(&format);
    QuestEntity& order = Order({{"meat", 3}});
    order.AddQuestInfo("CurrencyQuest", "Collect", {{"gold", 9}, {"xp", 3}});
    QuestViewModel& model = Model<QuestViewModel>();
    model.Initialize(std::any(&order));
    // The quest pays gold and xp, but the reward text holds only the gold: 9 gold gives "gold:9".
    EXPECT_EQ(model.Reward(), "gold:9");
    OrderRequirementViewModel& row = card->AddComponent<OrderRequirementViewModel>();
    row.Initialize(std::any(model.Requirements()[0]));
    EXPECT_EQ(row.RequiredAmountFormatted(), "n3");
    GameplayServices::SetTextFormat(nullptr);
}

TEST_F(OrderViewModelTest, TheCustomerOfAnOrderIsTheSameEveryTimeAndTheSourceIsLeftAsItWas) {
    // Taken before the first call, so the comparison shows that picking a customer does not
    // disturb the random sequence other code draws from.
    const Engine::Random::State before = Engine::Random::GetState();
    const int first = QuestViewModel::CustomerFor("2f1c0e6a-0000-4000-8000-000000000001");
    EXPECT_EQ(Engine::Random::GetState(), before);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(QuestViewModel::CustomerFor("2f1c0e6a-0000-4000-8000-000000000001"), first);
    }
    // Other ids, however short, must still land in the range 1 to 9, both ends included.
    for (const char* id : {"a", "b", "c", "d", "e"}) {
        const int number = QuestViewModel::CustomerFor(id);
        EXPECT_TRUE(number >= 1 && number <= 9) << id;
    }
}

TEST_F(OrderViewModelTest, ACardListsItsRequirementsAndCollectsACompletedOrderOnce) {
    // Three requirements go in but two rows come out: gem needs 0 and is dropped, so gold moves up
    // to index 1.
    QuestEntity& order = Order({{"meat", 3}, {"gem", 0}, {"gold", 2}});
    order.AddQuestInfo("CurrencyQuest", "Collect", {{"gold", 9}, {"xp", 3}});
    QuestViewModel& model = Model<QuestViewModel>();
    model.Initialize(std::any(&order));
    EXPECT_EQ(model.Name(), "Collect");
    EXPECT_EQ(model.Reward(), "9");
    EXPECT_EQ(model.Category(), -1);
    ASSERT_EQ(model.Requirements().size(), 2u) << "a requirement of 0 has no row";
    EXPECT_EQ(model.Requirements()[1].second, "gold");

    // Nothing is owned yet, so this request must leave the order alone even after a full frame has
    // handled it.
    model.Collect();
    systems.Frame(0.0f);
    EXPECT_TRUE(order.IsEnabled()) << "an incomplete order is not collected";

    OrderRequirementViewModel& row = card->AddComponent<OrderRequirementViewModel>();
    row.Initialize(std::any(model.Requirements()[0]));
    EXPECT_EQ(row.ObjectId(), "meat");
    EXPECT_EQ(row.RequiredAmount(), 3.0);
    EXPECT_FALSE(row.CanComplete());
    // Meat has 5 of the 3 needed and gold exactly 2 of 2, so owning the exact amount is enough to
    // complete the order.
    CurrencyExtensions::SetCurrency(meta(), "meat", 5.0);
    CurrencyExtensions::SetCurrency(meta(), "gold", 2.0);
    systems.Frame(0.0f);
    EXPECT_TRUE(row.CanComplete()) << "the row follows the currency";
    EXPECT_EQ(row.CurrentAmountFormatted(), "5");
    EXPECT_TRUE(model.IsCompleted());

    // Both requests arrive before the frame that handles them. They must count as one: a single
    // analytics event, and 5 - 3 = 2 meat left.
    model.Collect();
    model.Collect();
    systems.Frame(0.0f);
    EXPECT_FALSE(order.IsEnabled());
    EXPECT_EQ(analytics.Count("order_complete"), 1);
    EXPECT_EQ(CurrencyExtensions::GetCurrency(meta(), "meat"), 2.0);
}

TEST_F(OrderViewModelTest, AFingerSlidingOntoACompletedCardCollectsItOnce) {
    QuestEntity& order = Order({{"meat", 3}});
    order.AddQuestInfo("CurrencyQuest", "Collect", {{"gold", 9}, {"xp", 3}});
    card->AddComponent<QuestViewModel>().Initialize(std::any(&order));
    // What the input module does when a finger moves onto the card.
    const auto enter = [this] {
        // Execute returns true when the card has a handler for the event, so this also checks that
        // the view model takes pointer-enter events.
        Engine::Ui::PointerEventData data;
        EXPECT_TRUE(Engine::Ui::ExecuteEvents::Execute(
            card, data, &Engine::Ui::IPointerEnterHandler::OnPointerEnter));
    };

    enter();
    systems.Frame(0.0f);
    EXPECT_TRUE(order.IsEnabled()) << "an incomplete order stays";

    // Collecting takes 3 of the 4 meat and leaves 1. The frame that follows lets the card learn
    // that the order is complete before the finger enters.
    CurrencyExtensions::SetCurrency(meta(), "meat", 4.0);
    systems.Frame(0.0f);
    enter();
    enter();
    systems.Frame(0.0f);
    EXPECT_FALSE(order.IsEnabled());
    EXPECT_EQ(analytics.Count("order_complete"), 1);
    EXPECT_EQ(CurrencyExtensions::GetCurrency(meta(), "meat"), 1.0) << "spent once";
}

} // namespace
