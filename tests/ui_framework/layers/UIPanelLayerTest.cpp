/*
 * Checks which panels the panel layer shows, under which parent, with which record and in what
 * order it hides them. Panels reach the layer in three ways: singly by id, as a PanelSet that
 * replaces the current selection, and as base panels that the layer stores and can show again
 * later. The tests compare the hook log exactly, so they clear it after their preparation and
 * before the call under test.
 */
#include "ui_framework/layers/UIPanelLayer.h"

#include <gtest/gtest.h>

#include "tests/ui_framework/layers/ScreensTestSupport.h"

namespace {

using namespace ScreensTest;

class UIPanelLayerTest : public ScreensFixture {
protected:
    // Builds an update that writes the label into the record it is given and passes the same
    // record on. The cast is unchecked, so use it only for panels whose record is a
    // TestPanelProperties.
    static PropertiesUpdate Label(const std::string& label) {
        return [label](std::shared_ptr<IUIProperties> record) {
            std::static_pointer_cast<TestPanelProperties>(record)->label = label;
            return record;
        };
    }
};

TEST_F(UIPanelLayerTest, ShownPanelsGoUnderTheParentOfTheirPriority) {
    // The edit is applied before the panel is placed, so side_panel goes under Top while
    // bar_panel, shown without an edit, lands under Default.
    control->ShowPanel("side_panel", [](std::shared_ptr<IUIProperties> record) {
        std::static_pointer_cast<UIPanelProperties>(record)->priority = UIPanelPriority::Top;
        return record;
    });
    control->ShowPanel("bar_panel");
    EXPECT_EQ(Side().GetSceneObject().Parent()->Name(), "Top");
    EXPECT_EQ(Bar().GetSceneObject().Parent()->Name(), "Default");
    ASSERT_EQ(Panels().ActiveList().size(), 2u);
    EXPECT_EQ(Panels().ActiveList()[0].priority, UIPanelPriority::Top);
}

TEST_F(UIPanelLayerTest, SetPanelsHidesWhatTheSetLeavesOutAndReShowsOnlyTheRecord) {
    PanelSet set;
    set.Set("bar_panel", Label("first"));
    // A null update shows the panel without editing its record.
    set.Set("bottom_panel", nullptr);
    control->SetPanels(&set);
    ASSERT_TRUE(Bar().IsActive());
    ASSERT_TRUE(Bottom().IsActive());
    Log().clear();

    // This set keeps bar_panel, leaves out bottom_panel and names an id no panel has. The log
    // below shows the hide running before the new record arrives, and the unknown id being passed
    // over.
    PanelSet next;
    next.Set("bar_panel", Label("second"));
    next.Set("unknown_panel", nullptr);
    control->SetPanels(&next);
    EXPECT_FALSE(Bottom().IsActive());
    EXPECT_EQ(Bar().Properties()->label, "second");
    EXPECT_EQ(Log(), (std::vector<std::string>{"bottom_panel OnBeforeDisappear",
                                               "bottom_panel OnAfterDisappear",
                                               "bar_panel OnPropertiesSet"}))
        << "an active panel only receives its new record";

    // A null set and an empty set both hide everything. The first set is shown again in each round
    // so that there is something to hide.
    for (const bool withNone : {false, true}) {
        control->SetPanels(&set);
        const PanelSet empty;
        control->SetPanels(withNone ? nullptr : &empty);
        EXPECT_FALSE(Bar().IsActive()) << withNone;
        EXPECT_FALSE(Bottom().IsActive()) << withNone;
        EXPECT_TRUE(Panels().ActiveList().empty()) << withNone;
    }
}

TEST_F(UIPanelLayerTest, HideAllHidesTheLastActivatedFirst) {
    control->ShowPanel("side_panel");
    control->ShowPanel("bar_panel");
    control->ShowPanel("bottom_panel");
    Log().clear();
    // Shown as side, bar, bottom, so hidden as bottom, bar, side; each panel finishes both of its
    // hooks before the next one starts.
    control->HideAllPanels();
    EXPECT_EQ(Log(), (std::vector<std::string>{
                         "bottom_panel OnBeforeDisappear", "bottom_panel OnAfterDisappear",
                         "bar_panel OnBeforeDisappear", "bar_panel OnAfterDisappear",
                         "side_panel OnBeforeDisappear", "side_panel OnAfterDisappear"}));
}

TEST_F(UIPanelLayerTest, BasePanelsFromAnAssetHandEachPanelTheAssetsOwnRecord) {
    std::shared_ptr<UIBasePanels> asset = UIBasePanels::Load("PanelBases/TestBar");
    ASSERT_NE(asset, nullptr);
    EXPECT_EQ(UIBasePanels::Load("PanelBases/TestBar"), asset) << "loaded once";
    // The flag decides whether the stored panels are also shown at once.
    asset->LoadBasePanels(false);
    EXPECT_FALSE(Bar().IsActive()) << "stored, not shown";
    asset->LoadBasePanels(true);
    ASSERT_TRUE(Bar().IsActive());
    // Kept to compare by pointer further down: the record is not copied for a show, so a change
    // made to it would still be there at the next one.
    const std::shared_ptr<TestPanelProperties> first = Bar().Properties();
    EXPECT_EQ(first->label, "from the asset");
    control->HideAllPanels();
    Panels().ShowBasePanels();
    EXPECT_EQ(Bar().Properties(), first) << "the same record object on every show";

    // The layer keeps the set itself: a later change to it reaches what popups fall back to.
    const std::shared_ptr<PanelSet> base = Panels().BasePanels();
    control->SetBasePanels(base, false);
    base->Set("bottom_panel", nullptr);
    EXPECT_TRUE(Panels().BasePanelIds().Contains("bottom_panel"));
}

TEST_F(UIPanelLayerTest, ARepeatedIdInAPanelSetAssetIsADuplicateKey) {
    UIBasePanels asset;
    asset.panels.resize(2);
    // Both entries get the same id, and the exception comes before bar_panel is shown.
    asset.panels[0].id = asset.panels[1].id = "bar_panel";
    EXPECT_THROW(asset.LoadBasePanels(true), DuplicateKeyError);
    EXPECT_FALSE(Bar().IsActive());
}

} // namespace
