/*
 * Checks that layout groups and size fitters give their children, or themselves, the expected
 * rectangles. Some tests ask for the layout at once with ForceRebuildLayoutImmediate, others
 * change a field and step a frame to see that the change is picked up unasked. Rectangles are read
 * in the parent's space, whose origin is the parent's centre with y upwards, so the first child of
 * a column starts at the largest y. Pending rebuilds are held in state shared by the tests, and
 * the fixture clears it around each one.
 */
#include "engine/ui/LayoutGroup.h"

#include <gtest/gtest.h>

#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneTemplates.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiComponents.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace {

using namespace Engine;
using namespace Engine::Ui;
using UiTest::UiFixture;

class LayoutGroupTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        // Requests left in the shared queue by an earlier test would otherwise be counted by this
        // one.
        LayoutRebuilder::Clear();
        // Makes the component types known by name, which the list built from JSON needs.
        UiComponents::Register();
    }
    void TearDown() override {
        UiFixture::TearDown();
        // Comes after the scene is taken down, so requests queued during that are dropped as well.
        LayoutRebuilder::Clear();
    }
    /// The rectangle of `object` in its parent's space.
    static Rect InParent(SceneObject* object) {
        return RectLayout::RectInParent(*object->GetRectTransform());
    }
};

TEST_F(LayoutGroupTest, AHorizontalGroupPlacesThreeChildrenAfterPaddingAndSpacing) {
    // A 300 x 100 row whose top-left corner is at (-150, 50) in the canvas.
    SceneObject* row = MakeElement("Row", {300, 100});
    auto& group = row->AddComponent<HorizontalLayoutGroup>();
    // The order is left, right, top, bottom, as the sums below show: 10 and 5 go into the width, 8
    // and 4 into the height.
    group.padding = {10, 5, 8, 4};
    group.spacing = 6;
    // Without this the room left over could be spread among the children, and they would no longer
    // sit side by side with just the spacing between them.
    group.childForceExpandWidth = group.childForceExpandHeight = false;
    SceneObject* a = MakeElement("A", {40, 20}, {}, row);
    SceneObject* b = MakeElement("B", {50, 30}, {}, row);
    SceneObject* c = MakeElement("C", {60, 10}, {}, row);
    LayoutRebuilder::ForceRebuildLayoutImmediate(*row->GetRectTransform());
    // x: 10 from the left edge, then 40 + 6, 50 + 6; each child hangs from the top padding.
    EXPECT_EQ(InParent(a), (Rect{-140, 50 - 8 - 20, 40, 20}));
    EXPECT_EQ(InParent(b), (Rect{-94, 50 - 8 - 30, 50, 30}));
    EXPECT_EQ(InParent(c), (Rect{-38, 50 - 8 - 10, 60, 10}));
    // The width adds up to 177 with padding and spacing, while the height takes the tallest child:
    // 8 + 30 + 4 = 42.
    EXPECT_FLOAT_EQ(group.PreferredWidth(), 10 + 40 + 6 + 50 + 6 + 60 + 5);
    EXPECT_FLOAT_EQ(group.PreferredHeight(), 8 + 30 + 4);

    // Centred, the block of 162 units sits in the middle of the 285 left by the padding.
    group.childAlignment = Alignment::MiddleCenter;
    LayoutRebuilder::ForceRebuildLayoutImmediate(*row->GetRectTransform());
    // Of the 285 units, 123 are free and half of them, 61.5, go to the left: the row starts at
    // -78.5. Upwards, the padding leaves 88, whose middle is at -2.
    const float left = -150 + 10 + (300 - 15 - 162) * 0.5f;
    EXPECT_FLOAT_EQ(InParent(a).x, left);
    EXPECT_FLOAT_EQ(InParent(a).Center().y, 50 - 8 - (100 - 12) * 0.5f);
}

TEST_F(LayoutGroupTest, ControlledChildrenShareTheRoomByMinimumPreferredAndFlexibleSizes) {
    SceneObject* column = MakeElement("Column", {100, 200});
    auto& group = column->AddComponent<VerticalLayoutGroup>();
    // The group now sets the children's sizes itself, so the 5 x 5 they are created with doesn't
    // matter.
    group.childControlWidth = group.childControlHeight = true;
    group.childForceExpandWidth = true;
    group.childForceExpandHeight = false;
    group.spacing = 10;
    struct Child {
        float preferred;
        float flexible;
        float expected;
    };
    // 200 - 20 spacing - 30 - 50 preferred = 100 left, shared 1 : 3 by flexibility.
    const Child children[] = {{30, 1, 55}, {50, 3, 125}, {0, -1, 0}};
    std::vector<SceneObject*> objects;
    for (const Child& c : children) {
        SceneObject* o = MakeElement("Row", {5, 5}, {}, column);
        auto& element = o->AddComponent<LayoutElement>();
        element.preferredHeight = c.preferred;
        element.flexibleHeight = c.flexible;
        objects.push_back(o);
    }
    LayoutRebuilder::ForceRebuildLayoutImmediate(*column->GetRectTransform());
    // Follows the upper edge down the column: 100, then 35, then -100. The spacing is counted
    // before the empty third child too, which brings the total to exactly 200.
    float top = 100;
    for (std::size_t i = 0; i < objects.size(); ++i) {
        const Rect r = InParent(objects[i]);
        EXPECT_FLOAT_EQ(r.height, children[i].expected) << i;
        EXPECT_FLOAT_EQ(r.y + r.height, top) << i;
        EXPECT_FLOAT_EQ(r.width, 100) << "expanded across the column";
        top -= children[i].expected + 10;
    }
    // An ignored child keeps its own place and size; an inactive one takes no room.
    objects[0]->GetComponent<LayoutElement>()->ignoreLayout = true;
    objects[1]->SetActive(false);
    LayoutRebuilder::ForceRebuildLayoutImmediate(*column->GetRectTransform());
    EXPECT_FLOAT_EQ(InParent(objects[0]).height, 55);
    // The third child is now the one left in the layout, so it starts at the column's upper edge.
    EXPECT_FLOAT_EQ(InParent(objects[2]).y + InParent(objects[2]).height, 100);
}

