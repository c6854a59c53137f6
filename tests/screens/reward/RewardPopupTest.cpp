// The reward popup in the started game (the shipped UI scene and templates, a first start played
// into the Town, headless on frames of 1/60 s): the chest, the rows flying out of it, the coins
// released on close. With TOLV_SCREENSHOT_DIR set, the tests leave PNGs of the popup there.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/LogCapture.h"
#include "engine/render/Renderer.h"
#include "framework/lists/ListController.h"
#include "gameplay/currency/CurrencyExtensions.h"
#include "screens/ids/UIViews.h"
#include "screens/reward/HeroUnlockReward.h"
#include "screens/reward/RewardPopup.h"
#include "screens/reward/RewardViewModel.h"
#include "screens/reward/UIRewardNode.h"
#include "tests/startup/init/StartupFixture.h"
#include "ui_framework/flying_objects/FlyingObjectModule.h"
#include "ui_framework/layers/UIControlModule.h"
#include "ui_framework/manager/UIManager.h"

using Tolv::Framework::Utils::ListController;
using Tolv::UISystem::FlyingObjectModule;
using Tolv::UISystem::UIControlModule;
using Tolv::UISystem::UIManager;

namespace {

// Each test starts the whole game and takes the popup that its UI scene already contains. Show
// fills a record with one unit and two currencies, and the tests then step frames and read the
// popup's list, its chest and the coins in the flying object module.
class RewardPopupTest : public StartupTest::StartupFixture {
protected:
    void SetUp() override {
        // The renderer is attached only when pictures are wanted, and before the start. Without
        // the variable the tests check the same things and draw nothing.
        if (std::getenv("TOLV_SCREENSHOT_DIR") != nullptr) {
            renderer.Attach(driver);
        }
        // A fatal failure inside a helper only leaves that helper. This wrapper stops SetUp as
        // well, before it uses modules that were never started.
        ASSERT_NO_FATAL_FAILURE(StartAccepted());
        control = UIManager::GetModule<UIControlModule>();
        ASSERT_NE(control, nullptr);
        // The cast gives null both for a popup that was not found and for one of another type, so
        // the next assertion covers both.
        popup = dynamic_cast<RewardPopup*>(control->popupLayer->Find("reward_popup"));
        ASSERT_NE(popup, nullptr);
        list = popup->listController.Get();
        ASSERT_NE(list, nullptr);
    }

    /// Grants a unit, 45 gold and 7 gems and shows them, as a caller of the popup does.
    void Show(const std::string& chest, bool autoOpen, std::function<void()> onClose = {}) {
        DataModel::MetaContext& meta = DataModel::Contexts::sharedInstance().meta();
        CurrencyExtensions::AddCurrency(meta, "gold", 45);
        CurrencyExtensions::AddCurrency(meta, "gem", 7);
        // The lambda uses the arguments of this call by reference and moves onClose out, so it
        // relies on being run once, before Show returns.
        UIViews::Popup::Reward.Show([&](std::shared_ptr<RewardPopupProperties> record) {
            record->title = "Daily reward";
            record->description = "Three gifts for you";
            record->chestVisual = chest;
            record->autoOpen = autoOpen;
            record->objects = std::make_shared<RewardMap>();
            record->objects->insert_or_assign("warrior", RewardData(1, std::nullopt));
            record->currencies = std::make_shared<RewardMap>();
            // Gold goes in before gem, and the rows are expected in the same order.
            record->currencies->insert_or_assign("gold", RewardData(45, std::nullopt));
            record->currencies->insert_or_assign("gem", RewardData(7, std::nullopt));
            record->onClose = std::move(onClose);
            return record;
        });
    }
    RewardViewModel& Row(int i) { return *list->Item(i).go->GetComponent<RewardViewModel>(); }
    // The first child of a row's object is the part that is hidden and flies, while the row itself
    // keeps its place in the list. The row must have a child, as front() on an empty list is
    // undefined.
    Engine::SceneObject& Content(int i) { return *list->Item(i).go->Children().front(); }
    std::size_t FlyingCoins() const {
        auto* module = UIManager::GetModule<FlyingObjectModule>();
        const auto* coins = module->GetFlyingObjectsWithId("Prefabs/UI/FlyingObjects/Coin");
        std::size_t flying = 0;
        // There may be no list for this id, which counts as no coins. The conditional makes a
        // temporary vector that lives as long as the loop.
        for (const auto& coin :
             coins != nullptr ? *coins : std::vector<FlyingObjectModule::Request>{}) {
            // Paused coins are listed too but have no game object yet, so only released ones are
            // counted.
            flying += coin->gameObject ? 1 : 0;
        }
        return flying;
    }
    void Screenshot(const std::string& name) {
        if (const char* folder = std::getenv("TOLV_SCREENSHOT_DIR")) {
            EXPECT_TRUE(renderer.SaveScreenshot(std::string(folder) + "/" + name + ".png"));
        }
    }

