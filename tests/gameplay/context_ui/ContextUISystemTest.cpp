/*
 * Follows widgets that are attached to owner entities from assignment to removal. AddContextUI
 * makes a separate widget entity for an owner; on a frame the system projects the owner's position
 * through the UI camera, and while that point is near enough to the screen the widget has a
 * viewport position and a pooled view. The fixture sets up the global scene, pool, resources and
 * services first, then runs the system followed by the Game cleanup group, so entities marked as
 * destroyed are still seen by the system before they go.
 */
#include "gameplay/context_ui/ContextUISystem.h"

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "data_model/generated/Game/GameCleanupSystems.h"
#include "engine/core/FrameDriver.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Resources.h"
#include "engine/ecs/EntityHandle.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneTemplates.h"
#include "framework/pools/SceneObjectPool.h"
#include "gameplay/camera/CameraSystems.h"
#include "gameplay/context_ui/ContextUIAnchorObject.h"
#include "gameplay/context_ui/ContextUIExtensions.h"
#include "gameplay/context_ui/ContextUIObject.h"
#include "gameplay/services/GameplayServices.h"
#include "tests/gameplay/support/SystemsFrame.h"

using namespace DataModel;

namespace {

// Looked up below the resource root that the fixture sets.
constexpr const char* MARKER = "Prefabs/Marker";

// A widget that counts its hooks.
class CountingContextUIObject final : public ContextUIObject {
public:
    int shown = 0;
    int hidden = 0;
    void OnShow() override { ++shown; }
    void OnHide() override { ++hidden; }
};

class ContextUISystemTest : public ::testing::Test {
protected:
    // Scene, templates and pool are shared by the whole process, so they are emptied before
    // anything new is made.
    ContextUISystemTest() {
        Engine::SceneManager::Instance().Reset();
        Engine::SceneTemplates::Clear();
        Tolv::Framework::Utils::SceneObjectPool::Instance().Reset();
        Engine::Resources::SetRoot(std::string(TOLV_SOURCE_DIR) +
                                   "/tests/gameplay/context_ui/resources");
        // Registered by name before the first widget is shown, so that the marker's template can
        // create the component that ViewOf looks for.
        Engine::ComponentRegistry::Instance().Register<CountingContextUIObject>(
            "CountingContextUIObject");
        Contexts::sharedInstance(std::make_unique<Contexts>());

        Engine::SceneObject* cameraObject = Engine::SceneObject::Create("UI Camera");
        cameraObject->GetTransform().SetPosition({0, 0, -10});
        uiCamera = &cameraObject->AddComponent<Engine::Camera>();
        // Half height 4 at aspect 1 shows 8 by 8 world units, which the viewport numbers in the
        // tests build on.
        uiCamera->orthographicSize = 4.0f;
        uiCamera->SetAspect(1.0f);
        GameplayServices::SetUICamera(uiCamera);

        parent = Engine::SceneObject::Create("ContextUI");
        parent->AddRectTransform().size = {800, 400};
        GameplayServices::SetContextUIParent(parent);

        frame.Add<ContextUISystem>(Contexts::sharedInstance());
        frame.Add<GameCleanupSystems>(Contexts::sharedInstance());
        frame.Initialize();
    }
    ~ContextUISystemTest() override {
        // The services let go of the camera and the parent before the scene that owns them is
        // reset.
        GameplayServices::SetUICamera(nullptr);
        GameplayServices::SetContextUIParent(nullptr);
        Tolv::Framework::Utils::SceneObjectPool::Instance().Reset();
        Engine::SceneManager::Instance().Reset();
        Engine::SceneTemplates::Clear();
        Engine::Resources::SetRoot({});
    }

    GameContext& game() { return Contexts::sharedInstance().game(); }

    // The world point the UI camera shows at a viewport point.
    Engine::Vector3 AtViewport(float x, float y) {
        // The 10 is the distance from the camera at z = -10 to the plane z = 0; setting z
        // afterwards removes any rounding.
        Engine::Vector3 world = uiCamera->ViewportToWorldPoint({x, y, 10});
        world.z = 0;
        return world;
    }

