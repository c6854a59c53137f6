// The game's popups in the started game: the shipped UI scene, data and templates, a first start
// accepted on the consent screen and played into the Town, headless on frames of 1/60 s. With
// TOLV_SCREENSHOT_DIR set, the tests leave PNGs of the popups there.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data_model/generated/ContextsExtensions.h"
#include "engine/core/LogCapture.h"
#include "engine/platform/ReviewManager.h"
#include "engine/render/Renderer.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "gameplay/currency/CurrencyExtensions.h"
#include "gameplay/player_level/PlayerLevelUpSystem.h"
#include "gameplay/services/GameplayServices.h"
#include "screens/ids/UIViews.h"
#include "screens/popups/DialoguePopup.h"
#include "screens/popups/GenericPopup.h"
#include "screens/popups/HeroInfoPopup.h"
#include "screens/popups/LevelUpPopup.h"
#include "screens/popups/UnitUpgradePopup.h"
#include "screens/popups/WarehousePopup.h"
#include "screens/records/HeroPackPopupProperties.h"
#include "tests/startup/init/StartupFixture.h"
#include "ui_framework/layers/PopupQueue.h"
#include "ui_framework/layers/UIControlModule.h"
#include "ui_framework/manager/UIManager.h"

using namespace DataModel;
using Tolv::UISystem::UIControlModule;
using Tolv::UISystem::UIManager;

namespace {

/// A tutorial whose running flow a test sets, raising the flow events itself.
class FlowTutorial final : public ITutorialService {
public:
    void OnInit() override {}
    void OnDestroy() override {}
    bool IsEnabled() const override { return true; }
    std::optional<std::string> CurrentFlowId() const override { return flow; }
    // Empty while no flow runs. Changing it tells no listener; an open popup hears of a change
    // through FlowStarted and FlowEnded.
    std::optional<std::string> flow;
};

class PopupsTest : public StartupTest::StartupFixture {
protected:
    void SetUp() override {
        if (std::getenv("TOLV_SCREENSHOT_DIR") != nullptr) {
            renderer.Attach(driver); // drawing every frame is slow: only for pictures
        }
        // A fatal failure inside a helper leaves just that helper. The macro makes SetUp stop as
        // well, so the lines below do not run on a game that failed to start.
        ASSERT_NO_FATAL_FAILURE(StartAccepted());
        control = UIManager::GetModule<UIControlModule>();
        ASSERT_NE(control, nullptr);
        // Kept because a test may put its own tutorial in the services.
        startedTutorial = GameplayServices::Tutorial();
    }
    // A tutorial installed by a test is a local of that test and is already destroyed here, so the
    // services must be pointed back at the one from the start.
    void TearDown() override { GameplayServices::SetTutorial(startedTutorial); }

    template <class T>
    T& Popup(const std::string& id) {
        // Finds a popup whether it is open or not, so a test can take the reference before the
        // first show and keep it over later closes and shows. The id must be installed and T must
        // be its frame's type.
        auto* frame = dynamic_cast<T*>(control->popupLayer->Find(id));
        EXPECT_NE(frame, nullptr) << id;
        return *frame;
    }
    bool IsOpen(const std::string& id) const { return control->popupLayer->IsActive(id); }

    /// A finger down and up at a screen point (pixels from the bottom left), a frame each.
    void TapAt(float x, float y) {
        Engine::Input& input = Engine::Input::Instance();
        input.Queue(Engine::InputEvent::TouchAt(Engine::InputEvent::Kind::TouchDown, 1, {x, y}));
        Frame();
        input.Queue(Engine::InputEvent::TouchAt(Engine::InputEvent::Kind::TouchUp, 1, {x, y}));
        Frame();
    }
    // Picks the type of each sent event named "ftue". The list can hold events from other steps as
    // well, so callers search it instead of comparing it whole.
    std::vector<std::string> FtueTypes() const {
        std::vector<std::string> types;
        for (const Engine::Json& line : SentEvents()) {
            if (line["name"] == "ftue") {
                types.push_back(line["values"]["type"].get<std::string>());
            }
        }
        return types;
    }
    // Returns the unit with this id or makes one at level 1. Looking first keeps the id unique
    // when the started game already has the unit, whose level is then left alone. An id without
    // configuration is accepted too, which the tests use for "ghost".
    static MetaEntity& OwnedUnit(const std::string& id) {
        MetaContext& meta = Contexts::sharedInstance().meta();
        MetaEntity* unit = ContextsExtensions::GetEntityWithUniqueId(meta, id);
        if (unit == nullptr) {
            unit = meta.CreateEntity();
            unit->AddUniqueId(id);
            unit->AddUnitLevel(1);
        }
        return *unit;
    }
    // The recorder adds up calls over the whole test, so after one request a later 1 means that no
    // further one was made.
    static std::size_t ReviewRequests() {
        return Engine::Platform::ReviewManager::Instance()
            .Recorder()
            .Calls("request_review_flow")
            .size();
    }
    void Screenshot(const std::string& name) {
        if (const char* folder = std::getenv("TOLV_SCREENSHOT_DIR")) {
            EXPECT_TRUE(renderer.SaveScreenshot(std::string(folder) + "/" + name + ".png"));
        }
    }
    DialoguePopup& Dialogue() { return Popup<DialoguePopup>("dialogue_popup"); }
    // Typing raises this limit and leaves the text whole, so the limit is the number of characters
    // shown so far.
    int Shown() { return Dialogue().text->maxVisibleCharacters; }