    Engine::Renderer renderer{Engine::Renderer::Settings{1080, 1920, false, "reward"}};
    // These three point to objects of the started game and own nothing; SetUp finds them anew for
    // each test.
    UIControlModule* control = nullptr;
    RewardPopup* popup = nullptr;
    ListController* list = nullptr;
};

TEST_F(RewardPopupTest, ATapOpensTheChestTheRowsFlyOutOneAfterAnotherAndTheNextTapCloses) {
    bool closed = false;
    // Starts at -1 so that the 0 expected later can only have come from the callback.
    int rowsAtClose = -1;
    std::size_t coinsAtClose = 0;
    // The values are taken inside the callback, because the order is what matters: by then the
    // rows must be gone and the coins already flying.
    Show("golden", false, [&] {
        closed = true;
        rowsAtClose = list->Length();
        coinsAtClose = FlyingCoins();
    });
    Frames(2);
    ASSERT_NE(popup->CurrentChest(), nullptr);
    EXPECT_EQ(popup->CurrentChest()->ID(), "golden");
    ASSERT_EQ(list->Length(), 3);
    EXPECT_EQ(Row(0).Id(), "warrior") << "objects first";
    EXPECT_EQ(Row(1).Id(), "gold");
    EXPECT_EQ(Row(2).Id(), "gem");
    EXPECT_FALSE(Content(0).IsActiveSelf()) << "hidden in the closed chest";
    Frames(30);
    Screenshot("reward_popup_closed");

    popup->ClosePopup(); // the tap on the closed chest opens it
    EXPECT_TRUE(popup->IsOpened());
    int first = -1;
    int third = -1;
    // Waits at most 90 frames, 1.5 s, and notes the first frame in which each of the two rows is
    // visible. It ends as soon as the third one is.
    for (int frame = 0; frame < 90 && third < 0; ++frame) {
        Frame();
        if (first < 0 && Content(0).IsActiveSelf()) {
            first = frame;
        }
        if (third < 0 && Content(2).IsActiveSelf()) {
            third = frame;
        }
        // Six frames are 0.1 s, half way between the first row and the third, so the picture shows
        // rows at different stages.
        if (first >= 0 && frame == first + 6) {
            Screenshot("reward_popup_rows_flying");
        }
    }
    ASSERT_GE(first, 0);
    // 0.2 s are 12 frames. The tolerance of 1.5 frames accepts 11 to 13, which allows for a start
    // falling on either side of a frame.
    EXPECT_NEAR((third - first) / 60.0, 0.2, 1.5 / 60.0) << "the third row 0.2 s after the first";
    Frames(30);
    EXPECT_NEAR(Content(2).GetTransform().LocalPosition().y, 0.0f, 0.01f) << "arrived";
    EXPECT_EQ(popup->listController->GetSceneObject().GetRectTransform()->anchoredPosition.y,
              RewardPopup::Constants::LIST_OFFSET);
    Screenshot("reward_popup_open");
    EXPECT_EQ(FlyingCoins(), 0u) << "the coins wait for the close";

    // The chest is open now, so the same call that opened it before closes the popup this time.
    popup->ClosePopup();
    for (int frame = 0; frame < 60 && !closed; ++frame) {
        Frame();
    }
    EXPECT_TRUE(closed);
    EXPECT_EQ(rowsAtClose, 0) << "onClose runs after the rows were cleared";
    // The 45 gold are capped at 20 coins and the 7 gems make one coin each: 20 + 7 = 27.
    EXPECT_EQ(coinsAtClose, 27u) << "20 gold coins and 7 gems, released";
    Frames(6);
    Screenshot("reward_popup_coins");
}

TEST_F(RewardPopupTest, AutoOpenAndAMissingChestShowTheRowsAtOnceWithoutAChest) {
    Show("nowhere", false);
    Frames(2);
    ASSERT_NE(popup->CurrentChest(), nullptr);
    EXPECT_EQ(popup->CurrentChest()->ID(), "default") << "a name without a chest shows the default";
    // Hidden through the module, since ClosePopup on a closed chest would only open it. The frames
    // after it let the popup go before it is shown again.
    control->HidePopup("reward_popup");
    Frames(30);

    // This chest exists, so its absence below is due to autoOpen alone.
    Show("default", true);
    Frames(30);
    EXPECT_EQ(popup->CurrentChest(), nullptr);
    for (const auto& chest : popup->Chests()) {
        EXPECT_FALSE(chest->GetSceneObject().IsActiveSelf());
    }
    EXPECT_TRUE(popup->IsOpened());
    // With no chest to make room for, the list stays at 0 instead of moving to LIST_OFFSET.
    EXPECT_EQ(popup->listController->GetSceneObject().GetRectTransform()->anchoredPosition.y, 0.0f);
    EXPECT_TRUE(Content(2).IsActiveSelf());
    Screenshot("reward_popup_auto_open");
    control->HidePopup("reward_popup");
    Frames(30);

    // With no chest of the name and none called "default", it opens at once rather than never.
    for (const auto& chest : popup->Chests()) {
        // Changes the popup itself, so it has to be the last case of the test.
        chest->id = "renamed";
    }
    Engine::LogCapture log;
    Show("nowhere", false);
    Frames(30);
    EXPECT_TRUE(log.Contains("no \"default\" one"));
    EXPECT_EQ(popup->CurrentChest(), nullptr);
    EXPECT_TRUE(popup->IsOpened());
    EXPECT_TRUE(Content(0).IsActiveSelf());
}

TEST_F(RewardPopupTest, ARewardNodeShowsItsObjectThroughAPreviewAndNamesIt) {
    Engine::SceneObject* node = Engine::SceneObject::Create("Node", &popup->GetSceneObject());
    node->AddRectTransform();
    auto& reward = node->AddComponent<UIRewardNode>();
    Engine::SceneObject* picture = Engine::SceneObject::Create("Preview", node);
    picture->AddRectTransform();
    // The node is built by hand, so the two references it fills in Set have to be assigned here
    // first.
    reward.preview = &picture->AddComponent<ObjectPreview>();
    Engine::SceneObject* caption = Engine::SceneObject::Create("Title", node);
    caption->AddRectTransform();
    reward.title = &caption->AddComponent<Engine::Ui::Text>();

    reward.Set("warrior");
    EXPECT_EQ(reward.preview->ObjectID(), "warrior");
    EXPECT_EQ(reward.title->text, "Warrior");
    // The preview takes any id, known or not, while the title is written only when the object has
    // information.
    reward.Set("ghost");
    EXPECT_EQ(reward.preview->ObjectID(), "ghost");
    EXPECT_EQ(reward.title->text, "Warrior") << "an object without information keeps the title";
}

TEST_F(RewardPopupTest, AHeroUnlockRewardComesInFromItsStartAfterItsDelay) {
    Engine::SceneObject* holder = Engine::SceneObject::Create("Unlock");
    Engine::SceneObject* container = Engine::SceneObject::Create("Container", holder);
    container->SetActive(false);
    auto& reward = holder->AddComponent<HeroUnlockReward>();
    reward.container = container;
    int completed = 0;
    reward.Show({3, 4, 0}, 0.1f, [&completed] { ++completed; });
    // The container is put at its start at once, while it is still inactive, so it does not flash
    // up elsewhere when it appears.
    EXPECT_EQ(container->GetTransform().Position().x, 3.0f);
    Frames(3);
    // Three frames are 0.05 s, less than the delay of 0.1 s. The six that follow bring it to 0.15
    // s, past the delay.
    EXPECT_FALSE(container->IsActiveSelf()) << "hidden until it starts moving";
    Frames(6);
    EXPECT_TRUE(container->IsActiveSelf());
    Frames(15);
    // After 24 frames, 0.4 s, the move has ended, and it has reported that exactly once.
    EXPECT_EQ(completed, 1);
    EXPECT_NEAR(container->GetTransform().LocalPosition().x, 0.0f, 1e-4f);
}

} // namespace
