/*
 * Checks how binders carry values from a view model to images, objects, lists and child view
 * models. A panel object holds the view model, and binders on objects below it look up its
 * properties by name. A test writes a field of the model and then announces a property name, which
 * is what makes an enabled binder read again. Starts, stops and state changes go to one shared
 * log, whose order the tests compare.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/FrameDriver.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "framework/lists/ListController.h"
#include "ui_framework/binders/UIFillBinder.h"
#include "ui_framework/binders/UIImageBinder.h"
#include "ui_framework/binders/UIListBinder.h"
#include "ui_framework/binders/UIStateBinder.h"
#include "ui_framework/binding/ViewModelBase.h"

namespace {

using namespace Tolv::UISystem::Binding;
using Tolv::Framework::Utils::ListController;

// The static list outlives a test, so SetUp clears it. Some tests clear it again midway to see
// just the calls of the next step.
std::vector<std::string>& Log() {
    static std::vector<std::string> log;
    return log;
}

// Tests write the fields directly, which announces nothing. Bindings use the names of the getters,
// so they say Current and not current.
class PanelViewModel : public ViewModelBase {
public:
    int current = 5;
    std::int64_t max = 20;
    long double exact = 5; // a number type the conversions do not take
    int zero = 0;
    float fraction = 0.75f;
    bool open = true;
    BoundList items;
    std::any child;

    int Current() const { return current; }
    std::int64_t Max() const { return max; }
    long double Exact() const { return exact; }
    int Zero() const { return zero; }
    float Fraction() const { return fraction; }
    bool Open() const { return open; }
    BoundList Items() const { return items; }
    std::any Child() const { return child; }
    Engine::Color Tint() const { return {1, 0, 0, 1}; }

    // A name missing from this list, such as the "Nothing" of the fill cases, does not resolve.
    TOLV_VIEW_MODEL_PROPERTIES(PanelViewModel, ViewModelBase, TOLV_VIEW_MODEL_PROPERTY(Current),
                               TOLV_VIEW_MODEL_PROPERTY(Max), TOLV_VIEW_MODEL_PROPERTY(Exact),
                               TOLV_VIEW_MODEL_PROPERTY(Zero), TOLV_VIEW_MODEL_PROPERTY(Fraction),
                               TOLV_VIEW_MODEL_PROPERTY(Open), TOLV_VIEW_MODEL_PROPERTY(Items),
                               TOLV_VIEW_MODEL_PROPERTY(Child), TOLV_VIEW_MODEL_PROPERTY(Tint))
};

/// The view model of one list row or child: started by its owner with an item.
class ItemViewModel : public ViewModelBase {
public:
    ItemViewModel() { initializationMode = ViewModelInitializationMode::None; }
    void Initialize(const std::any& argument) override {
        // The pointer form of any_cast gives null instead of throwing. It takes an exact int, so
        // an item still in its index wrapper would log "init ?" and not its number.
        const int* number = std::any_cast<int>(&argument);
        Log().push_back("init " + (number != nullptr ? std::to_string(*number) : "?"));
    }
    void Destroy() override { Log().push_back("destroy"); }
};

class BindersTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The scene manager is shared by the tests. The log is cleared after the reset, so lines
        // logged by objects that the reset removes do not reach the new test.
        Engine::SceneManager::Instance().Reset();
        Log().clear();
        root = Engine::SceneObject::Create("Panel");
        root->AddRectTransform();
        model = &root->AddComponent<PanelViewModel>();
    }
    void TearDown() override { Engine::SceneManager::Instance().Reset(); }

    /// A binder on a new object under the panel, set up before it is enabled.
    template <class T, class Setup>
    T& Make(Setup setup) {
        Engine::SceneObject* object = Engine::SceneObject::Create("Element", root);
        // The object is off while setup fills in names and targets, because a binder binds when it
        // is enabled and a name set later would miss that first refresh.
        object->SetActive(false);
        object->AddRectTransform();
        auto& image = object->AddComponent<Engine::Ui::Image>();
        // No ratio case expects this start value, so 0.3 afterwards means the binder left the
        // image alone, while 0 means it wrote 0.
        image.fillAmount = 0.3f;
        T& binder = object->AddComponent<T>();
        setup(binder);
        object->SetActive(true);
        return binder;
    }
    static float Fill(const UIBinderBase& binder) {
        return binder.GetComponent<Engine::Ui::Image>()->fillAmount;
    }

    Engine::FrameDriver driver;
    Engine::SceneObject* root = nullptr;
    PanelViewModel* model = nullptr;
};

TEST_F(BindersTest, FillsShowCurrentOverMaximumOrAFractionAsItIs) {
    struct Case {
        const char* name;
        const char* current; // a ratio binder when set
        const char* max;
        const char* normalized; // else a normalized binder
        float expected;
    };
    // Current 5 over Max 20 gives 5 / 20 = 0.25. An unknown type counts as 0 / 20 = 0, and a
    // maximum that is 0 or does not resolve also gives 0. The normalized binder does not convert:
    // an int is not taken, and the starting 0.3 remains.
    const Case cases[] = {
        {"int over long", "Current", "Max", nullptr, 0.25f},
        {"an unknown number type counts as 0", "Exact", "Max", nullptr, 0.0f},
        {"a maximum of 0 fills nothing", "Current", "Zero", nullptr, 0.0f},
        {"an unresolved maximum", "Current", "Nothing", nullptr, 0.0f},
        {"a float fraction", nullptr, nullptr, "Fraction", 0.75f},
        {"an integer is no fraction", nullptr, nullptr, "Current", 0.3f},
    };
    for (const Case& c : cases) {
        float fill = -1;
        if (c.current != nullptr) {
            fill = Fill(Make<UIImageFillBinder>([&](UIImageFillBinder& b) {
                b.currentBindingProperty.name = c.current;
                b.maxBindingProperty.name = c.max;
            }));
        } else {
            fill = Fill(Make<UIImageNormalizedFillBinder>([&](UIImageNormalizedFillBinder& b) {
                b.normalizedBindingProperty.name = c.normalized;
            }));
        }
        EXPECT_FLOAT_EQ(fill, c.expected) << c.name;
    }

    auto& ratio = Make<UIImageFillBinder>([](UIImageFillBinder& b) {
        b.currentBindingProperty.name = "Current";
        b.maxBindingProperty.name = "Max";
    });
    model->current = 10;
    // The field behind Current changed but Max is announced: the binder reads both again, 10 / 20
    // = 0.5.
    model->OnPropertyChanged("Max");
    EXPECT_FLOAT_EQ(Fill(ratio), 0.5f) << "refreshed on either name";

    auto& color = Make<UIImageColorBinder>(
        [](UIImageColorBinder& b) { b.spriteBindingProperty.name = "Tint"; });
    EXPECT_EQ(color.image->color, (Engine::Color{1, 0, 0, 1}));
    // An int is no colour, and the image is white afterwards.
    auto& notColor = Make<UIImageColorBinder>(
        [](UIImageColorBinder& b) { b.spriteBindingProperty.name = "Current"; });
    EXPECT_EQ(notColor.image->color, (Engine::Color{1, 1, 1, 1}));
}

TEST_F(BindersTest, AStateBinderEntersAndLeavesStatesInListOrder) {
    Engine::SceneObject* openObject = nullptr;
    Engine::SceneObject* closedObject = nullptr;
    // Held outside the setup function so that the subscriptions last until the end of the test.
    std::vector<Engine::Subscription> subscriptions;
    auto& binder = Make<UIStateBinder>([&](UIStateBinder& b) {
        b.stateBindingProperty.name = "Open";
        openObject = Engine::SceneObject::Create("Opened", &b.GetSceneObject());
        closedObject = Engine::SceneObject::Create("Closed", &b.GetSceneObject());
        // The list gets its final size before listeners are attached, as a later resize could move
        // the states.
        b.states.resize(2);
        b.states[0].stateId.idBool = true;
        b.states[0].activeObjects = {openObject};
        b.states[1].stateId.idBool = false;
        b.states[1].activeObjects = {closedObject};
        for (UIBinderState& state : b.states) {
            const std::string id = state.stateId.idBool ? "true" : "false";
            subscriptions.push_back(
                state.onEnter.listeners.Subscribe([id] { Log().push_back("enter " + id); }));
            subscriptions.push_back(
                state.onExit.listeners.Subscribe([id] { Log().push_back("exit " + id); }));
        }
    });
    // The first refresh goes through the whole list, so it also reports an exit from false, a
    // state that was not entered before.
    EXPECT_EQ(Log(), (std::vector<std::string>{"enter true", "exit false"}));
    EXPECT_TRUE(openObject->IsActiveSelf());
    EXPECT_FALSE(closedObject->IsActiveSelf());

    Log().clear();
    model->OnPropertyChanged("Open");
    EXPECT_TRUE(Log().empty()) << "the same state again changes nothing";

    model->open = false;
    model->OnPropertyChanged("Open");
    // List order decides here too, not exits before enters: with false listed first this would
    // read enter false, exit true.
    EXPECT_EQ(Log(), (std::vector<std::string>{"exit true", "enter false"}));
    EXPECT_FALSE(openObject->IsActiveSelf());
    EXPECT_TRUE(closedObject->IsActiveSelf());
    EXPECT_FALSE(binder.currentState.idBool);
}

TEST_F(BindersTest, AListBinderRebuildsItsElementsThroughTheListController) {
    Engine::SceneObject* row = Engine::SceneObject::Create("Row", root);
    row->AddComponent<ItemViewModel>();
    // The row is a template and stays inactive. The list's length counts the elements made from
    // it.
    row->SetActive(false);
    Engine::SceneObject* listObject = Engine::SceneObject::Create("List", root);
    auto& list = listObject->AddComponent<ListController>();
    list.templates = {row};
    model->items = {1, 2, 3};
    auto& binder = Make<UIListBinder>([&](UIListBinder& b) {
        b.listBindingProperty.name = "Items";
        b.listController = &list;
    });
    EXPECT_EQ(list.Length(), 3);
    EXPECT_EQ(Log(), (std::vector<std::string>{"init 1", "init 2", "init 3"}));
    Engine::SceneObject* first = list.Item(0).go.Get();

    Log().clear();
    model->OnPropertyChanged("Items");
    // The old elements are all stopped before the first new one starts.
    EXPECT_EQ(Log(), (std::vector<std::string>{"destroy", "destroy", "destroy", "init 1", "init 2",
                                               "init 3"}));
    EXPECT_EQ(list.Length(), 3);
    bool reused = false;
    // The pool may hand elements back in another order, so the old object is looked for at all
    // positions.
    for (int i = 0; i < list.Length(); ++i) {
        reused = reused || list.Item(i).go.Get() == first;
    }
    EXPECT_TRUE(reused) << "the rebuild takes its elements from the pool";

    model->items = {ListBindingIndexData(std::any(7), 0)};
    model->OnPropertyChanged("Items");
    // Just the last entry is compared, because the log still holds the lines of the earlier
    // rebuild.
    EXPECT_EQ(Log().back(), "init 7") << "an indexed item hands on its data";
    binder.GetSceneObject().SetActive(false);
    EXPECT_EQ(list.Length(), 0) << "unbinding clears the list";
}

TEST_F(BindersTest, AngleAndPositionBindersFollowOnlyAnnouncements) {
    root->GetRectTransform()->size = {400, 200};
    Engine::SceneObject* marker = Engine::SceneObject::Create("Marker", root);
    marker->AddRectTransform();
    auto& position = Make<UINormalizedPositionBinder>([&](UINormalizedPositionBinder& b) {
        b.xProperty.name = "Fraction";
        b.target = marker;
    });
    auto& angle = Make<UIEulerAngleBinder>([&](UIEulerAngleBinder& b) {
        b.zProperty.name = "Current";
        b.target = marker;
    });
    // A refresh on enabling would already have put 300 here.
    EXPECT_EQ(marker->GetRectTransform()->anchoredPosition.x, 0.0f) << "no refresh when enabled";
    model->OnPropertyChanged("Fraction");
    // The fraction is taken of the parent's width: 0.75 * 400 = 300. No y property is named, so y
    // stays 0.
    EXPECT_FLOAT_EQ(marker->GetRectTransform()->anchoredPosition.x, 300.0f);
    EXPECT_EQ(marker->GetRectTransform()->anchoredPosition.y, 0.0f);
    model->current = 90;
    model->OnPropertyChanged("Current");
    // The angle is read back from a rotation, hence the tolerance.
    EXPECT_NEAR(marker->GetTransform().Rotation().EulerAngles().z, 90.0f, 0.01f);
    EXPECT_TRUE(position.ViewModel() != nullptr && angle.ViewModel() != nullptr);
}

TEST_F(BindersTest, AViewModelBinderStartsItsChildWithTheValueAndStopsItOnNone) {
    Engine::SceneObject* childObject = Engine::SceneObject::Create("Child", root);
    auto& child = childObject->AddComponent<ItemViewModel>();
    // Set before the binder is made, because enabling the binder starts the child with this value.
    model->child = 4;
    auto& binder = Make<UIViewModelBinder>([&](UIViewModelBinder& b) {
        b.bindingProperty.name = "Child";
        b.targetViewModel = &child;
    });
    EXPECT_TRUE(binder.isInitialized);
    // An empty any stands for no value and makes the binder stop the child.
    model->child = std::any();
    model->OnPropertyChanged("Child");
    EXPECT_FALSE(binder.isInitialized);
    EXPECT_EQ(Log(), (std::vector<std::string>{"init 4", "destroy"}));
    // The child has been stopped already, so unbinding must not add a second destroy line.
    binder.GetSceneObject().SetActive(false);
    EXPECT_EQ(Log().size(), 2u) << "nothing to stop any more";
}

} // namespace
