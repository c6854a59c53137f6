// The shop in the started game: the shipped UI scene, data and templates, a first start accepted
// on the consent screen and played into the Town, headless on frames of 1/60 s. With
// TOLV_SCREENSHOT_DIR set, the tests leave PNGs of the shop there.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/store/AddCurrencyTolvScriptFunction.h"
#include "data_model/generated/ContextsExtensions.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "framework/lists/ListController.h"
#include "framework/persistence/SqliteConnection.h"
#include "gameplay/config/ConfigManager.h"
#include "screens/ids/UIViews.h"
#include "screens/reward/RewardPopup.h"
#include "screens/shop/IAPViewModel.h"
#include "screens/shop/ShopPopup.h"
#include "screens/shop/ShopViewModel.h"
#include "screens/shop/TimedOfferViewModel.h"
#include "screens/shop/UIShopNode.h"
#include "tests/startup/init/StartupFixture.h"
#include "ui_framework/layers/UIControlModule.h"
#include "ui_framework/manager/UIManager.h"

using namespace DataModel;
using Tolv::Framework::Utils::ListController;
using Tolv::UISystem::UIControlModule;
using Tolv::UISystem::UIManager;

namespace {

// Plays the started game as a user would, by touches and frames, and checks the outcome in several
// places: the popup layer and list, the analytics lines sent so far, the live currency entities
// and the saved database. StartGame comes first in the tests that play; the helpers that go
// through control need it.
class ShopInGameTest : public StartupTest::StartupFixture {
protected:
    void StartGame() {
        // The renderer is attached just for runs that want pictures, and before the start, so
        // Screenshot below depends on the same variable being set at this point.
        if (std::getenv("TOLV_SCREENSHOT_DIR") != nullptr) {
            renderer.Attach(driver);
        }
        ASSERT_NO_FATAL_FAILURE(StartAccepted());
        // The lookup has to follow the start. Until then control is null, and IsOpen, Shop, List
        // and Cards would go through a null pointer.
        control = UIManager::GetModule<UIControlModule>();
        ASSERT_NE(control, nullptr);
    }
    bool IsOpen(const std::string& id) const { return control->popupLayer->IsActive(id); }
    // Dereferences the result without a check, so call it while "shop_popup" is on the popup
    // layer; an unknown id or another popup type would give a null pointer here.
    ShopPopup& Shop() { return *dynamic_cast<ShopPopup*>(control->popupLayer->Find("shop_popup")); }
    ShopViewModel& List() {
        return *Shop().GetSceneObject().GetComponentBelow<ShopViewModel>(true);
    }
    // Collects the scene objects of the list items in list order, so an index here matches the
    // same index in List().ElementIds(). Without a list controller the result is empty. The vector
    // is a snapshot: call again after the list has changed.
    std::vector<Engine::SceneObject*> Cards() {
        std::vector<Engine::SceneObject*> cards;
        auto* list = Shop().GetSceneObject().GetComponentBelow<ListController>(true);
        for (int i = 0; list != nullptr && i < list->Length(); ++i) {
            cards.push_back(list->Item(i).go.Get());
        }
        return cards;
    }

