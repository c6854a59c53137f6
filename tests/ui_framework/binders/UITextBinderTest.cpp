/*
 * Checks that text binders turn view-model properties into label text and follow the announcements
 * of those properties. A test builds a root object holding a view model, hangs a label with a
 * binder beneath it through MakeBinder(), and compares the label's text with what the format
 * should give. Activating the label starts the chain: the binder looks up its names on the view
 * model above it and writes the text. Later changes arrive through OnPropertyChanged() while the
 * binder is enabled. The popup test follows the same path through a record that appears only when
 * the popup is shown.
 */
#include "ui_framework/binders/UITextBinder.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "engine/core/FrameDriver.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "ui_framework/binding/ViewModelBase.h"
#include "ui_framework/frames/UIPopup.h"

namespace {

using namespace Tolv::UISystem;
using namespace Tolv::UISystem::Binding;

class ScoreViewModel : public ViewModelBase {
public:
    // Public so that a test can change the value without announcing it. The bindable names are
    // those of the getters, "Current" and "Max", not of these fields.
    int current = 3;
    std::int64_t max = 10;
    int Current() const { return current; }
    std::int64_t Max() const { return max; }
    TOLV_VIEW_MODEL_PROPERTIES(ScoreViewModel, ViewModelBase, TOLV_VIEW_MODEL_PROPERTY(Current),
                               TOLV_VIEW_MODEL_PROPERTY(Max))
};

struct TitledProperties : UIPopupProperties {
    TOLV_UI_PROPERTIES(TitledProperties, UIPopupProperties, (std::string, title))
};

class TitledPopup : public UIPopup<TitledProperties> {};

/// Counts its refreshes.
class CountingBinder : public UITextBinder {
public:
    // The announcement test shows three texts (3, 7, 8) but expects 2 binds, so not each change of
    // the text passes through Bind().
    int binds = 0;

protected:
    void Bind() override {
        ++binds;
        UITextBinder::Bind();
    }
};

class BindingTest : public ::testing::Test {
protected:
    // Reset on both sides of a test, so that it neither finds objects of an earlier test nor
    // leaves its own behind.
    void SetUp() override { Engine::SceneManager::Instance().Reset(); }
    void TearDown() override { Engine::SceneManager::Instance().Reset(); }

    /// A text binder with the given format and bindings under a view model's object.
    template <class Binder = UITextBinder>
    Binder& MakeBinder(Engine::SceneObject& owner, const std::string& format,
                       std::vector<std::string> names) {
        Engine::SceneObject* object = Engine::SceneObject::Create("Label", &owner);
        // The object stays inactive until the format and the names are set, because enabling the
        // binder makes it read them at once. Activated earlier, it would compose its first text
        // from an unfinished setup.
        object->SetActive(false);
        object->AddRectTransform();
        object->AddComponent<Engine::Ui::Text>();
        auto& binder = object->AddComponent<Binder>();
        binder.format = format;
        for (std::string& name : names) {
            binder.bindProperties.emplace_back(std::move(name));
        }
        object->SetActive(true);
        return binder;
    }
    static const std::string& Shown(const UITextBinder& binder) {
        return binder.GetComponent<Engine::Ui::Text>()->text;
    }

