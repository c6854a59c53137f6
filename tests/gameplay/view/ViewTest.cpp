/*
 * Checks how view controllers follow game entities and how the view system requests views and
 * hands them back. The fixture runs the view, event and cleanup systems over fresh contexts, with
 * a service that records requests. A test changes components or flags on an entity, runs a frame,
 * and reads the scene object's transform or the recorded lists. Most of the tests link a view by
 * hand, while the prefab test lets the view system ask for one.
 */
#include <memory>

#include <gtest/gtest.h>

#include "data_model/generated/Game/GameCleanupSystems.h"
#include "data_model/generated/Game/GameEventSystems.h"
#include "engine/core/FrameDriver.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "gameplay/services/GameplayServices.h"
#include "gameplay/view/EntityLink.h"
#include "gameplay/view/GameElementViewController.h"
#include "gameplay/view/ViewSystem.h"
#include "tests/gameplay/support/RecordingViewService.h"
#include "tests/gameplay/support/SystemsFrame.h"

using namespace DataModel;

namespace {

class ViewTest : public ::testing::Test {
protected:
    ViewTest() {
        // The scene is emptied before the contexts are replaced, so that leftover views do not
        // outlast the entities they are linked to.
        Engine::SceneManager::Instance().Reset();
        Contexts::sharedInstance(std::make_unique<Contexts>());
        GameplayServices::SetView(&views);
        // The order matters: listeners must hear of a flag in the event systems before the cleanup
        // systems take it off again at the end of the frame.
        frame.Add<ViewSystem>(contexts(), views);
        frame.Add<GameEventSystems>(contexts());
        frame.Add<GameCleanupSystems>(contexts());
        frame.Initialize();
    }
    ~ViewTest() override {
        // Scene objects are torn down while the view service is still installed and the linked
        // entities still exist.
        Engine::SceneManager::Instance().Reset();
        GameplayServices::SetView(nullptr);
    }

    static Contexts& contexts() { return Contexts::sharedInstance(); }

    // A view object, linked to the entity and following it, as the view service leaves it.
    GameElementViewController& PlaceView(GameEntity& entity) {
        Engine::SceneObject* object = Engine::SceneObject::Create("View");
        // The object starts inactive, so a test can tell whether Show really switched it on.
        object->SetActive(false);
        auto& view = object->AddComponent<GameElementViewController>();
        view.Link(entity, contexts().game());
        // Registering adds the controller to the entity's listener components and also applies the
        // placement the entity already has, so components added earlier are not missed.
        view.RegisterListeners(entity);
        return view;
    }

    Engine::FrameDriver driver;
    RecordingViewService views;
    SystemsFrame frame;
};

TEST_F(ViewTest, ARegisteredViewTakesItsEntitysPlacementAtOnceAndFollowsItsEvents) {
    GameEntity* entity = contexts().game().CreateEntity();
    entity->AddPosition({1, 2, 0});
    entity->AddScale({2, 2, 1});
    GameElementViewController& view = PlaceView(*entity);
    Engine::Transform& transform = view.GetTransform();
    EXPECT_EQ(transform.LocalPosition(), Engine::Vector3(1, 2, 0)) << "before any event";
    EXPECT_EQ(transform.LocalScale(), Engine::Vector3(2, 2, 1));
    EXPECT_EQ(EntityLink::EntityOf(view.GetSceneObject()), entity);

    entity->ReplacePosition({3, 4, 0});
    // Rotation is added here for the first time, after registration, so the listener must cope
    // with a component the entity did not have. The angle is compared with a tolerance.
    entity->AddRotation({0, 0, 90});
    frame.Frame(0.1f);
    EXPECT_EQ(transform.LocalPosition(), Engine::Vector3(3, 4, 0));
    EXPECT_NEAR(transform.LocalEulerAngles().z, 90.0f, 1e-3f);
}

TEST_F(ViewTest, AViewIsHandedBackWhenItsEntityIsDestroyedOrDropsItsView) {
    // This entity is created and flagged first, yet it is handed back second. The expected list
    // therefore proves the order of the events and not the order of creation.
    GameEntity* dropped = contexts().game().CreateEntity();
    PlaceView(*dropped);
    GameEntity* destroyed = contexts().game().CreateEntity();
    PlaceView(*destroyed);

    dropped->isDestroyView(true);
    destroyed->isDestroyed(true);
    frame.Frame(0.1f);
    // The destroyed event runs before the destroy-view event (by name, within one priority).
    EXPECT_EQ(views.returned, (std::vector<GameEntity*>{destroyed, dropped}));
    // Only `dropped` is looked into after the frame. `destroyed` is compared by its address, since
    // the entity itself may be gone by then.
    EXPECT_TRUE(dropped->IsEnabled()) << "an entity that only drops its view lives on";
    EXPECT_FALSE(dropped->isDestroyView()) << "the flag ends with the frame";
}

TEST_F(ViewTest, DeregisteringRemovesTheEmptiedListenerLists) {
    GameEntity* entity = contexts().game().CreateEntity();
    GameElementViewController& view = PlaceView(*entity);
    EXPECT_TRUE(entity->hasPositionListener());
    // The view is the sole listener, so each list becomes empty, and the listener component is
    // then removed instead of staying behind with an empty list.
    view.DeregisterListeners(*entity);
    EXPECT_FALSE(entity->hasPositionListener());
    EXPECT_FALSE(entity->hasScaleListener());
    EXPECT_FALSE(entity->hasRotationListener());
    EXPECT_FALSE(entity->hasDestroyedListener());
    EXPECT_FALSE(entity->hasDestroyViewListener());
}

TEST_F(ViewTest, AViewShowsOnlyWhileItsLinkHoldsALiveEntity) {
    GameEntity* entity = contexts().game().CreateEntity();
    GameElementViewController& view = PlaceView(*entity);
    // Without a link, Show leaves the object inactive. Linking alone does not show it either; it
    // takes a second call to Show.
    view.Unlink();
    view.Show();
    EXPECT_FALSE(view.GetSceneObject().IsActiveSelf());
    view.Link(*entity, contexts().game());
    view.Show();
    EXPECT_TRUE(view.GetSceneObject().IsActiveSelf());
}

TEST_F(ViewTest, AnEntityGetsAViewWhenItGetsAPrefabAndHasNone) {
    GameEntity* entity = contexts().game().CreateEntity();
    entity->AddPrefab("Prefabs/Unit");
    frame.Frame(0.1f);
    ASSERT_EQ(views.added, (std::vector<GameEntity*>{entity}));

    // Replacing a prefab with the same path still counts as a change and wakes the system. That
    // the list stays at one entry is therefore due to the check for an existing view.
    entity->ReplacePrefab("Prefabs/Unit");
    frame.Frame(0.1f);
    EXPECT_EQ(views.added.size(), 1u) << "an entity with a view keeps it";

    // Handing the view back makes the entity one without a view, so the next prefab change
    // requests another: the first request plus this one make 2.
    views.ReturnView(*entity);
    entity->ReplacePrefab("Prefabs/Other");
    frame.Frame(0.1f);
    EXPECT_EQ(views.added.size(), 2u) << "a new prefab after the view went gives a new one";
}

} // namespace