    Engine::Renderer renderer{Engine::Renderer::Settings{1080, 1920, false, "popups"}};
    UIControlModule* control = nullptr;
    ITutorialService* startedTutorial = nullptr;
};

TEST_F(PopupsTest, TheBottomBarOpensTheUpgradeAndWarehousePopupsOverTheDimmedTown) {
    struct Case {
        float x;
        std::string popupId;
    };
    // The x picks the button on the bottom bar, tapped 100 pixels above the edge: 200 opens the
    // upgrades and 880 the warehouse.
    for (const Case& c : {Case{200, "unit_upgrade_popup"}, Case{880, "warehouse_popup"}}) {
        TapAt(c.x, 100);
        Frames(2);
        EXPECT_TRUE(IsOpen(c.popupId)) << c.popupId;
        Frames(12); // the shade has faded in
        Screenshot(c.popupId);
        EXPECT_TRUE(FindObject("Shade")->IsActiveInHierarchy()) << "the town is dimmed";
        // Opening has to be reported as well: the event's type is the popup's id with "_open"
        // added, as in "warehouse_popup_open".
        const std::vector<std::string> types = FtueTypes();
        EXPECT_NE(std::find(types.begin(), types.end(), c.popupId + "_open"), types.end())
            << c.popupId;
        control->HidePopup(c.popupId);
        Frames(20); // the shade catches taps until it has faded out
        EXPECT_FALSE(IsOpen(c.popupId));
    }
}

TEST_F(PopupsTest, TheUpgradeListHasEveryConfiguredUnitAndTheWarehouseTheOwnedUnitsCurrencies) {
    OwnedUnit("mage");
    OwnedUnit("ghost"); // a saved unit whose kind is not configured
    UIViews::Popup::UnitUpgrade.Show();
    Frames(2);
    auto& upgrade = Popup<UnitUpgradePopup>("unit_upgrade_popup");
    // The list follows the configuration and not what is owned: of these six kinds the test itself
    // adds just the mage, and the owned ghost is missing from it.
    EXPECT_EQ(upgrade.UnitIds(),
              (std::vector<std::string>{"warrior", "archer", "mage", "ninja", "hero", "prince"}));
    Engine::SceneObject* cards = upgrade.scrollView->content.Get();
    ASSERT_NE(cards, nullptr);
    EXPECT_EQ(cards->Children().size(), upgrade.UnitIds().size()) << "a card for each";
    control->HidePopup("unit_upgrade_popup");

    // The warehouse goes the other way, from the owned units to their currencies, so it does meet
    // the ghost and has to pass over it.
    UIViews::Popup::Warehouse.Show();
    Frames(2);
    EXPECT_EQ(Popup<WarehousePopup>("warehouse_popup").CurrencyIds(),
              (std::vector<std::string>{"meat", "gem"}))
        << "the ghost is skipped";
}

TEST_F(PopupsTest, TheUpgradeListIsHeldAtItsTopWhileATutorialFlowRuns) {
    FlowTutorial tutorial;
    // Has to come before the first show, because the popup subscribes to the current tutorial as
    // it opens.
    GameplayServices::SetTutorial(&tutorial);
    auto& upgrade = Popup<UnitUpgradePopup>("unit_upgrade_popup");
    Engine::RectTransform* content = upgrade.scrollView->content->GetRectTransform();

    UIViews::Popup::UnitUpgrade.Show();
    EXPECT_TRUE(upgrade.scrollView->vertical) << "no flow runs";
    // Leaves the list scrolled down, so that the next show has something to bring back to the top.
    content->anchoredPosition = {0.0f, 300.0f};
    control->HidePopup("unit_upgrade_popup");
    EXPECT_EQ(tutorial.FlowStarted.Count(), 0u) << "unsubscribed once gone";

    tutorial.flow = "first_upgrade";
    UIViews::Popup::UnitUpgrade.Show();
    EXPECT_FALSE(upgrade.scrollView->vertical);
    EXPECT_EQ(content->anchoredPosition.y, 0.0f) << "back at the top";
    // The flow field still holds "first_upgrade" here, so the popup is released by the event
    // itself and not by asking the tutorial again.
    tutorial.FlowEnded.Invoke(tutorial, {"first_upgrade"});
    EXPECT_TRUE(upgrade.scrollView->vertical);
    tutorial.FlowStarted.Invoke(tutorial, {"second"});
    EXPECT_FALSE(upgrade.scrollView->vertical);

    UIViews::Popup::UnitUpgrade.Show(); // shown again while shown: no second subscription
    EXPECT_EQ(tutorial.FlowStarted.Count(), 1u);
    EXPECT_EQ(tutorial.FlowEnded.Count(), 1u);
}

TEST_F(PopupsTest, ALevelUpShowsItsUnitAndCapacitiesAndTheReviewFollowsItsCloseAtLevelFour) {
    PlayerLevelUpSystem::SetPlayerLevel(3);
    // 50 experience is enough to leave level 3. The level changes on a later frame, hence the wait
    // before the popup is looked for.
    CurrencyExtensions::AddCurrency(Contexts::sharedInstance().meta(), "xp", 50);
    Frames(3);
    ASSERT_TRUE(IsOpen("level_up_popup"));
    auto& popup = Popup<LevelUpPopup>("level_up_popup");
    EXPECT_EQ(popup.Level(), 4);
    EXPECT_EQ(popup.UnitID(), "mage");
    EXPECT_EQ(popup.UnitName(), "Mage");
    EXPECT_NE(popup.UnitSprite(), nullptr);
    EXPECT_EQ(popup.PreviousCapacity(), 7);
    EXPECT_EQ(popup.NewCapacity(), 8);
    // Half a second with the popup open, long enough to show that the review waits for the close
    // and not for a delay.
    Frames(30);
    Screenshot("level_up_popup");
    EXPECT_EQ(ReviewRequests(), 0u) << "not while it is open";

    control->HidePopup("level_up_popup");
    Frames(5);
    EXPECT_EQ(ReviewRequests(), 1u) << "level 4 is the configured level";

    // Level 5's row unlocks no unit: the popup shows the capacities only, and asks no review.
    CurrencyExtensions::AddCurrency(Contexts::sharedInstance().meta(), "xp", 90);
    Frames(3);
    ASSERT_TRUE(IsOpen("level_up_popup"));
    // The reference taken for level 4 now shows level 5: the popup object is reused, so its unit
    // from the last show must have been cleared. The capacity goes on from 8, the new value of the
    // level before.
    EXPECT_EQ(popup.Level(), 5);
    EXPECT_FALSE(popup.HasUnit());
    EXPECT_EQ(popup.PreviousCapacity(), 8);
    EXPECT_EQ(popup.NewCapacity(), 9);
    Frames(12);
    Screenshot("level_up_popup_no_unit");
    control->HidePopup("level_up_popup");
    Frames(5);
    EXPECT_EQ(ReviewRequests(), 1u);
}

TEST_F(PopupsTest, ADialogueLineOfAHundredCharactersTypesOutInTwoSeconds) {
    ASSERT_TRUE(DialoguePopup::Play("Tests/Dialogues/Lines"));
    ASSERT_TRUE(IsOpen("dialogue_popup"));
    // A hundred characters in 2 s are 50 a second, so 60 frames (1 s) show about 50. The tolerance
    // of 1 allows for the frame on which typing starts.
    Frames(60);
    EXPECT_TRUE(Dialogue().IsTyping());
    EXPECT_NEAR(Shown(), 50, 1);
    // Now 118 frames, or 1.97 s, with about 98 characters shown. The three frames after that pass
    // the 2 s mark.
    Frames(58);
    EXPECT_TRUE(Dialogue().IsTyping());
    Frames(3);
    EXPECT_FALSE(Dialogue().IsTyping());
    EXPECT_EQ(Shown(), 100);
    // A finished line stays where it is: the dialogue goes on by a tap and not by time.
    EXPECT_EQ(Dialogue().CurrentLineIndex(), 0);
}

TEST_F(PopupsTest, ATapCompletesALineTheNextAdvancesAndTheLastCloses) {
    Engine::LogCapture log;
    ASSERT_TRUE(DialoguePopup::Play("Tests/Dialogues/Lines"));
    Frames(60);
    Engine::SceneObject* actor = Dialogue().ActorVisual();
    ASSERT_NE(actor, nullptr);
    EXPECT_EQ(actor->GetTransform().LocalScale().x, 1.0f) << "on the left, not mirrored";

    // After 1 s the first line is half typed, so this tap shows the rest of it. The same tap on a
    // finished line moves on, as the next one does.
    TapAt(540, 960);
    EXPECT_FALSE(Dialogue().IsTyping()) << "the tap completed the line";
    EXPECT_EQ(Shown(), 100);
    EXPECT_EQ(Dialogue().CurrentLineIndex(), 0);
    TapAt(540, 960);
    EXPECT_EQ(Dialogue().CurrentLineIndex(), 1);
    ASSERT_NE(Dialogue().ActorVisual(), nullptr);
    EXPECT_EQ(Dialogue().ActorVisual()->GetTransform().LocalScale().x, -1.0f)
        << "on the right, mirrored";

    // "<color=...>Tagged</color> line" shows 11 characters: typed in 0.22 s, after which the
    // next tap goes on at once.
    Frames(16);
    // The 16 frames are 0.27 s. If the characters of the tags were typed too, the line would still
    // be running.
    EXPECT_FALSE(Dialogue().IsTyping());
    TapAt(540, 960);
    EXPECT_EQ(Dialogue().CurrentLineIndex(), 2);
    EXPECT_EQ(Dialogue().ActorVisual(), nullptr) << "a line without an actor";
    EXPECT_TRUE(Dialogue().IsTyping()) << "still typed";

    Dialogue().OnNextButtonClicked();
    Dialogue().OnNextButtonClicked();
    EXPECT_EQ(Dialogue().CurrentLineIndex(), 3);
    // This line names an actor, but the actor has no picture for the emotion. The dialogue logs
    // that and plays the line without a visual.
    EXPECT_EQ(Dialogue().ActorVisual(), nullptr);
    EXPECT_TRUE(log.Contains("No visual for angry emotion of Guide!"));

    Dialogue().OnNextButtonClicked(); // completes the last line
    EXPECT_TRUE(IsOpen("dialogue_popup"));
    Dialogue().OnNextButtonClicked();
    EXPECT_FALSE(IsOpen("dialogue_popup"));
}

TEST_F(PopupsTest, ADialogueThatCannotPlayShowsNothing) {
    Engine::LogCapture log;
    // An asset without lines and an asset that does not exist fail alike: Play returns false, logs
    // the reason and opens no popup.
    EXPECT_FALSE(DialoguePopup::Play("Tests/Dialogues/Empty"));
    EXPECT_TRUE(log.Contains("has no lines"));
    EXPECT_FALSE(DialoguePopup::Play("Tests/Dialogues/Nowhere"));
    EXPECT_TRUE(log.Contains("Tests/Dialogues/Nowhere"));
    EXPECT_FALSE(IsOpen("dialogue_popup"));

    // Shown straight through its shortcut, a dialogue without lines closes again.
    UIViews::Popup::Dialogue.Show([](std::shared_ptr<DialoguePopupProperties> record) {
        // This path skips the check made by Play, so the popup itself has to notice the empty
        // asset, and it gets two frames to close.
        record->dialogueAsset = "Tests/Dialogues/Empty";
        return record;
    });
    Frames(2);
    EXPECT_FALSE(IsOpen("dialogue_popup"));

    DialoguePopup::DialogueTest();
    EXPECT_TRUE(IsOpen("dialogue_popup")) << "the shipped test dialogue plays";
    Frames(30);
    Screenshot("dialogue_popup_typing");
    // Completes the first line and moves on to the second, which then has 120 frames (2 s) to type
    // before its picture is taken.
    Dialogue().OnNextButtonClicked();
    Dialogue().OnNextButtonClicked();
    Frames(120);
    Screenshot("dialogue_popup_right");
}

TEST_F(PopupsTest, TheUnitInformationPagesThroughItsListWrappingAtBothEnds) {
    MetaEntity& warrior = OwnedUnit("warrior");
    MetaEntity& archer = OwnedUnit("archer");
    MetaEntity& mage = OwnedUnit("mage");
    // Opens the popup on the warrior with the given list, also when it is open already, so each
    // part below starts from the same unit.
    auto show = [this, &warrior](std::shared_ptr<std::vector<std::string>> list) {
        control->ShowPopup("hero_info_popup", [&warrior, list](auto record) {
            // The record arrives as its base type and the cast is unchecked, so the popup id and
            // the properties type must belong together.
            auto typed = std::static_pointer_cast<HeroInfoPopupProperties>(record);
            typed->entity = &warrior;
            typed->list = list;
            return record;
        });
    };
    auto& popup = Popup<HeroInfoPopup>("hero_info_popup");

    show(std::make_shared<std::vector<std::string>>(
        std::vector<std::string>{"warrior", "archer", "mage"}));
    EXPECT_TRUE(popup.HasNavigation());
    EXPECT_EQ(popup.CurrentEntity(), &warrior);
    // From index 0 of three, left goes to index 2, right goes back to 0, and right again to 1, the
    // archer.
    popup.MoveLeft();
    EXPECT_EQ(popup.CurrentEntity(), &mage) << "left of the first is the last";
    popup.MoveRight();
    EXPECT_EQ(popup.CurrentEntity(), &warrior) << "right of the last is the first";
    popup.MoveRight();
    EXPECT_EQ(popup.CurrentEntity(), &archer);
    Frames(12);
    Screenshot("hero_info_popup");

    show(std::make_shared<std::vector<std::string>>(std::vector<std::string>{"warrior", "ghost"}));
    popup.MoveRight();
    EXPECT_EQ(popup.CurrentEntity(), &warrior) << "an id without a unit keeps the current one";

    show(std::make_shared<std::vector<std::string>>());
    // With no entries there is no index to wrap to, so both directions have to leave the unit as
    // it is.
    popup.MoveRight();
    popup.MoveLeft();
    EXPECT_EQ(popup.CurrentEntity(), &warrior) << "an empty list moves nowhere";

    // No list at all differs from an empty one: the popup then reports that it has no navigation,
    // and a move must still do no harm.
    show(nullptr);
    EXPECT_FALSE(popup.HasNavigation());
    popup.MoveRight();
    EXPECT_EQ(popup.CurrentEntity(), &warrior);
}

TEST_F(PopupsTest, QueuedPopupsShowOneAtATimeAndConfirmRunsTheActionThenCloses) {
    int confirmed = 0;
    // The first push shows its popup at once and the later ones wait. Each function fills in the
    // record for its own popup.
    Tolv::UISystem::PopupQueue queue;
    queue.Push("generic_popup", [&confirmed](auto record) {
        auto typed = std::static_pointer_cast<GenericPopupProperties>(record);
        typed->title = "Orders";
        typed->text = "Fill orders to earn gold and experience.";
        typed->buttonText = "Got it";
        typed->onConfirm = [&confirmed] { ++confirmed; };
        return record;
    });
    queue.Push("nowhere_popup");
    queue.Push("hero_pack_popup", [](auto record) {
        std::static_pointer_cast<HeroPackPopupProperties>(record)->packId = "starter_pack";
        return record;
    });
    EXPECT_TRUE(IsOpen("generic_popup"));
    EXPECT_FALSE(IsOpen("hero_pack_popup"));
    Frames(12);
    Screenshot("generic_popup");

    // Confirm runs the action and closes the popup, and that close brings up the next one within
    // the same call, as no frame runs before the checks.
    Popup<GenericPopup>("generic_popup").Confirm();
    EXPECT_EQ(confirmed, 1);
    EXPECT_FALSE(IsOpen("generic_popup"));
    EXPECT_TRUE(IsOpen("hero_pack_popup")) << "the unknown id was skipped";
    // The popup on screen no longer counts as pending, and the unknown id has left the queue too
    // instead of holding it up.
    EXPECT_EQ(queue.Pending(), 0u);
    Frames(12);
    Screenshot("hero_pack_popup");
}

} // namespace
