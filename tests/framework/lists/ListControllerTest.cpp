/*
 * Checks a list that builds its elements from template objects and keeps removed ones for reuse.
 * The fixture makes a detached template carrying a Card and a list object that points to it; tests
 * add elements through handles and compare the children, the handles and the recorded calls. Card
 * copies write to one shared call record, which is emptied before each test. Removed elements stay
 * as inactive children, so the number of children and the length of the list differ after a
 * removal.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/FrameDriver.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneTemplates.h"
#include "framework/lists/ListController.h"

using Engine::SceneObject;
using ::testing::ElementsAre;
using Tolv::Framework::Utils::ListController;

namespace {

// At file scope because the list creates the Card copies itself, which leaves no place to hand
// them a record.
std::vector<std::string> calls;

// An element component that reports the list's calls and carries a sort key.
class Card : public Engine::Component, public ListController::IListElement {
public:
    int key = 0;
    void Created() override { calls.push_back("created"); }
    void Destroyed() override { calls.push_back("destroyed " + std::to_string(key)); }
};
// Never attached to the template, so looking it up on an element finds nothing.
class Missing : public Engine::Component {};

class ListControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The reset comes first, because the list object is then created in the fresh world.
        Engine::SceneManager::Instance().Reset();
        calls.clear();
        model = SceneObject::CreateDetached("Card");
        model->AddComponent<Card>();
        SceneObject* root = SceneObject::Create("List");
        list = &root->AddComponent<ListController>();
        list->templates.push_back(model.get());
    }
    void TearDown() override { Engine::SceneManager::Instance().Reset(); }

    // Sets the key through a create action and returns the handle, so callers can chain further
    // calls such as OnDestroy.
    ListController::ListElementHandle& Add(int key) {
        return list->AddElement().OnCreate<Card>([key](Card* c) { c->key = key; });
    }
    // Reads the sibling order, which is the order shown, and skips inactive children because these
    // are removed elements waiting for reuse.
    std::vector<int> VisibleKeys() const {
        std::vector<int> keys;
        for (SceneObject* child : list->GetSceneObject().Children()) {
            if (child->IsActiveSelf()) {
                keys.push_back(child->GetComponent<Card>()->key);
            }
        }
        return keys;
    }

    Engine::FrameDriver driver;
    std::unique_ptr<SceneObject> model;
    // Owned by the scene and therefore gone after the reset in TearDown.
    ListController* list = nullptr;
};

TEST_F(ListControllerTest, ClearingAndRefillingReusesTheSameObjects) {
    SceneObject* first = Add(1).go.Get();
    SceneObject* second = Add(2).go.Get();
    EXPECT_EQ(list->Length(), 2);
    EXPECT_TRUE(first->IsActiveSelf());
    EXPECT_EQ(first->Parent(), &list->GetSceneObject());

    // Length drops to 0 while both objects remain as inactive children, ready for the next
    // AddElement.
    list->ClearList();
    EXPECT_EQ(list->Length(), 0);
    ASSERT_EQ(list->GetSceneObject().ChildCount(), 2u);
    EXPECT_FALSE(first->IsActiveSelf());
    EXPECT_FALSE(second->IsActiveSelf());

    // Cleared from last to first, so `first` went back last and comes out first.
    EXPECT_EQ(list->AddElement().go.Get(), first);
    EXPECT_EQ(list->AddElement().go.Get(), second);
    EXPECT_EQ(list->GetSceneObject().ChildCount(), 2u) << "no new copies";

    list->ClearList();
    list->ClearList(); // empty: nothing happens
    EXPECT_EQ(list->Length(), 0);
}

TEST_F(ListControllerTest, RemovalRunsDestroyedAndActionsFromLastToFirst) {
    for (int key : {1, 2, 3}) {
        Add(key).OnDestroy(
            [key](SceneObject*) { calls.push_back("action " + std::to_string(key)); });
    }
    EXPECT_THAT(calls, ElementsAre("created", "created", "created"));
    calls.clear();
    list->ClearList();
    // For each element the component's Destroyed call comes before the destroy action, so an
    // action sees an element that has already been told.
    EXPECT_THAT(calls, ElementsAre("destroyed 3", "action 3", "destroyed 2", "action 2",
                                   "destroyed 1", "action 1"));
}

TEST_F(ListControllerTest, SortChangesOnlyTheVisibleOrder) {
    for (int key : {3, 1, 2}) {
        Add(key);
    }
    list->Sort(
        [](ListController::ListElementHandle& h) { return h.go->GetComponent<Card>()->key; });
    EXPECT_EQ(VisibleKeys(), (std::vector<int>{1, 2, 3}));
    // Keys were added as 3, 1, 2. Sorting moves the scene children but not the list's own entries,
    // so indices held by callers stay good.
    EXPECT_EQ(list->Item(0).go->GetComponent<Card>()->key, 3) << "Item keeps the order of addition";
    EXPECT_EQ(list->Item(2).go->GetComponent<Card>()->key, 2);
    EXPECT_THROW(list->Item(3), std::out_of_range);
}

TEST_F(ListControllerTest, DescendingSortKeepsEqualKeysInOrderOfAddition) {
    for (int key : {10, 11, 20, 12}) {
        Add(key);
    }
    // Dividing by 10 gives 10, 11 and 12 the same key 1, and 20 the key 2. Simply reversing an
    // ascending result would put 12 before 10; the expected order keeps them as added.
    list->Sort<int>(
        [](ListController::ListElementHandle& h) { return h.go->GetComponent<Card>()->key / 10; },
        true);
    EXPECT_EQ(VisibleKeys(), (std::vector<int>{20, 10, 11, 12}));
    // Item 3 is key 12, the fourth one added, although the sort also happens to show it last.
    list->Item(3).ToFront();
    EXPECT_EQ(VisibleKeys(), (std::vector<int>{12, 20, 10, 11}));
}

TEST_F(ListControllerTest, HandlesAreReusedAndCreateActionsRunAfterCreated) {
    ListController::ListElementHandle& first = Add(1);
    bool ranWithNothing = false;
    // The action runs at once and is called with null when the component is not found, so typed
    // create actions must allow for null.
    first.OnCreate<Missing>([&](Missing* m) { ranWithNothing = m == nullptr; });
    EXPECT_TRUE(ranWithNothing);
    calls.clear();
    list->AddElement().OnCreate([](SceneObject* go) { calls.push_back("set up " + go->Name()); });
    EXPECT_THAT(calls, ElementsAre("created", "set up Card"));

    SceneObject* firstObject = first.go.Get();
    // The reference stays usable after removal because the list keeps the handle for reuse; the
    // checks below depend on this.
    list->RemoveElement(first);
    EXPECT_TRUE(first.go.IsEmpty()) << "a removed handle is cleared";
    list->RemoveElement(first); // removed twice: nothing more happens
    EXPECT_EQ(list->Length(), 1);
    // From here on the old reference describes the new element, so code that keeps a handle past
    // its removal can end up acting on a different element.
    ListController::ListElementHandle& again = list->AddElement();
    EXPECT_EQ(&again, &first) << "the very handle comes back for the new element";
    EXPECT_EQ(again.go.Get(), firstObject);
}

TEST_F(ListControllerTest, ElementsOfAnyTemplateAndOutOfRangeIndex) {
    std::unique_ptr<SceneObject> other = SceneObject::CreateDetached("Other");
    SceneObject* go = list->AddElementWithResource(*other).go.Get();
    EXPECT_EQ(go->Name(), "Other");
    // The handle remembers which template its element came from, even one that is not in the
    // list's templates.
    EXPECT_EQ(list->Item(0).resource.Get(), other.get());
    // There is one template, so index 1 is the first past the end.
    EXPECT_THROW(list->AddElementWithIndex(1), std::out_of_range);
    EXPECT_THROW(list->AddElementWithIndex(-1), std::out_of_range);
}

TEST_F(ListControllerTest, ListFromAnObjectTreeFindsItsTemplates) {
    // The template path is resolved from the list's own object. Its parent "Templates" is
    // inactive, which hides the template; new elements are placed directly under "Orders" and so
    // are active in the hierarchy.
    const Engine::Json tree = Engine::Json::parse(R"({
        "name": "Orders",
        "components": [{"type": "ListController", "fields": {"templates": ["Templates/Order"]}}],
        "children": [{"name": "Templates", "active": false, "children": [{"name": "Order"}]}]
    })");
    SceneObject* orders = Engine::SceneTemplates::InstantiateTree(tree);
    auto* orderList = orders->GetComponent<ListController>();
    ASSERT_NE(orderList, nullptr);
    ASSERT_EQ(orderList->templates.size(), 1u);
    EXPECT_EQ(orderList->templates[0].Get(), orders->Find("Templates/Order"));
    SceneObject* element = orderList->AddElement().go.Get();
    EXPECT_EQ(element->Parent(), orders);
    EXPECT_TRUE(element->IsActiveInHierarchy());
}

} // namespace
