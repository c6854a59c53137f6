/*
 * Checks how the control module routes calls to its panel and popup layers by id and by frame
 * type, and how modules are looked up through the manager. Each test starts from the fixture's
 * scene, where the manager is already initialised and no frame is shown. Most calls go through
 * control, and the outcome is read from the frames' active state, the hook log or the captured
 * engine log.
 */
#include "ui_framework/layers/UIControlModule.h"

#include <gtest/gtest.h>

#include "tests/ui_framework/layers/ScreensTestSupport.h"
#include "ui_framework/layers/UIShortcuts.h"
#include "ui_framework/manager/UICameraModule.h"

namespace {

using namespace ScreensTest;
using Engine::LogCapture;
using Engine::LogLevel;

class UIControlModuleTest : public ScreensFixture {};

TEST_F(UIControlModuleTest, ModulesAreFoundByTheirExactTypeOnly) {
    LogCapture log;
    EXPECT_EQ(UIManager::GetModule<UIControlModule>(), control);
    EXPECT_NE(UIManager::GetModule<UIPopupQueueModule>(), nullptr);
    // A lookup that fails returns null and logs one error, so the two misses here give two
    // messages in call order.
    EXPECT_EQ(UIManager::GetModule<UICameraModule>(), nullptr);
    EXPECT_EQ(UIManager::GetModule<UIModule>(), nullptr);
    const std::vector<std::string> errors = log.Messages(LogLevel::Error);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("Module 'Tolv.UISystem.UICameraModule' not found"), std::string::npos)
        << errors[0];
    EXPECT_NE(errors[1].find("Module 'Tolv.UISystem.UIModule' not found"), std::string::npos);
}

TEST_F(UIControlModuleTest, EveryFrameBelowStartsHiddenAndASecondInitializeOnlyWarns) {
    for (UIBase* frame : root->GetComponentsBelow<UIBase>(true)) {
        EXPECT_FALSE(frame->GetSceneObject().IsActiveSelf()) << frame->ID();
        EXPECT_FALSE(frame->IsActive()) << frame->ID();
    }
    // The capture starts after the fixture has built the scene, so the single warning belongs to
    // the call below.
    LogCapture log;
    control->Initialize();
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
    EXPECT_TRUE(log.Contains("UIManager is already initialized."));
    EXPECT_TRUE(Log().empty()) << "nothing is initialised twice";
    // The frame that was inactive in the scene data is registered too.
    control->ShowPanel("hidden_panel");
    EXPECT_TRUE(Panels().Find("hidden_panel")->IsActive());
}

TEST_F(UIControlModuleTest, IdsAndTypesReachOnlyTheirOwnLayer) {
    // A layer ignores an id it does not hold, even when the other layer has a frame of that id:
    // nothing is thrown and no hook runs.
    control->ShowPanel("a_popup");
    control->ShowPopup("bar_panel");
    control->ShowPanel("nobody");
    EXPECT_FALSE(PopupA().IsActive());
    EXPECT_FALSE(Bar().IsActive());
    EXPECT_TRUE(Log().empty());

    control->ShowPopup<TaggedPopup<0>>();
    EXPECT_TRUE(PopupA().IsActive()) << "the popup registered under exactly that type";
    control->ShowPanel<TaggedPanel<0>>();
    EXPECT_TRUE(Bar().IsActive());
    control->HidePopup<TaggedPopup<0>>();
    EXPECT_FALSE(PopupA().IsActive());
}

TEST_F(UIControlModuleTest, ARepeatedIdOrFrameTypeInOneLayerIsADuplicateKey) {
    EXPECT_THROW(Panels().Register(Bar()), DuplicateKeyError) << "the same id";
    Engine::SceneObject* other = Engine::SceneObject::Create("Other");
    auto& twin = other->AddComponent<TaggedPanel<0>>();
    // The twin has a new id but shares its class with bar_panel, so the id is accepted and the
    // type is what throws. Register does not take the id back afterwards.
    twin.id = "twin_panel";
    EXPECT_THROW(Panels().Register(twin), DuplicateKeyError) << "a second frame of one class";
    EXPECT_TRUE(Panels().Has("twin_panel")) << "the id went in before the type failed";
    EXPECT_EQ(Panels().Find("bar_panel"), &Bar()) << "what was registered before stays";
}

TEST_F(UIControlModuleTest, TypedShortcutsShowWithAnEditedCopyOfTheDefaultRecord) {
    const UIPopupShortcut<TestPopupProperties> popupA{"a_popup"};
    // The function receives a copy of the default record, already in its own type, and the popup
    // is shown with what it returns.
    popupA.Show([](std::shared_ptr<TestPopupProperties> p) {
        p->title = "Hello";
        return p;
    });
    ASSERT_TRUE(PopupA().IsActive());
    EXPECT_EQ(PopupA().Properties()->title, "Hello");
    EXPECT_EQ(PopupA().defaultProperties->title, "") << "the default record is not edited";
    EXPECT_NE(PopupA().Properties(), PopupA().defaultProperties);
    popupA.Hide();
    EXPECT_FALSE(PopupA().IsActive());
    // A shortcut converts implicitly to its id, so it can be passed where an id string is
    // expected.
    const std::string& id = popupA;
    EXPECT_EQ(id, "a_popup");
}

} // namespace