    // No test here steps a frame, so the texts have to be up to date as soon as the activating or
    // announcing call returns.
    Engine::FrameDriver driver;
};

TEST_F(BindingTest, TextBindersComposeTheirValues) {
    struct Case {
        const char* format;
        std::vector<std::string> names;
        const char* expected;
    };
    // A name that does not resolve leaves its placeholder empty and keeps the rest of the format,
    // so "Missing" gives "3/". The last format holds a backslash and an n as two characters, which
    // must come out as one line break.
    const Case cases[] = {
        {"{0}", {"Current"}, "3"},
        {"{0}", {"current"}, ""}, // names are case-sensitive
        {"{0}/{1}", {"Current", "Max"}, "3/10"},
        {"{0}/{1}", {"Current", "Missing"}, "3/"},
        {"{0}\\n{1}", {"Current", "Max"}, "3\n10"},
    };
    Engine::SceneObject* root = Engine::SceneObject::Create("Score");
    root->AddComponent<ScoreViewModel>();
    for (const Case& c : cases) {
        EXPECT_EQ(Shown(MakeBinder(*root, c.format, c.names)), c.expected) << c.format;
    }
}

TEST_F(BindingTest, AnnouncementsRefreshOnlyExactNamesAndOnlyWhileEnabled) {
    Engine::SceneObject* root = Engine::SceneObject::Create("Score");
    auto& model = root->AddComponent<ScoreViewModel>();
    auto& binder = MakeBinder<CountingBinder>(*root, "{0}", {"Current"});
    model.current = 7;
    // The model already holds 7, so a binder that ignored case would show it here.
    model.OnPropertyChanged("current");
    EXPECT_EQ(Shown(binder), "3");
    model.OnPropertyChanged("Current");
    EXPECT_EQ(Shown(binder), "7");

    binder.GetSceneObject().SetActive(false);
    model.current = 8;
    model.OnPropertyChanged("Current");
    EXPECT_EQ(Shown(binder), "7") << "a disabled binder hears nothing";
    EXPECT_EQ(model.PropertyChanged().Count(), 0u);
    binder.GetSceneObject().SetActive(true);
    EXPECT_EQ(Shown(binder), "8") << "enabling refreshes";
    EXPECT_EQ(binder.binds, 2);
    EXPECT_EQ(model.PropertyChanged().Count(), 1u) << "subscribed once";
}

TEST_F(BindingTest, PropertiesFieldsResolveOnTheFramesRecordAndFailuresAreRetried) {
    Engine::SceneObject* root = Engine::SceneObject::Create("Popup");
    auto& popup = root->AddComponent<TitledPopup>();
    popup.id = "titled_popup";
    auto& binder = MakeBinder(*root, "{0} {1}", {"Properties.title", "Properties.background"});
    // Both placeholders are empty, which leaves just the space between them.
    EXPECT_EQ(Shown(binder), " ") << "no record yet";
    // Before the first show the declared record type answers for the field's type, own or
    // inherited, while there is still no value.
    BindingProperty early("Properties.title");
    BindingProperty inherited("Properties.background");
    ASSERT_NE(early.GetPropertyType(popup), nullptr);
    EXPECT_EQ(*early.GetPropertyType(popup), typeid(std::string));
    ASSERT_NE(inherited.GetPropertyType(popup), nullptr);
    EXPECT_EQ(*inherited.GetPropertyType(popup), typeid(bool));
    EXPECT_TRUE(early.GetPropertyValue(popup).IsNone());

    auto record = std::make_shared<TitledProperties>();
    record->title = "Hello";
    popup.Show(record);
    // The announcement of the record's own "title" refreshes the binder, which then reads the
    // inherited field too.
    EXPECT_EQ(Shown(binder), "Hello True");
    // The same BindingProperty found no value before the show. Reading through it again proves
    // that the earlier miss was not remembered.
    const BoundValue title = early.GetPropertyValue(popup);
    ASSERT_NE(title.As<std::string>(), nullptr) << "the record, once there";
    EXPECT_EQ(*title.As<std::string>(), "Hello");

    BindingProperty missing("Properties.Title");
    EXPECT_TRUE(missing.GetPropertyValue(popup).IsNone());
    EXPECT_EQ(missing.GetPropertyType(popup), nullptr);
    BindingProperty typed("Properties.title");
    EXPECT_EQ(*typed.GetPropertyType(popup), typeid(std::string));
    // The property has already been resolved against the popup. Given a model of another type, it
    // must look the name up afresh instead of applying what it found on the popup.
    ScoreViewModel other;
    EXPECT_TRUE(typed.GetPropertyValue(other).IsNone()) << "a view model without a record";
}

} // namespace
