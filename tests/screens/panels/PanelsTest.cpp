/*
 * Tests three panels: the currency panel's flag check, the bottom panel's upgrade badge, and the
 * quest panel's castle figures and order cards. The panels are components on plain scene objects,
 * and the tests call their handlers directly, so a test changes the entities first and then tells
 * the panel. The quest fixture also supplies a card template with slide clips, a list and a main
 * loop, because a removed card stays in the list until its slide has run over driven frames.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/anim/AnimationPlayer.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"
#include "framework/main_loop/MainLoopService.h"
#include "gameplay/order/QuestViewModel.h"
#include "gameplay/services/GameplayServices.h"
#include "screens/bottom_panel/BottomPanel.h"
#include "screens/currency_panel/CurrencyPanel.h"
#include "screens/quests_panel/QuestsPanel.h"
#include "screens/quests_panel/UIOrderAnimation.h"
#include "tests/engine/render/RenderTestSupport.h"
#include "tests/screens/ScreensFixture.h"

using namespace DataModel;

namespace {

TEST(CurrencyPanelTest, AFlagIsEnabledWhenEveryOneOfItsBitsIsSet) {
    struct Case {
        int flags;
        int active;
        bool enabled;
    };
    // A worked case: 23 is 16 + 4 + 2 + 1. Asking for 3 (2 + 1) passes, while 10 (8 + 2) fails
    // because 8 is missing although 2 is there. Asking for 0 names no bit, so it passes even with
    // no flags set.
    for (const Case& c :
         {Case{23, 2, true}, Case{23, 8, false}, Case{23, 16, true}, Case{1, 2, false},
          Case{0, 0, true}, Case{23, 3, true}, Case{23, 10, false}}) {
        EXPECT_EQ(CurrencyPanel::IsEnabled(c.flags, c.active), c.enabled)
            << c.flags << " " << c.active;
    }
}

class BottomPanelTest : public RenderTest::HeadlessScreenFixture<64, 64>,
                        protected ScreensDataFixture {
protected:
    BottomPanel& Panel() {
        Engine::SceneObject* object = Engine::SceneObject::Create("Bottom");
        return object->AddComponent<BottomPanel>();
    }
    // Each call makes a new entity, also for a kind that was made before, so a test should ask for
    // a kind once.
    MetaEntity& Unit(const std::string& kind, int level) {
        MetaEntity* unit = meta().CreateEntity();
        unit->AddUniqueId(kind);
        unit->AddUnitLevel(level);
        return *unit;
    }
};

TEST_F(BottomPanelTest, TheBadgeTurnsOnWhenTheFirstUpgradeBecomesAffordable) {
    Unit("hunter", 1);
    BottomPanel& panel = Panel();
    MetaEntity& gold = Currency("gold", 49);
    panel.CurrencyUpdated();
    EXPECT_FALSE(panel.HasUpgradable());
    Currency("gold", 50);
    // Tells the panel of this one currency, without another CurrencyUpdated, so this path has to
    // turn the badge on by itself. The limit is inclusive: 49 is too little and exactly 50 is
    // enough.
    panel.OnCurrency(gold, 50);
    EXPECT_TRUE(panel.HasUpgradable());
}

TEST_F(BottomPanelTest, FullyUpgradedUnitsAndUnitsAtLevelZeroNeverSetTheBadge) {
    Unit("hunter", 3);
    Unit("miner", 0);
    // So much gold that price cannot be what keeps the badge off; what is left is the hunter at
    // its top level and the miner at level 0. The mage added below shows that the same gold does
    // set the badge.
    Currency("gold", 1e6);
    BottomPanel& panel = Panel();
    panel.CurrencyUpdated();
    EXPECT_FALSE(panel.HasUpgradable());
    Unit("mage", 2);
    panel.CurrencyUpdated();
    EXPECT_TRUE(panel.HasUpgradable()) << "the second upgrade costs 80";
}

class QuestsPanelTest : public RenderTest::HeadlessScreenFixture<540, 960>,
                        protected ScreensDataFixture {
protected:
    void SetUp() override {
        HeadlessScreenFixture::SetUp();
        mainLoop = std::make_unique<Tolv::Framework::Services::MainLoop::MainLoopService>();
        // The services get a plain pointer; the fixture keeps ownership and has to clear it before
        // the main loop is destroyed.
        GameplayServices::SetMainLoop(mainLoop.get());
        Engine::SceneObject* card = Engine::SceneObject::Create("Card");
        card->AddComponent<QuestViewModel>().initializationMode =
            Tolv::UISystem::Binding::ViewModelInitializationMode::None;
        auto& player = card->AddComponent<Engine::AnimationPlayer>();
        for (const char* clip : {"In", "Out"}) {
            Engine::AnimationClip slide;
            slide.name = clip;
            slide.length = 0.5f;
            player.AddClip(slide);
        }
        auto& slide = card->AddComponent<UIOrderAnimation>();
        slide.anim = &player;
        slide.appearClipName = "In";
        slide.disappearClipName = "Out";
        card->SetActive(false);
        Engine::SceneObject* listObject = Engine::SceneObject::Create("List");
        list = &listObject->AddComponent<Tolv::Framework::Utils::ListController>();
        list->templates.emplace_back(card);
        panel = &Engine::SceneObject::Create("Quests")->AddComponent<QuestsPanel>();
        panel->listController = list;
        meta().SetCastleLevel(3)->AddCastleProgression(120);
    }
    // The time scale is global and one test sets it to 0, so it is put back for the tests that
    // follow. The main loop is unregistered while it still exists, since the fixture's members are
    // destroyed after this.
    void TearDown() override {
        Engine::Time::SetTimeScale(1);
        GameplayServices::SetMainLoop(nullptr);
        HeadlessScreenFixture::TearDown();
    }

    // Counts active cards under the list object, which can differ from the panel's CardCount:
    // while a removed card slides out, the panel counts 1 and this counts 2.
    int ShownCards() const {
        int shown = 0;
        for (const Engine::SceneObject* card : list->GetSceneObject().Children()) {
            shown += card->IsActiveSelf() ? 1 : 0;
        }
        return shown;
    }

    // Quest entities up to the given creation index; those named become orders of a category.
    QuestEntity& OrderAt(int creationIndex, int category) {
        // Fills up with plain entities so that an entity's place in the vector is its creation
        // index. OrderAt(7, 2) makes entities 0 to 7, and a later OrderAt(3, 1) picks one of
        // those. This needs the quest entities to be created here alone, and each index to be used
        // once, since a second call would add the same components again.
        while (static_cast<int>(made.size()) <= creationIndex) {
            made.push_back(contexts().quest().CreateEntity());
        }
        QuestEntity* order = made[static_cast<std::size_t>(creationIndex)];
        order->AddUniqueId("order-" + std::to_string(creationIndex));
        order->AddQuestChain(category, creationIndex);
        order->isOrder(true);
        order->isActiveTownQuest(true);
        return *order;
    }
    // Made after the fixture has reset the scene, where its object lives.
    std::unique_ptr<Tolv::Framework::Services::MainLoop::MainLoopService> mainLoop;
    Tolv::Framework::Utils::ListController* list = nullptr;
    QuestsPanel* panel = nullptr;
    std::vector<QuestEntity*> made;
};

TEST_F(QuestsPanelTest, TheCastleShowsItsHealthLeftOutOfItsLevelsHealth) {
    // The fixture set castle level 3 and a progression of 120. Progression is damage done, so the
    // health left is 300 - 120 = 180.
    panel->UpdateCastle();
    EXPECT_EQ(panel->CastleLevel(), 3);
    EXPECT_EQ(panel->MaxHealth(), 300);
    EXPECT_EQ(panel->CurrentHealth(), 180);
    EXPECT_EQ(panel->CurrentHealthFormatted(), "180");
    EXPECT_EQ(panel->MaxHealthFormatted(), "300");
}

TEST_F(QuestsPanelTest, CardsSortByCategoryThenCreationAndAnOrderGetsOneCard) {
    OrderAt(7, 2);
    OrderAt(3, 1);
    OrderAt(5, 2);
    panel->CreateInitialList();
    ASSERT_EQ(panel->CardCount(), 3u);
    // Reads the categories from the list's children in sibling order, skipping inactive ones, so
    // it checks the order of the cards themselves and not the panel's records.
    const auto order = [&] {
        std::vector<std::string> ids;
        for (Engine::SceneObject* card : list->GetSceneObject().Children()) {
            if (card->IsActiveSelf()) {
                ids.push_back(std::to_string(card->GetComponent<QuestViewModel>()->Category()));
            }
        }
        return ids;
    };
    EXPECT_EQ(order(), (std::vector<std::string>{"1", "2", "2"}));

    // Made last and with the highest index, but of category 1, so its card has to be put before
    // the two cards of category 2 instead of at the end.
    QuestEntity& late = OrderAt(9, 1);
    panel->OnAnyActiveTownQuest(late);
    panel->OnAnyActiveTownQuest(late);
    EXPECT_EQ(panel->CardCount(), 4u) << "a second add of the same order is ignored";
    EXPECT_EQ(order(), (std::vector<std::string>{"1", "1", "2", "2"}));
}

TEST_F(QuestsPanelTest, ARemovedCardLeavesOnlyOnceItsSlideHasRunInGameTime) {
    QuestEntity& order = OrderAt(2, 1);
    OrderAt(4, 1);
    panel->CreateInitialList();
    panel->OnAnyActiveTownQuestRemoved(order);
    EXPECT_EQ(panel->CardCount(), 1u) << "the order leaves the panel's map at once";
    Engine::Time::SetTimeScale(0);
    // These 40 frames are 1.33 s of unscaled time, far more than the 0.5 s slide, so only the time
    // scale can be keeping the card.
    driver.StepFrames(40, 1.0 / 30.0);
    EXPECT_EQ(ShownCards(), 2) << "a time scale of 0 holds the slide";
    Engine::Time::SetTimeScale(1);
    driver.StepFrames(10, 1.0 / 30.0);
    EXPECT_EQ(ShownCards(), 2) << "0.33 of the 0.5 seconds";
    // Together with the ten frames before, 0.67 s of game time have passed, so the slide is over
    // and the card of the order at index 4 is left.
    driver.StepFrames(10, 1.0 / 30.0);
    EXPECT_EQ(ShownCards(), 1);
}

TEST_F(QuestsPanelTest, ASlideThatEndsAfterThePanelIsGoneRemovesNothing) {
    QuestEntity& order = OrderAt(2, 1);
    panel->CreateInitialList();
    panel->OnAnyActiveTownQuestRemoved(order);
    // The list is on an object of its own, so it outlives the panel. The slide ends during the 30
    // frames (1 s) that follow, and its completion must then not touch the destroyed panel.
    Engine::SceneObject::Destroy(&panel->GetSceneObject());
    driver.StepFrames(30, 1.0 / 30.0);
    EXPECT_EQ(ShownCards(), 1) << "the card stays for whoever owns the list now";
}

} // namespace