    GameEntity& Owner(Engine::Vector3 position) {
        GameEntity* owner = game().CreateEntity();
        // The creation index keeps the ids of several owners apart.
        owner->AddUniqueId("owner-" + std::to_string(owner->creationIndex()));
        owner->AddPosition(position);
        return *owner;
    }

    // Gives null when the widget is not shown, and also when its view is of another type.
    static CountingContextUIObject* ViewOf(GameEntity& widget) {
        return widget.hasActiveContextUIView()
                   ? dynamic_cast<CountingContextUIObject*>(widget.activeContextUIView().view)
                   : nullptr;
    }

    Engine::FrameDriver driver;
    Engine::Camera* uiCamera = nullptr;
    Engine::SceneObject* parent = nullptr;
    SystemsFrame frame;
};

TEST_F(ContextUISystemTest, AWidgetShowsJustInsideTheMarginAndHidesOnIt) {
    // The margin is a tenth of the screen on each side and excludes its edge: 1.05 is visible,
    // while exactly 1.1 or -0.1 is not.
    EXPECT_TRUE(ContextUISystem::IsVisible({1.05f, 0.5f}));
    EXPECT_FALSE(ContextUISystem::IsVisible({1.1f, 0.5f}));
    EXPECT_FALSE(ContextUISystem::IsVisible({0.5f, -0.1f}));

    GameEntity& owner = Owner(AtViewport(1.05f, 0.5f));
    GameEntity& widget = ContextUIExtensions::AddContextUI(game(), owner, MARKER);
    // The widget gets a generated id; 36 characters is the length of a UUID written with hyphens.
    EXPECT_EQ(widget.uniqueId().id.size(), 36u);
    frame.Frame(0.1f);
    ASSERT_TRUE(widget.hasOnScreen());
    EXPECT_NEAR(widget.onScreen().viewportPosition.x, 1.05f, 1e-5f);
    CountingContextUIObject* view = ViewOf(widget);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->shown, 1);
    EXPECT_EQ(view->GetSceneObject().Parent(), parent);
    // The anchored position is measured from the parent's centre: (1.05 - 0.5) * 800 = 440, and
    // the middle height gives 0.
    EXPECT_NEAR(view->GetRectTransform()->anchoredPosition.x, 0.55f * 800.0f, 0.01f);
    EXPECT_NEAR(view->GetRectTransform()->anchoredPosition.y, 0.0f, 0.01f);

    owner.ReplacePosition(AtViewport(1.1f, 0.5f));
    frame.Frame(0.1f);
    EXPECT_FALSE(widget.hasOnScreen());
    EXPECT_FALSE(widget.hasActiveContextUIView());
    // The view pointer can still be read here, because hiding returns the object to the pool
    // instead of destroying it.
    EXPECT_EQ(view->hidden, 1);
    EXPECT_FALSE(view->GetSceneObject().IsActiveSelf()) << "back in the pool";
}

TEST_F(ContextUISystemTest, TheAnchorOffsetCountsAndACameraChangeRepositionsEveryOwner) {
    GameEntity& still = Owner({0, 0, 0});
    still.AddContextUIAnchor({0, 2, 0});
    GameEntity& widget = ContextUIExtensions::AddContextUI(game(), still, MARKER);
    frame.Frame(0.1f);
    ASSERT_TRUE(widget.hasOnScreen());
    // The anchor lifts the point to y = 2, which is (2 + 4) / 8 = 0.75 of the visible height.
    EXPECT_NEAR(widget.onScreen().viewportPosition.y, 0.75f, 1e-5f);

    // No camera system runs in this fixture, so the test moves the scene camera and the camera
    // entity itself. The change on the entity is what makes the system go over all owners again.
    // Centred on x = 4, the view spans 0 to 8, which puts the owner on its left edge.
    GameEntity* cameraEntity = game().SetCamera(nullptr);
    uiCamera->GetSceneObject().GetTransform().SetPosition({4, 0, -10});
    cameraEntity->AddPosition({4, 0, -10});
    cameraEntity->AddCameraZoom(4);
    frame.Frame(0.1f);
    EXPECT_NEAR(widget.onScreen().viewportPosition.x, 0.0f, 1e-5f) << "the owner did not move";
}