    /// A finger down and up at a screen point (pixels from the bottom left), a frame each.
    void TapAt(float x, float y) {
        // Input is queued and taken up by the next frame, so the press gets a frame before the
        // release is queued. Both events carry touch id 1, which makes them one finger. A tap
        // therefore costs two frames of game time.
        Engine::Input& input = Engine::Input::Instance();
        input.Queue(Engine::InputEvent::TouchAt(Engine::InputEvent::Kind::TouchDown, 1, {x, y}));
        Frame();
        input.Queue(Engine::InputEvent::TouchAt(Engine::InputEvent::Kind::TouchUp, 1, {x, y}));
        Frame();
    }
    // Taps the middle of the object's own graphic: a rect at x 400 with width 200 is hit at 500.
    // The object itself needs a Graphic; one on a child does not count.
    void TapOn(Engine::SceneObject& object) {
        const auto* graphic = object.GetComponent<Engine::Ui::Graphic>();
        ASSERT_NE(graphic, nullptr) << object.Name();
        const Engine::Rect rect = graphic->ScreenRect();
        TapAt(rect.x + rect.width / 2, rect.y + rect.height / 2);
    }
    // Filters all events sent so far, so the result grows through a test and earlier steps keep
    // their index. A stored copy does not follow; the tests fetch it again after each action.
    std::vector<Engine::Json> Funnel() const {
        std::vector<Engine::Json> steps;
        for (const Engine::Json& line : SentEvents()) {
            if (line["name"] == "iap_shop_funnel") {
                steps.push_back(line["values"]);
            }
        }
        return steps;
    }
    std::vector<std::string> FtueTypes() const {
        std::vector<std::string> types;
        for (const Engine::Json& line : SentEvents()) {
            if (line["name"] == "ftue") {
                types.push_back(line["values"]["type"].get<std::string>());
            }
        }
        return types;
    }
    // Reads the live entity. The -1 for a missing entity or one without a currency keeps "not
    // there" apart from a balance of 0.
    static double Owned(const std::string& currency) {
        MetaEntity* entity =
            ContextsExtensions::GetEntityWithUniqueId(Contexts::sharedInstance().meta(), currency);
        return entity != nullptr && entity->hasCurrency() ? entity->currency().amount : -1;
    }
    /// The amount of a currency in the saved "meta_data" record.
    double Saved(const std::string& currency) const {
        Tolv::Framework::Services::Persistence::SqliteConnection db(dataFolder.Path() / "gameDB");
        auto select = db.Prepare(R"(SELECT "Data" FROM "DatabaseItem" WHERE "Key" = ?)");
        select.Bind(1, std::string("meta_data"));
        if (!select.Step()) {
            return -1;
        }
        // A NULL column is read as "{}", and a record without "currencies" as an empty array, so
        // both end in the -1 below instead of an exception.
        const Engine::Json record = Engine::Json::parse(select.ColumnText(0).value_or("{}"));
        for (const Engine::Json& entry : record.value("currencies", Engine::Json::array())) {
            if (entry["UniqueId"]["id"] == currency) {
                return entry["Currency"]["amount"].get<double>();
            }
        }
        return -1;
    }
    // Does nothing without the variable. With it, a picture that cannot be saved fails the test.
    void Screenshot(const std::string& name) {
        if (const char* folder = std::getenv("TOLV_SCREENSHOT_DIR")) {
            EXPECT_TRUE(renderer.SaveScreenshot(std::string(folder) + "/" + name + ".png"));
        }
    }

