/*
 * Builds three toggles of one group from JSON and taps them to check which one is on, which
 * handlers run and in what order, and whether the check marks follow. The data wires A and B each
 * to a LayerSwitch on their own object, whose method adds an entry such as "A off" to a shared
 * list; C has no handler, so its changes leave no entry there. A last test makes a toggle without
 * a group in code and counts its events through a subscription.
 */
#include "engine/ui/Toggle.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/ComponentMethods.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneTemplates.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace {

using namespace Engine;
using namespace Engine::Ui;

// The list lives outside the fixture because the components that write to it are created from data
// and hold no reference to the test. It lasts as long as the process, so SetUp has to empty it, or
// entries of an earlier test would spoil the exact comparisons.
std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}

class LayerSwitch : public Component {
public:
    void OnToggle(bool on) { Calls().push_back(GetSceneObject().Name() + (on ? " on" : " off")); }
};

// Three toggles of one group side by side (x 100-140, 180-220, 260-300); A and C start on.
// References are paths from the tree's root ("" is the root).
const char* OPTIONS = R"({
  "name": "Options", "rectTransform": {"size": {"x": 400, "y": 200}},
  "components": [{"type": "ToggleGroup"}],
  "children": [
    {"name": "A", "rectTransform": {"size": {"x": 40, "y": 40}, "anchoredPosition": {"x": -80, "y": 0}},
     "components": [{"type": "Image"}, {"type": "LayerSwitch"},
       {"type": "Toggle", "fields": {"isOn": true, "group": "", "graphic": "A/Check",
         "onValueChanged": [{"component": "LayerSwitch", "method": "OnToggle", "dynamic": true}],
         "onValueChangedTargets": ["A"]}}],
     "children": [{"name": "Check", "rectTransform": {}, "components": [{"type": "Image", "fields": {"raycastTarget": false}}]}]},
    {"name": "B", "rectTransform": {"size": {"x": 40, "y": 40}},
     "components": [{"type": "Image"}, {"type": "LayerSwitch"},
       {"type": "Toggle", "fields": {"group": "", "graphic": "B/Check",
         "onValueChanged": [{"component": "LayerSwitch", "method": "OnToggle", "dynamic": true}],
         "onValueChangedTargets": ["B"]}}],
     "children": [{"name": "Check", "rectTransform": {}, "components": [{"type": "Image", "fields": {"raycastTarget": false}}]}]},
    {"name": "C", "rectTransform": {"size": {"x": 40, "y": 40}, "anchoredPosition": {"x": 80, "y": 0}},
     "components": [{"type": "Image"}, {"type": "Toggle", "fields": {"isOn": true, "group": ""}}]}
  ]
})";

class ToggleTest : public UiTest::UiInputFixture {
protected:
    void SetUp() override {
        UiInputFixture::SetUp();
        Calls().clear();
        // Both registrations come before the tree is built, because the JSON refers to the
        // component and its method by name.
        ComponentRegistry::Instance().Register<LayerSwitch>("LayerSwitch");
        ComponentMethods::Instance().Register<LayerSwitch>("OnToggle", &LayerSwitch::OnToggle);
        options = SceneTemplates::InstantiateTree(Json::parse(OPTIONS), &canvas->GetSceneObject());
        ASSERT_NE(options, nullptr);
        // States reads the toggles by index, so they are stored in the order A, B, C.
        for (const char* name : {"A", "B", "C"}) {
            toggles.push_back(options->Find(name)->GetComponent<Toggle>());
        }
    }
    std::vector<bool> States() const {
        return {toggles[0]->IsOn(), toggles[1]->IsOn(), toggles[2]->IsOn()};
    }

    SceneObject* options = nullptr;
    std::vector<Toggle*> toggles;
};

TEST_F(ToggleTest, AGroupKeepsExactlyOneToggleOn) {
    EXPECT_EQ(States(), (std::vector<bool>{true, false, false})) << "the first one on wins";
    Tap({200, 100});
    EXPECT_EQ(States(), (std::vector<bool>{false, true, false}));
    // The list was emptied before the tree was loaded, so this also shows that loading left no
    // entries. The toggle that gives way reports before the one that takes over.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"A off", "B on"}));
    EXPECT_FALSE(options->Find("A/Check")->GetComponent<Ui::Image>()->IsEnabled());
    EXPECT_TRUE(options->Find("B/Check")->GetComponent<Ui::Image>()->IsEnabled());
    Calls().clear();
    Tap({200, 100});
    EXPECT_EQ(States(), (std::vector<bool>{false, true, false})) << "the one on stays on";
    EXPECT_TRUE(Calls().empty());

    options->GetComponent<ToggleGroup>()->allowSwitchOff = true;
    Tap({200, 100});
    EXPECT_EQ(States(), (std::vector<bool>{false, false, false}));
    EXPECT_FALSE(options->GetComponent<ToggleGroup>()->AnyTogglesOn());
}

TEST_F(ToggleTest, AFreeToggleFlipsAndSetWithoutNotifyRaisesNothing) {
    // The canvas centre is at (200, 100), so this toggle covers x 180-220 and y 160-200, clear of
    // B at y 80-120, and the taps at (200, 180) land in its middle. The first tap turns it on and
    // the second off, which makes two events.
    auto& free = MakeImage("Free", {40, 40}, {0, 80}).GetSceneObject().AddComponent<Toggle>();
    int raised = 0;
    auto s = free.onValueChanged.listeners.Subscribe([&](bool) { ++raised; });
    Tap({200, 180});
    Tap({200, 180});
    EXPECT_FALSE(free.IsOn());
    EXPECT_EQ(raised, 2);
    free.SetIsOnWithoutNotify(true);
    EXPECT_TRUE(free.IsOn());
    EXPECT_EQ(raised, 2);
}

} // namespace