TEST_F(ContextUISystemTest, AnOwnerGoingAwayHidesItsWidgetsAndTheirEntitiesEndNext) {
    GameEntity& owner = Owner({0, 0, 0});
    // Handles turn false once their entity is destroyed, whereas a plain reference could not be
    // tested after the frame.
    const Engine::Ecs::EntityHandle<GameEntity> first =
        &ContextUIExtensions::AddContextUI(game(), owner, MARKER);
    const Engine::Ecs::EntityHandle<GameEntity> second =
        &ContextUIExtensions::AddContextUI(game(), owner, MARKER);
    frame.Frame(0.1f);
    // The view is fetched while the widget entity still exists, as it can no longer be reached
    // through it afterwards.
    CountingContextUIObject* firstView = ViewOf(*first.Get());
    ASSERT_NE(firstView, nullptr);

    // One frame does both steps: the system hides the views of the marked owner, then the cleanup
    // group destroys the widget entities.
    owner.isDestroyed(true);
    frame.Frame(0.1f);
    EXPECT_EQ(firstView->hidden, 1);
    EXPECT_FALSE(firstView->GetSceneObject().IsActiveSelf());
    EXPECT_FALSE(first) << "destroyed by the Game cleanup group right after";
    EXPECT_FALSE(second);
}

TEST_F(ContextUISystemTest, RemovingOneOfTwoWidgetsOfAPathRemovesTheLastAssigned) {
    GameEntity& owner = Owner({0, 0, 0});
    GameEntity& first = ContextUIExtensions::AddContextUI(game(), owner, MARKER);
    GameEntity& second = ContextUIExtensions::AddContextUI(game(), owner, MARKER);
    // No frame runs in this test, so the removed widget is only marked and can still be read
    // below.
    ContextUIExtensions::RemoveContextUI(game(), owner, MARKER);
    EXPECT_FALSE(first.isDestroyed());
    EXPECT_TRUE(second.isDestroyed());
    ASSERT_EQ(owner.assignedContextUIs().data.size(), 1u);
    EXPECT_EQ(owner.assignedContextUIs().data[0].uid, first.uniqueId().id);
    EXPECT_TRUE(ContextUIExtensions::HasContextUI(owner, MARKER));
    EXPECT_FALSE(ContextUIExtensions::HasContextUI(owner, "Prefabs/Other"));
}

TEST_F(ContextUISystemTest, AnOwnerWithoutAPositionIsReportedWhenTheCameraMoves) {
    // Built by hand because Owner would give it a position.
    GameEntity* owner = game().CreateEntity();
    owner->AddUniqueId("lost");
    GameEntity& widget = ContextUIExtensions::AddContextUI(game(), *owner, MARKER);
    Engine::LogCapture log;
    GameEntity* cameraEntity = game().SetCamera(nullptr);
    // Placing the camera makes the system visit every owner; the one without a position is logged
    // and its widget stays off screen.
    cameraEntity->AddPosition({0, 0, -10});
    cameraEntity->AddCameraZoom(4);
    frame.Frame(0.1f);
    EXPECT_TRUE(log.Contains("Invalid entity"));
    EXPECT_FALSE(widget.hasOnScreen());
}

TEST(ContextUIAnchorObjectTest, RegisteringAViewGivesItsEntityTheAnchor) {
    Contexts::sharedInstance(std::make_unique<Contexts>());
    GameEntity* entity = Contexts::sharedInstance().game().CreateEntity();
    ContextUIAnchorObject anchor;
    anchor.position = {0, 1.5f, 0};
    // Registering copies the position set on the anchor object into the entity's anchor offset.
    anchor.RegisterListeners(*entity);
    EXPECT_EQ(entity->contextUIAnchor().offset, Engine::Vector3(0, 1.5f, 0));
}

} // namespace
