/*
 * Checks that the property records of popups and panels reach bindings by name, and which of their
 * fields take part in scene data. Each record type is put in an otherwise empty frame and shown
 * with its default record, and the property names announced by that show are compared, in order,
 * with a table. A second test follows one callback field the whole way: its type is known before a
 * show, JSON neither sets nor writes it, and after the show a binding finds it and can call it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "screens/records/BottomPanelProperties.h"
#include "screens/records/CurrencyPanelProperties.h"
#include "screens/records/DialoguePopupProperties.h"
#include "screens/records/GenericPopupProperties.h"
#include "screens/records/HeroInfoPopupProperties.h"
#include "screens/records/HeroPackPopupProperties.h"
#include "screens/records/RewardPopupProperties.h"
#include "screens/records/ShopPopupProperties.h"
#include "ui_framework/binding/BindingProperty.h"
#include "ui_framework/frames/UIPanel.h"
#include "ui_framework/frames/UIPopup.h"

namespace {

using namespace Tolv::UISystem;
using Tolv::UISystem::Binding::AViewModel;
using Tolv::UISystem::Binding::BindingProperty;

// The scene manager is shared by the whole process, so it is reset on both sides of a test:
// objects made here neither meet older ones nor stay for later tests.
class ScreenRecordsTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::SceneManager::Instance().Reset(); }
    void TearDown() override { Engine::SceneManager::Instance().Reset(); }
};

/// The names a frame of the record's type announces when it is shown with a default record.
template <class Frame>
std::vector<std::string> Announced() {
    Engine::SceneObject* object = Engine::SceneObject::Create("Frame");
    auto& frame = object->AddComponent<Frame>();
    std::vector<std::string> names;
    // Subscribed before Show, because the names are announced while the record is being shown and
    // a later listener would miss them.
    frame.AddPropertyChanged(
        [&names](AViewModel&, const std::string& name) { names.push_back(name); });
    frame.Show(frame.GetDefaultPropertyClone());
    return names;
}

// Adds nothing of its own: the announcing is done by the base, so one empty template gives every
// popup record a component type to attach.
template <class Record>
class PopupOf : public UIPopup<Record> {};
template <class Record>
class PanelOf : public UIPanel<Record> {};

TEST_F(ScreenRecordsTest, EveryRecordAnnouncesEachFieldItDeclaresInOrder) {
    struct Case {
        const char* record;
        // Each row points to its own instantiation of Announced, which lets one loop run frames of
        // unrelated types.
        std::vector<std::string> (*announced)();
        std::vector<std::string> expected;
    };
    // A list holds only the fields its record declares itself. "Properties.priority", for example,
    // is expected from UIPopupProperties and UIPanelProperties but from no other record here. The
    // vectors are compared element by element, so a changed order of declaration fails as well as
    // a missing name.
    const std::vector<Case> cases = {
        {"GenericPopupProperties",
         &Announced<PopupOf<GenericPopupProperties>>,
         {"Properties.title", "Properties.text", "Properties.buttonText", "Properties.onConfirm"}},
        {"RewardPopupProperties",
         &Announced<PopupOf<RewardPopupProperties>>,
         {"Properties.title", "Properties.description", "Properties.chestVisual",
          "Properties.titleVisual", "Properties.objects", "Properties.currencies",
          "Properties.autoOpen", "Properties.onClose"}},
        {"ShopPopupProperties", &Announced<PopupOf<ShopPopupProperties>>, {"Properties.source"}},
        {"HeroInfoPopupProperties",
         &Announced<PopupOf<HeroInfoPopupProperties>>,
         {"Properties.entity", "Properties.list"}},
        {"HeroPackPopupProperties",
         &Announced<PopupOf<HeroPackPopupProperties>>,
         {"Properties.packId"}},
        {"DialoguePopupProperties",
         &Announced<PopupOf<DialoguePopupProperties>>,
         {"Properties.dialogueAsset"}},
        {"CurrencyPanelProperties",
         &Announced<PanelOf<CurrencyPanelProperties>>,
         {"Properties.currencies", "Properties.isButtonsInteractable"}},
        {"BottomPanelProperties",
         &Announced<PanelOf<BottomPanelProperties>>,
         {"Properties.showHomeButton"}},
        {"UIPopupProperties",
         &Announced<PopupOf<UIPopupProperties>>,
         {"Properties.priority", "Properties.panelData", "Properties.background",
          "Properties.closeOnBackgroundClicked"}},
        {"UIPanelProperties", &Announced<PanelOf<UIPanelProperties>>, {"Properties.priority"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.announced(), c.expected) << c.record;
    }
}

TEST_F(ScreenRecordsTest, ACallbackIsNoSceneDataButIsFoundByName) {
    Engine::SceneObject* object = Engine::SceneObject::Create("Popup");
    auto& popup = object->AddComponent<PopupOf<GenericPopupProperties>>();
    BindingProperty onConfirm("Properties.onConfirm");
    ASSERT_NE(onConfirm.GetPropertyType(popup), nullptr) << "known before the first show";
    // The type_info objects are compared by value through the pointer, since their addresses need
    // not be equal for the same type.
    EXPECT_EQ(*onConfirm.GetPropertyType(popup), typeid(std::function<void()>));

    // Scene data cannot set it, and it is not written out.
    auto record = std::make_shared<GenericPopupProperties>();
    // The title in the same JSON shows that reading worked, so an empty onConfirm means that this
    // one field was passed over.
    record->ReadJson({{"title", "Hi"}, {"onConfirm", "ignored"}});
    EXPECT_EQ(record->title, "Hi");
    EXPECT_FALSE(record->onConfirm);
    EXPECT_FALSE(Engine::ToJson(*record).contains("onConfirm"));
    // A field kept out of scene data although its type has a JSON form.
    const Engine::FieldAccessor* list = HeroInfoPopupProperties::FindDeclaredField("list");
    ASSERT_NE(list, nullptr);
    EXPECT_FALSE(list->IsReadFromJson());
    EXPECT_FALSE(list->IsWrittenToJson());

    int confirmed = 0;
    // Set in code, the only way in for a callback, and before Show, so that the binding reads it
    // from the record the popup was given.
    record->onConfirm = [&confirmed] { ++confirmed; };
    popup.Show(record);
    const auto value = onConfirm.GetPropertyValue(popup);
    const auto* callback = value.As<std::function<void()>>();
    ASSERT_NE(callback, nullptr);
    (*callback)();
    // The counter changes only if the function reached by name is the one stored in the record.
    EXPECT_EQ(confirmed, 1);
}

} // namespace
