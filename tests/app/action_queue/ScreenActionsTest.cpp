/*
 * Pushes screen actions onto a bare queue and checks when each one lets go of it. Popup actions
 * are released by the layer's static close event, flights by stepping the frame driver, and
 * actions with nothing to do finish inside Push itself. The scene is rebuilt for each test,
 * because layers and modules live on scene objects.
 */
#include "app/action_queue/ScreenActions.h"

#include <gtest/gtest.h>

#include "app/action_queue/ActionQueue.h"
#include "engine/core/FrameDriver.h"
#include "engine/core/LogCapture.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "ui_framework/frames/UIPopup.h"
#include "ui_framework/layers/UIPopupLayer.h"

namespace {

using namespace Tolv::UISystem;

class ScreenActionsTest : public ::testing::Test {
protected:
    ScreenActionsTest() { Engine::SceneManager::Instance().Reset(); }
    // The body runs before the members are destroyed, so the scene is reset while the queue and
    // driver still exist.
    ~ScreenActionsTest() override { Engine::SceneManager::Instance().Reset(); }

    /// A control module whose popup layer holds one popup, "shop_popup".
    UIControlModule& ControlWithShop() {
        Engine::SceneObject* ui = Engine::SceneObject::Create("UI");
        auto& control = ui->AddComponent<UIControlModule>();
        auto& layer = Engine::SceneObject::Create("Layer", ui)->AddComponent<UIPopupLayer>();
        auto& shop = Engine::SceneObject::Create("Shop", ui)->AddComponent<UIPopup<>>();
        shop.id = "shop_popup";
        layer.Register(shop);
        // A plain pointer: the layer belongs to its scene object and is gone after a scene reset.
        control.popupLayer = &layer;
        return control;
    }

    // Raises the close event from a fresh layer rather than the control's own, so an action can
    // recognise its popup only by the id. The popup itself is not touched.
    void Close(const std::string& id) {
        auto& layer = Engine::SceneObject::Create("Popups")->AddComponent<UIPopupLayer>();
        UIPopupLayer::OnPopupClose().Invoke(layer, {id});
    }

    Engine::FrameDriver driver;
    ActionQueue queue;
};

TEST_F(ScreenActionsTest, APopupActionWaitsForAPopupOfItsIdToClose) {
    UIControlModule& control = ControlWithShop();
    queue.Push(std::make_shared<ShowPopupAction>(control, "shop_popup"));
    EXPECT_TRUE(control.popupLayer->IsActive("shop_popup"));
    // A different id must leave the action waiting; only the matching close below frees the queue.
    Close("level_up_popup");
    EXPECT_TRUE(queue.HasAction());
    Close("shop_popup");
    EXPECT_FALSE(queue.HasAction());
    Close("shop_popup"); // no longer listening
}

TEST_F(ScreenActionsTest, APopupActionForAnIdNoPopupHasCompletesAtOnceAndFreesTheQueue) {
    UIControlModule& control = ControlWithShop();
    Engine::LogCapture log;
    queue.Push(std::make_shared<ShowPopupAction>(control, "nowhere_popup"));
    // Starts within this push only because the action before it has already completed; otherwise
    // it would wait behind it and the popup would stay inactive.
    queue.Push(std::make_shared<ShowPopupAction>(control, "shop_popup"));
    EXPECT_TRUE(control.popupLayer->IsActive("shop_popup")) << "the next action has started";
    EXPECT_TRUE(log.Contains("nowhere_popup"));
}

TEST_F(ScreenActionsTest, FlightsCompleteWhenTheyAllArriveAndNothingToFlyCompletesAtOnce) {
    auto& module = Engine::SceneObject::Create("Flights")->AddComponent<FlyingObjectModule>();
    // A count of 0 finishes inside Push, with no frame stepped.
    queue.Push(std::make_shared<CreateFlyingObjectAction>(
        module, [] { return std::make_shared<FlyingObjectData>(); }, 0));
    EXPECT_FALSE(queue.HasAction()) << "nothing to fly";

    int made = 0;
    queue.Push(std::make_shared<CreateFlyingObjectAction>(
        module,
        [&made] {
            // Counts the calls of the factory: 25 flights are asked for, and it is called 20
            // times.
            ++made;
            auto data = std::make_shared<FlyingObjectData>();
            data->assetPath = "Prefabs/UI/Nowhere"; // ends at once: nothing loads
            return data;
        },
        25));
    // Gives the flights at most ten frames of 0.1 s, so a flight that never ends fails the test
    // instead of hanging it.
    for (int i = 0; i < 10 && queue.HasAction(); ++i) {
        driver.Step(0.1);
    }
    EXPECT_EQ(made, 20) << "at most twenty flights";
    EXPECT_FALSE(queue.HasAction());
}

TEST_F(ScreenActionsTest, AMissingPanelSetDoesNotHoldTheQueue) {
    // The set cannot be found, and the action still completes within Push, so later actions are
    // not held up.
    queue.Push(std::make_shared<SetBasePanelsAction>("PanelBases/Nowhere", true));
    EXPECT_FALSE(queue.HasAction());
}

} // namespace