TEST_F(LayoutGroupTest, ChangesAreLaidOutBeforeTheNextFrameIsDrawn) {
    SceneObject* row = MakeElement("Row", {300, 100});
    auto& group = row->AddComponent<HorizontalLayoutGroup>();
    group.childForceExpandWidth = false;
    SceneObject* a = MakeElement("A", {40, 20}, {}, row);
    SceneObject* b = MakeElement("B", {40, 20}, {}, row);
    // No rebuild is asked for by hand in this test; stepping the frame has to be enough. The row's
    // left edge is at -150, so after A's 40 units B starts at -110.
    driver.Step(1.0 / 60.0);
    EXPECT_FLOAT_EQ(InParent(b).x, -110);
    group.spacing = 20; // a plain field: noticed by the group's own check
    driver.Step(1.0 / 60.0);
    EXPECT_FLOAT_EQ(InParent(b).x, -90);
    // B moves to the very start, since neither A's width nor the spacing beside it is counted any
    // more.
    a->SetActive(false);
    driver.Step(1.0 / 60.0);
    EXPECT_FLOAT_EQ(InParent(b).x, -150);
    // The frame has worked through every request and left none for the next one.
    EXPECT_EQ(LayoutRebuilder::PendingCount(), 0u);
}

TEST_F(LayoutGroupTest, AContentSizeFitterGrowsWithItsText) {
    SceneObject* label = MakeElement("Label", {200, 10});
    auto& text = label->AddComponent<Text>();
    text.fontSize = 20;
    text.SetText("One");
    auto& fitter = label->AddComponent<ContentSizeFitter>();
    fitter.verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    driver.Step(1.0 / 60.0);
    const float oneLine = label->GetRectTransform()->GetRect().height;
    // The fitter has replaced the initial height of 10. The exact line height depends on the font,
    // so it is bounded here and then used as the measure for the longer texts.
    EXPECT_GT(oneLine, 20.0f);
    EXPECT_LT(oneLine, 30.0f);
    text.SetText("One\nTwo\nThree");
    driver.Step(1.0 / 60.0);
    EXPECT_FLOAT_EQ(label->GetRectTransform()->GetRect().height, oneLine * 3);
    // Wrapped at the width: a long line takes several lines.
    text.SetText("a long line of words that cannot fit in two hundred units");
    driver.Step(1.0 / 60.0);
    EXPECT_GE(label->GetRectTransform()->GetRect().height, oneLine * 2);
    fitter.horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
    // Wrapping is turned off together with the horizontal fit, so the width grows past 200 to hold
    // the sentence and the height falls back to one line.
    text.wordWrapping = false;
    driver.Step(1.0 / 60.0);
    EXPECT_FLOAT_EQ(label->GetRectTransform()->GetRect().height, oneLine);
    EXPECT_GT(label->GetRectTransform()->GetRect().width, 200.0f);
}

TEST_F(LayoutGroupTest, AListFromDataFitsItsRows) {
    // The list starts with a height of 0 and has to get it from its rows. The empty rectTransform
    // entries give the rows a rectangle with default values, which the group then sets.
    const char* LIST = R"({
      "name": "List", "rectTransform": {"size": {"x": 120, "y": 0}},
      "components": [
        {"type": "VerticalLayoutGroup", "fields": {"spacing": 4, "padding": {"top": 2, "bottom": 2},
          "childControlWidth": true, "childControlHeight": true, "childForceExpandHeight": false}},
        {"type": "ContentSizeFitter", "fields": {"verticalFit": "PreferredSize"}}
      ],
      "children": [
        {"name": "R1", "rectTransform": {}, "components": [{"type": "LayoutElement", "fields": {"preferredHeight": 30}}]},
        {"name": "R2", "rectTransform": {}, "components": [{"type": "LayoutElement", "fields": {"preferredHeight": 30}}]}
      ]
    })";
    SceneObject* list =
        SceneTemplates::InstantiateTree(Json::parse(LIST), &canvas->GetSceneObject());
    ASSERT_NE(list, nullptr);
    LayoutRebuilder::ForceRebuildLayoutImmediate(*list->GetRectTransform());
    // Padding, two rows of 30 and the spacing between them make 68. The fitter works on the height
    // alone, so the width stays at 120 and the rows are stretched to it.
    EXPECT_FLOAT_EQ(list->GetRectTransform()->GetRect().height, 2 + 30 + 4 + 30 + 2);
    EXPECT_FLOAT_EQ(list->Find("R2")->GetRectTransform()->GetRect().width, 120);
}

} // namespace
