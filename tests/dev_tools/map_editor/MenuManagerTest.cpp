// The menu stack: popups stay over the menu below, any other menu replaces the stack, and only
// the top menu can be closed.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dev_tools/map_editor/menus/MenuManager.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"

namespace {

using namespace Tolv::MapEditor;

// Menus that write each callback into this shared list let the tests compare the exact order in
// which the manager calls them. SetUp builds a small scene with the manager on the root and three
// menus below it, lets the manager find them, and empties the list, so a test sees just its own
// calls. The list lives outside the fixture because the scene creates the menus and they have no
// link back to the test.
std::vector<std::string> calls;

// Puts its name before each callback, so one list can show how the calls of several menus
// interleave.
class RecordingMenu : public Menu {
public:
    explicit RecordingMenu(std::string menuName = "") : name(std::move(menuName)) {}
    void OnFocus() override { calls.push_back(name + " focus"); }
    void OnDefocus() override { calls.push_back(name + " defocus"); }
    void OnAfterAppear() override { calls.push_back(name + " appear"); }
    void OnAfterDisappear() override { calls.push_back(name + " disappear"); }
    std::string name;
};
// Each screen is a type of its own because Present, Close and Find pick a menu by its type.
class MainScreen final : public RecordingMenu {
public:
    // Takes no arguments, as AddComponent is given none.
    MainScreen() : RecordingMenu("main") {}
};
class OtherScreen final : public RecordingMenu {
public:
    OtherScreen() : RecordingMenu("other") {}
};
class Popup final : public RecordingMenu {
public:
    // The flag belongs to the Menu base, so it is set in the body; it is in place before the
    // manager first looks at the menu.
    Popup() : RecordingMenu("popup") { isPopup = true; }
};

class MenuStack : public ::testing::Test {
protected:
    void SetUp() override {
        // The scene manager is shared by the whole process, so objects left by an earlier test
        // have to go before new ones are made.
        Engine::SceneManager::Instance().Reset();
        calls.clear();
        Engine::SceneObject* root = Engine::SceneObject::Create("Menus");
        manager = &root->AddComponent<MenuManager>();
        // Creation order is scene order, which makes Main the first entry of GetAllMenus.
        Engine::SceneObject::Create("Main", root)->AddComponent<MainScreen>();
        Engine::SceneObject::Create("Other", root)->AddComponent<OtherScreen>();
        popupObject = Engine::SceneObject::Create("Popup", root);
        popupObject->AddComponent<Popup>();
        // Runs after the menus exist, because it collects the ones present in the scene at this
        // moment.
        manager->InitializeMenus();
        // Drops whatever the setup itself recorded.
        calls.clear();
    }
    void TearDown() override { Engine::SceneManager::Instance().Reset(); }

    // The scene owns both objects; these pointers are good until TearDown resets it.
    MenuManager* manager = nullptr;
    Engine::SceneObject* popupObject = nullptr;
};

TEST_F(MenuStack, MenusAreFoundInSceneOrderAndHidden) {
    ASSERT_EQ(manager->GetAllMenus().size(), 3u);
    EXPECT_NE(dynamic_cast<MainScreen*>(manager->GetAllMenus()[0]), nullptr);
    EXPECT_FALSE(popupObject->IsActiveSelf());
    EXPECT_EQ(manager->GetActiveMenu(), nullptr);
}

TEST_F(MenuStack, APopupStaysOverTheMenuBelowAndPresentingTheTopAgainChangesNothing) {
    manager->Present<MainScreen>();
    manager->Present<Popup>();
    manager->Present<Popup>();
    // The second Present of the popup adds no entry. main loses the focus but gets no disappear,
    // because it stays visible under the popup.
    EXPECT_EQ(calls, (std::vector<std::string>{"main focus", "main appear", "main defocus",
                                               "popup focus", "popup appear"}));
    EXPECT_EQ(manager->activeMenus.size(), 2u);
    EXPECT_EQ(manager->GetActiveMenu(), manager->Find<Popup>());
    // First means the bottom of the stack, while GetActiveMenu gives the top.
    EXPECT_EQ(manager->GetFirstActiveMenu(), manager->Find<MainScreen>());
    EXPECT_TRUE(popupObject->IsActiveSelf());
}

TEST_F(MenuStack, AMenuThatIsNoPopupClosesTheWholeStackFirst) {
    manager->Present<MainScreen>();
    manager->Present<Popup>();
    calls.clear();
    manager->Present<OtherScreen>();
    // The stack is closed from the bottom up, and the new menu appears only after that. main is
    // told to defocus a second time, having already lost the focus when the popup opened, so
    // OnDefocus must bear repeated calls.
    EXPECT_EQ(calls, (std::vector<std::string>{"main defocus", "main disappear", "popup defocus",
                                               "popup disappear", "other focus", "other appear"}));
    ASSERT_EQ(manager->activeMenus.size(), 1u);
    EXPECT_EQ(manager->GetActiveMenu(), manager->Find<OtherScreen>());
}

TEST_F(MenuStack, ClosingAMenuBelowTheTopLeavesItAndRefocusesTheTop) {
    manager->Present<MainScreen>();
    manager->Present<Popup>();
    calls.clear();
    manager->Close<MainScreen>();
    // The refused Close is not silent: the popup gets another focus without a defocus before it.
    EXPECT_EQ(calls, std::vector<std::string>{"popup focus"});
    EXPECT_EQ(manager->activeMenus.size(), 2u);

    calls.clear();
    manager->Close<Popup>();
    // Closing the top hands the focus to the menu below, which gets no appear because it never
    // left.
    EXPECT_EQ(calls, (std::vector<std::string>{"popup defocus", "popup disappear", "main focus"}));
    EXPECT_EQ(manager->GetActiveMenu(), manager->Find<MainScreen>());
    EXPECT_FALSE(popupObject->IsActiveSelf());
}

} // namespace