    // The fixed tap points of the tests lie within these 1080 x 1920 pixels; x 540 is the middle
    // of the width.
    Engine::Renderer renderer{Engine::Renderer::Settings{1080, 1920, false, "shop"}};
    UIControlModule* control = nullptr;
};

// Needs no started game: it loads the shipped product data and follows each product to its
// template. The path has to name a file, the template has to load, and its view model has to carry
// the id of the very product that points to it.
TEST_F(ShopInGameTest, EveryShippedProductHasItsOwnElementTemplateUnderTheResources) {
    std::ifstream file(std::string(TOLV_SOURCE_DIR) + "/resources/Data/Shop.json");
    const std::string text((std::istreambuf_iterator<char>(file)),
                           std::istreambuf_iterator<char>());
    RegisterRewardScriptFunctions(); // as the game registry does before the data loads
    ASSERT_TRUE(ConfigManager::LoadJsonData(text));
    const std::vector<ConfigEntity*> products =
        ConfigManager::GetConfig(ConfigMatcher::ShopProductConfig());
    ASSERT_FALSE(products.empty());
    // Counted so that the checks on timed offers cannot pass merely because no product reached
    // them.
    std::size_t offers = 0;
    for (ConfigEntity* product : products) {
        const std::string& id = product->uniqueId().id;
        ASSERT_TRUE(product->hasPrefab()) << id;
        // The path is relative to the resources and has no extension: "A/B" stands for
        // resources/A/B.json. The file check adds both parts itself, while Load takes the path as
        // it is.
        const std::string& path = product->prefab().path;
        EXPECT_TRUE(std::filesystem::is_regular_file(std::string(TOLV_SOURCE_DIR) + "/resources/" +
                                                     path + ".json"))
            << id << ": " << path;
        Engine::SceneObject* element = Engine::SceneTemplates::Load(path);
        ASSERT_NE(element, nullptr) << id << ": " << path;
        const auto* viewModel = element->GetComponent<IAPViewModel>();
        ASSERT_NE(viewModel, nullptr) << id;
        // A template that loads but names another product fails here.
        EXPECT_EQ(viewModel->iapConfigId, id);
        if (product->hasTimedOfferConfig()) {
            ++offers;
            // Looking up the base type also finds a derived view model, so the cast is what tells
            // an offer card from a plain product card.
            EXPECT_NE(dynamic_cast<const TimedOfferViewModel*>(viewModel), nullptr) << id;
            EXPECT_NE(product->timedOfferConfig().createCondition, nullptr) << id;
        }
    }
    EXPECT_EQ(offers, 1u) << "one timed offer ships";
}

// One way into the shop: a label for failure messages, the point to tap, and the source that the
// funnel must report for it.
struct OpeningCase {
    const char* button;
    // Pixels from the bottom left, as TapAt takes them: y 100 is near the bottom edge, y 1835 is
    // 85 below the top of a 1920 high screen.
    float x;
    float y;
    // Empty where the opening is reported without a source.
    const char* source;
};

class ShopOpeningTest : public ShopInGameTest, public ::testing::WithParamInterface<OpeningCase> {};

// Follows one visit from the tap to the disk: the popup opens, the opening is reported once, the
// free pouch is granted and reported, and the new balance is found in the database after the game
// has ended.
TEST_P(ShopOpeningTest, ATapOpensTheShopReportsItAndAFreePackIsSaved) {
    StartGame();
    const OpeningCase& c = GetParam();
    TapAt(c.x, c.y);
    // With the two frames of the tap itself, the popup has four frames to reach the layer.
    Frames(2);
    ASSERT_TRUE(IsOpen("shop_popup")) << c.button;
    const std::vector<std::string> types = FtueTypes();
    EXPECT_NE(std::find(types.begin(), types.end(), "shop_popup_open"), types.end());
    std::vector<Engine::Json> funnel = Funnel();
    // Exactly one entry, so an opening reported twice fails. It is an assertion because the next
    // lines index into the vector.
    ASSERT_EQ(funnel.size(), 1u);
    EXPECT_EQ(funnel[0]["step"], "shop_open");
    EXPECT_EQ(funnel[0]["source"], c.source);
    EXPECT_EQ(funnel[0]["shop_index"], "1") << "the attribution record keeps texts";

    Frames(20);
    std::vector<Engine::SceneObject*> cards = Cards();
    // The order matters below: cards[1] is taken to be the gold pouch because its id is second
    // here.
    ASSERT_EQ(List().ElementIds(), (std::vector<std::string>{"starter_offer", "gold_pouch"}));
    ASSERT_EQ(cards.size(), 2u);
    // Read before the tap, so the checks rest on the gain of 250 and not on what a first start
    // owns.
    const double gold = Owned("gold");
    Engine::SceneObject* get = StartupFixture::FindIn(*cards[1], "Get");
    ASSERT_NE(get, nullptr);
    // The tap runs two frames, and the grant must be in the balance by the end of them.
    TapOn(*get);
    EXPECT_EQ(Owned("gold"), gold + 250) << "the pouch is free";
    // Fetched anew: the opening stays at index 0, the click follows at 1 and the success at 2,
    // which also fixes their order.
    funnel = Funnel();
    ASSERT_EQ(funnel.size(), 3u);
    EXPECT_EQ(funnel[1]["step"], "item_click");
    EXPECT_EQ(funnel[1]["item_id"], "gold_pouch");
    EXPECT_EQ(funnel[2]["step"], "success");

    // The order counts. The scene goes first, while the services are still there for the save;
    // then the services go, and the file is read last. The cards and control belong to the ended
    // game and are not used after this.
    Engine::SceneManager::Instance().Reset(); // the game ends and saves
    GameServices::Reset();
    AppServices::Reset();
    EXPECT_EQ(Saved("gold"), gold + 250);
}

// The three ways in differ in tap point and source; the bottom bar reports an empty source, both
// places on the currency bar report "currency_icon".
INSTANTIATE_TEST_SUITE_P(BottomBarAndCurrencyBar, ShopOpeningTest,
                         ::testing::Values(OpeningCase{"Shop", 540, 100, ""},
                                           OpeningCase{"+", 880, 1835, "currency_icon"},
                                           OpeningCase{"gold counter", 330, 1835, "currency_icon"}),
                         [](const ::testing::TestParamInfo<OpeningCase>& param) {
                             // Test names may hold letters, digits and underscores, so a label
                             // such as "+" cannot serve as one. Names must also be unique: a
                             // fourth case would come out as "Counter" again and needs a branch of
                             // its own.
                             return std::string(param.index == 0   ? "BottomShop"
                                                : param.index == 1 ? "Plus"
                                                                   : "Counter");
                         });

// Checks that the reward popup presents what the purchase gave without giving it a second time:
// its record must list the goods, and the balance after closing must hold them once.
TEST_F(ShopInGameTest, APurchaseShowsTheChestOfWhatItGaveAndItsCoinsLandOnTheCounters) {
    StartGame();
    TapAt(540, 100);
    Frames(20);
    std::vector<Engine::SceneObject*> cards = Cards();
    ASSERT_EQ(cards.size(), 2u);
    Engine::SceneObject* get = StartupFixture::FindIn(*cards[0], "Get");
    ASSERT_NE(get, nullptr);
    TapOn(*get); // the starter offer: 50 gems and 500 gold
    Frames(2);
    ASSERT_TRUE(IsOpen("reward_popup"));
    auto* chest = dynamic_cast<RewardPopup*>(control->popupLayer->Find("reward_popup"));
    ASSERT_NE(chest, nullptr);
    const auto* record = dynamic_cast<const RewardPopupProperties*>(chest->CurrentProperties());
    ASSERT_NE(record, nullptr);
    ASSERT_NE(record->currencies, nullptr);
    // Copied into plain pairs so that ids, amounts and their order are compared in one step.
    std::vector<std::pair<std::string, double>> rows;
    for (const auto& [id, reward] : *record->currencies) {
        rows.emplace_back(id, reward.amount);
    }
    EXPECT_EQ(rows, (std::vector<std::pair<std::string, double>>{{"gem", 50}, {"gold", 500}}));
    EXPECT_EQ(record->title, IAPViewModel::Constants::REWARD_TITLE);

    chest->ClosePopup(); // opens the chest
    // One second of frames between the two calls, since the same method first opens the chest and
    // then closes it.
    Frames(60);
    chest->ClosePopup(); // closes it and releases the coins
    // The wait ends as soon as the popup has gone. The limit of 240 frames, 4 s, turns a popup
    // that never closes into a failed check instead of an endless loop.
    for (int frame = 0; frame < 240 && IsOpen("reward_popup"); ++frame) {
        Frame();
    }
    EXPECT_FALSE(IsOpen("reward_popup"));
    // 50 gold from the start plus 500 from the offer. A second grant by the popup would make it
    // 1050.
    EXPECT_EQ(Owned("gold"), 550) << "granted once, by the shop";
}

// Opens the shop by code instead of by taps, which leaves the source to the caller, and reads the
// funnel as one growing sequence over four openings, a purchase and a purchase that must do
// nothing.
TEST_F(ShopInGameTest, EachOpeningRaisesTheIndexAndAChoiceIsReportedBeforeItsGrant) {
    StartGame();
    for (int i = 0; i < 3; ++i) {
        UIViews::Popup::Shop.Show();
        Frames(30);
        // Hidden and given half a second before the next Show, so each round is an opening of its
        // own.
        control->HidePopup("shop_popup");
        Frames(30);
    }
    std::vector<Engine::Json> funnel = Funnel();
    ASSERT_EQ(funnel.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(funnel[i]["step"], "shop_open");
        EXPECT_EQ(funnel[i]["shop_index"], std::to_string(i + 1));
        EXPECT_EQ(funnel[i]["source"], "");
    }
    // One round shows the shop for 30 frames, 30/60 = 0.5 s. The bound of 0.3 leaves room for
    // frames at either end that are not counted.
    const float shown = Contexts::sharedInstance().meta().playerMetrics()->data.shopDuration;
    EXPECT_GT(shown, 0.3f) << "the duration grows while the shop is shown";

    // The source given here must appear in the opening and again in the item click that follows
    // it.
    UIViews::Popup::ShowShopFrom("currency_icon");
    Frames(30);
    // Counted before the purchase, so the checks below hold whatever a first start has already
    // recorded.
    const std::size_t granted =
        Contexts::sharedInstance().meta().purchasedProducts()->products.size();
    auto* pouch = Cards()[1]->GetComponent<IAPViewModel>();
    ASSERT_NE(pouch, nullptr);
    pouch->Purchase();
    funnel = Funnel();
    // Four openings, one click and one success. The click at index 4 comes before the success at
    // 5: the choice is reported before the grant.
    ASSERT_EQ(funnel.size(), 6u);
    EXPECT_EQ(funnel[3]["shop_index"], "4");
    EXPECT_EQ(funnel[3]["source"], "currency_icon");
    EXPECT_EQ(funnel[4]["step"], "item_click");
    EXPECT_EQ(funnel[4]["item_id"], "gold_pouch");
    EXPECT_EQ(funnel[4]["source"], "currency_icon");
    // The values are texts, so the number has to be parsed before it can be compared.
    EXPECT_GT(std::stod(funnel[4]["duration"].get<std::string>()), 0.3);
    EXPECT_EQ(funnel[5]["step"], "success");
    EXPECT_EQ(Contexts::sharedInstance().meta().purchasedProducts()->products.size(), granted + 1);

    // An element of a product that does not exist grants and reports nothing.
    auto& ghost = Engine::SceneObject::Create("Ghost")->AddComponent<IAPViewModel>();
    ghost.initializationMode = Tolv::UISystem::Binding::ViewModelInitializationMode::None;
    // The explicit std::string matters: std::any("ghost") would hold a const char*, which a cast
    // to std::string does not accept.
    ghost.Initialize(std::any(std::string("ghost")));
    ghost.Purchase();
    EXPECT_EQ(Funnel().size(), 6u);
    EXPECT_EQ(Contexts::sharedInstance().meta().purchasedProducts()->products.size(), granted + 1);
}

// Takes the shipped offer through its life: running after the start, counting down on its card,
// listed in both modes, then ended, which must remove its entity and bring the list back to
// compact mode.
TEST_F(ShopInGameTest, TheShippedOfferRunsItsCardCountsDownAndItsEndReturnsTheShopToCompact) {
    StartGame();
    MetaEntity* offer = ContextsExtensions::GetEntityWithUniqueId(Contexts::sharedInstance().meta(),
                                                                  "starter_offer");
    ASSERT_NE(offer, nullptr) << "the creation script made the offer at load";
    ASSERT_TRUE(offer->hasTimedOffer()) << "and the game started it";

    UIViews::Popup::Shop.Show();
    Frames(20);
    Screenshot("shop_compact");
    auto* card = Cards()[0]->GetComponent<TimedOfferViewModel>();
    ASSERT_NE(card, nullptr);
    // Only the length, eight characters, is compared, because the exact second depends on how many
    // frames the start has used up.
    const std::string before = card->RemainingTime();
    EXPECT_EQ(before.size(), std::string("23:59:59").size()) << before;
    // Sixty frames are one second, enough for the shown whole second to change.
    Frames(60);
    EXPECT_NE(card->RemainingTime(), before) << "a second later";

    List().ShowMoreElements();
    Frames(3);
    EXPECT_FALSE(List().CompactMode());
    EXPECT_EQ(List().ElementIds(),
              (std::vector<std::string>{"starter_offer", "gold_pouch", "gold_chest",
                                        "scroll_bundle", "legendary_scroll"}));
    // Kept for the checks after the offer's end; it is the same button that is hidden now and
    // shown again then.
    Engine::SceneObject* showMore = FindObject("ShowMore");
    ASSERT_NE(showMore, nullptr);
    EXPECT_FALSE(showMore->IsActiveSelf()) << "no show-more button in the full list";
    Screenshot("shop_full");

    // Saves a day of frames: 0.01 s is less than one frame of 1/60 s, about 0.017, so the next
    // frame ends the offer. The other two let the list follow. The entity is removed on the way,
    // so offer must not be used from here on.
    offer->timedOffer().remainingTime = 0.01f;
    Frames(3);
    EXPECT_EQ(ContextsExtensions::GetEntityWithUniqueId(Contexts::sharedInstance().meta(),
                                                        "starter_offer"),
              nullptr);
    EXPECT_TRUE(List().CompactMode());
    EXPECT_EQ(List().ElementIds(), (std::vector<std::string>{"gold_pouch"}));
    EXPECT_TRUE(showMore->IsActiveSelf());
    const std::vector<Engine::SceneObject*> children = showMore->Parent()->Children();
    EXPECT_EQ(children.back(), showMore) << "the show-more button stays last";

    // From here showMore points to a destroyed object.
    Engine::SceneObject::Destroy(showMore);
    List().ShowMoreElements();
    Frames(2); // the end-of-frame re-order finds no button and leaves the list alone
    // The full list of five without the ended offer.
    EXPECT_EQ(List().ElementIds().size(), 4u);
}

// Builds a node by hand and takes it through its calls in order: Initialize names the product,
// Showed creates the card, the button grants, Pooled lets go of the card.
TEST_F(ShopInGameTest, AShopNodeShowsItsProductsOwnCardAndItsButtonGrantsIt) {
    StartGame();
    Engine::SceneObject* holder = Engine::SceneObject::Create("Node");
    holder->AddRectTransform();
    Engine::SceneObject* press = Engine::SceneObject::Create("Press", holder);
    press->AddRectTransform();
    UIShopNode layout; // as a template sets it: the button is known when the node is made
    layout.button = &press->AddComponent<Engine::Ui::Button>();
    UIShopNode& node = holder->AddComponent<UIShopNode>(layout);

    // Takes the config entity itself, not the id text that the view models above are given.
    node.Initialize(std::any(ConfigManager::GetConfig("gold_pouch")));
    EXPECT_EQ(node.uniqueId, "gold_pouch");
    node.Showed();
    Engine::SceneObject* card = node.content.Get();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->Parent(), holder);
    EXPECT_NE(card->GetComponent<IAPViewModel>(), nullptr) << "the product's own card";
    node.Showed();
    // The old card may be gone by now, so its address is compared and nothing is read through it.
    EXPECT_NE(node.content.Get(), card) << "shown again: a new instance replaces the old";

    const double gold = Owned("gold");
    // The number of funnel entries before the press, so that exactly one new entry, the success,
    // can be asked for below.
    const std::size_t reported = Funnel().size();
    // The node was given a copy of layout, so both hold a pointer to the same button.
    layout.button->Press();
    EXPECT_EQ(Owned("gold"), gold + 250);
    const std::vector<Engine::Json> funnel = Funnel();
    ASSERT_EQ(funnel.size(), reported + 1) << "no item_click from a node";
    EXPECT_EQ(funnel.back()["step"], "success");

    node.Pooled();
    EXPECT_EQ(node.content.Get(), nullptr);
}

} // namespace
