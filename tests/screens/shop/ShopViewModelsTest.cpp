// The shop's view models on their own, over a small configuration and the real timed-offer
// systems run frame by frame: the order and modes of the list, the offer cards' countdown, and
// product elements without a product.

#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "data_model/generated/Contexts.h"
#include "data_model/generated/ContextsExtensions.h"
#include "data_model/generated/Meta/MetaCleanupSystems.h"
#include "data_model/generated/Meta/MetaEventSystems.h"
#include "engine/core/LogCapture.h"
#include "gameplay/config/ConfigManager.h"
#include "gameplay/timed_offer/CreateTimedOfferSystem.h"
#include "gameplay/timed_offer/TimedOfferTimeSystem.h"
#include "screens/shop/IAPViewModel.h"
#include "screens/shop/ShopViewModel.h"
#include "screens/shop/TimedOfferViewModel.h"
#include "tests/engine/render/RenderTestSupport.h"
#include "tests/gameplay/support/SystemsFrame.h"

using namespace DataModel;

namespace {

// Products A (position 2, compact) and B (position 1, full list only), the offer C (position 1,
// compact), a product kept out of the shop and an offer that never runs.
constexpr const char* SHOP_DATA = R"({
  "prod_b": {"ShopProductConfig": {"showInShop": true, "showInCompactMode": false,
                                   "positionInShop": 1}, "Info": {"name": "B"}},
  "offer_c": {"ShopProductConfig": {"showInShop": true, "showInCompactMode": true,
                                    "positionInShop": 1},
              "TimedOfferConfig": {"duration": 3}, "Info": {"name": "C"}},
  "prod_a": {"ShopProductConfig": {"showInShop": true, "showInCompactMode": true,
                                   "positionInShop": 2}, "Info": {"name": "A"}},
  "hidden": {"ShopProductConfig": {"showInShop": false, "showInCompactMode": true,
                                   "positionInShop": 0}},
  "offer_idle": {"ShopProductConfig": {"showInShop": true, "showInCompactMode": true,
                                       "positionInShop": 0},
                 "TimedOfferConfig": {"duration": 10}, "Info": {"name": "Idle"}}
})";

using Ids = std::vector<std::string>;

// Runs the view models without a game: each test gets new contexts with the small configuration
// above, and time passes just when a test calls Seconds or a frame. Offers do not start by
// themselves; StartOffer does that.
class ShopViewModelsTest : public RenderTest::HeadlessScreenFixture<100, 100> {
protected:
    void SetUp() override {
        HeadlessScreenFixture::SetUp();
        // New contexts come before the data and the systems: the systems take a reference to them,
        // so exchanging the contexts later would leave them working on the old ones.
        Contexts::sharedInstance(std::make_unique<Contexts>());
        ASSERT_TRUE(ConfigManager::LoadJsonData(SHOP_DATA));
        frame = std::make_unique<SystemsFrame>();
        // Added in working order: offers are created, then counted down, then the listeners hear
        // of the changes, and the cleanup comes last.
        frame->Add<CreateTimedOfferSystem>(contexts());
        frame->Add<TimedOfferTimeSystem>(contexts(), frame->time);
        frame->Add<MetaEventSystems>(contexts());
        frame->Add<MetaCleanupSystems>(contexts());
        frame->Initialize();
    }
    void TearDown() override {
        HeadlessScreenFixture::TearDown(); // the view models go before their entities
        frame.reset();
    }

    static Contexts& contexts() { return Contexts::sharedInstance(); }
    // Makes an entity with the id and the creation flag, then runs a frame of length 0, in which
    // the system starts the offer without using up any of its time. The returned reference holds
    // until the offer ends.
    MetaEntity& StartOffer(const std::string& id) {
        MetaEntity* offer = contexts().meta().CreateEntity();
        offer->AddUniqueId(id);
        offer->isCreateTimedOffer(true);
        frame->Frame(0.0f);
        return *offer;
    }
    // A step of 0.25 is exact in binary, so the sum does not drift: 2 s are 8 frames, 3.5 s are
    // 14. A length that is no multiple is rounded up, so 0.3 s run two frames.
    void Seconds(float seconds, float step = 0.25f) {
        for (float t = 0; t < seconds; t += step) {
            frame->Frame(step);
        }
    }
    // Puts the component on a new scene object of its own. The scene keeps the object, so the
    // reference holds until that is destroyed.
    template <class T>
    static T& Make(const std::string& name) {
        return Engine::SceneObject::Create(name)->AddComponent<T>();
    }
    // Counts the entities that wait for the end of an offer, to show whether view models add too
    // many or leave one behind.
    static std::size_t Listeners() {
        return contexts().meta().GetGroup(MetaMatcher::AnyTimedOfferRemovedListener()).Count();
    }

    std::unique_ptr<SystemsFrame> frame;
};

// Covers the order and what the argument of Initialize selects. The hidden product and the idle
// offer both have position 0, so either would stand first if it were let in.
TEST_F(ShopViewModelsTest, CompactModeListsCThenAAndTheFullListBCA) {
    StartOffer("offer_c");
    auto& shop = Make<ShopViewModel>("Shop");
    shop.Initialize(std::any());
    EXPECT_TRUE(shop.CompactMode());
    EXPECT_EQ(shop.ElementIds(), (Ids{"offer_c", "prod_a"}));

    shop.ShowMoreElements();
    EXPECT_FALSE(shop.CompactMode());
    EXPECT_EQ(shop.ElementIds(), (Ids{"prod_b", "offer_c", "prod_a"}))
        << "equal positions keep products before offers; the hidden product and the offer that "
           "does not run stay out";

    // Of the three arguments tried, just the bool false selects the full list; no value and a text
    // both give compact mode, also right after a full list.
    shop.Initialize(std::any(false));
    EXPECT_FALSE(shop.CompactMode()) << "false asks for the full list";
    shop.Initialize(std::any(std::string("anything")));
    EXPECT_TRUE(shop.CompactMode());
    // Initialize has run three times by now.
    EXPECT_EQ(Listeners(), 1u) << "one listener entity, whatever the number of starts";
}

// The list starts in full mode here, so the return to compact mode can come only from the end of
// the offer.
TEST_F(ShopViewModelsTest, TheEndOfAnyOfferReturnsTheListToCompactModeUntilTheViewModelGoes) {
    StartOffer("offer_c");
    auto& shop = Make<ShopViewModel>("Shop");
    shop.Initialize(std::any());
    shop.ShowMoreElements();
    ASSERT_EQ(shop.ElementIds().size(), 3u);

    // The offer lasts 3 s, which is 12 frames; the two more leave time for its removal to reach
    // the list.
    Seconds(3.5f);
    EXPECT_EQ(ContextsExtensions::GetEntityWithUniqueId(contexts().meta(), "offer_c"), nullptr);
    EXPECT_TRUE(shop.CompactMode());
    EXPECT_EQ(shop.ElementIds(), (Ids{"prod_a"}));

    // Destroy alone marks the object, the flush really removes it, and the empty frame lets the
    // systems clear away the listener entity. The count is right after all three steps.
    Engine::SceneObject::Destroy(&shop.GetSceneObject());
    Engine::SceneManager::Instance().FlushDestroyed();
    frame->Frame(0.0f);
    EXPECT_EQ(Listeners(), 0u) << "the listener entity goes with the view model";
}

TEST_F(ShopViewModelsTest, AnOfferCardFormatsItsTimeOnceASecondAndDoesNothingWithoutAnOffer) {
    MetaEntity& offer = StartOffer("offer_c");
    auto& card = Make<TimedOfferViewModel>("Card");
    card.initializationMode = Tolv::UISystem::Binding::ViewModelInitializationMode::None;
    std::vector<std::string> shown;
    // Attached before Initialize, so the first text is recorded too. The callback reads the text
    // at the moment of the announcement.
    card.AddPropertyChanged(
        [&shown, &card](Tolv::UISystem::Binding::AViewModel&, const std::string& name) {
            if (name == "RemainingTime") {
                shown.push_back(card.RemainingTime());
            }
        });
    card.Initialize(std::any(std::string("offer_c")));
    EXPECT_EQ(card.Name(), "C");
    EXPECT_EQ(card.Offer(), &offer);
    // Three seconds are shown as seconds alone, in two digits.
    ASSERT_EQ(shown, (std::vector<std::string>{"03"}));
    // Eight frames pass, yet just two texts are added: the card announces a change of the text,
    // not each frame.
    Seconds(2.0f);
    EXPECT_EQ(shown, (std::vector<std::string>{"03", "02", "01"})) << "once per whole second";

    // 2 + 1.5 = 3.5 s, past the duration of 3. The card must then report no offer, and Destroy
    // must cope with the entity being gone and leave no listener.
    Seconds(1.5f); // the offer ends while the card still shows it
    EXPECT_EQ(card.Offer(), nullptr);
    card.Destroy();
    EXPECT_EQ(contexts().meta().GetGroup(MetaMatcher::TimedOfferListener()).Count(), 0u);

    shown.clear();
    // The same card is started again for another product. That one has a duration of 10 in its
    // data, but no entity was created for it, so the text stays empty instead of showing 10.
    card.Initialize(std::any(std::string("offer_idle")));
    EXPECT_EQ(card.RemainingTime(), "") << "no offer runs for it";
    EXPECT_EQ(card.Offer(), nullptr);
    EXPECT_EQ(contexts().meta().GetGroup(MetaMatcher::TimedOfferListener()).Count(), 0u);
}

// Goes through the ids an element can be given: none at all, an empty text with an id in the
// layout, and an unknown one.
TEST_F(ShopViewModelsTest, AnElementWithoutAnIdOrWithAnUnknownOneShowsNoName) {
    Engine::LogCapture log;
    auto& element = Make<IAPViewModel>("Element");
    element.initializationMode = Tolv::UISystem::Binding::ViewModelInitializationMode::None;
    // Neither the argument nor the layout has an id at this point, which is what the log entry is
    // about.
    element.Initialize(std::any());
    EXPECT_TRUE(log.Contains("Id cannot be null"));
    EXPECT_EQ(element.ProductId(), "");
    EXPECT_EQ(element.CurrentConfigEntity(), nullptr);

    element.iapConfigId = "prod_a";
    element.Initialize(std::any(std::string()));
    EXPECT_EQ(element.Name(), "A") << "an empty text takes the id of the layout";
    // The layout still says "prod_a", but an id that is not empty is not replaced by it, even when
    // no product has it.
    element.Initialize(std::any(std::string("ghost")));
    EXPECT_EQ(element.Name(), "");
    EXPECT_EQ(element.CurrentConfigEntity(), nullptr);
    element.Purchase(); // nothing to grant: no crash, no choice recorded
    // The metrics component is missing altogether, so the purchase did not even create it.
    EXPECT_FALSE(contexts().meta().hasPlayerMetrics());
}

} // namespace
