/*
 * Follows a view through its life: an entity's prefab path yields a scene object, the two are
 * linked, and a returned object goes back to the pool for the next entity. The tests mostly call
 * the service directly. It is also installed in GameplayServices while a test runs, and the
 * destroyed-event test gets its view returned by running the generated systems instead of calling
 * the service.
 */
#include "app/services/ViewServiceWithPool.h"

#include "data_model/generated/Game/GameCleanupSystems.h"
#include "data_model/generated/Game/GameEventSystems.h"
#include "engine/ecs/EntityHandle.h"
#include "gameplay/services/GameplayServices.h"
#include "gameplay/view/EntityLink.h"
#include "gameplay/view/GameElementViewController.h"
#include "tests/app/services/ServicesFixture.h"

using namespace DataModel;

namespace {

using Tolv::Framework::Utils::SceneObjectPool;

class ViewServiceWithPoolTest : public ServicesFixture {
protected:
    ViewServiceWithPoolTest() {
        service.OnInit();
        GameplayServices::SetView(&service);
    }
    // This body runs before the service member is destroyed, so the global pointer is withdrawn
    // while its target still exists.
    ~ViewServiceWithPoolTest() override { GameplayServices::SetView(nullptr); }

    GameEntity& UnitEntity() {
        GameEntity* entity = game().CreateEntity();
        entity->AddPrefab("Prefabs/Unit");
        return *entity;
    }

    // Goes through the view's controller, so the entity must have a view at the time of the call.
    // Tests that need the object after ReturnView take its address or a handle beforehand.
    Engine::SceneObject& ObjectOf(GameEntity& entity) {
        return entity.view().controller->GetSceneObject();
    }

    ViewServiceWithPool service;
};

TEST_F(ViewServiceWithPoolTest, AViewWithoutAPositionStandsAtOneOneOneUnrotatedAndShown) {
    GameEntity& entity = UnitEntity();
    service.AddView(entity, game());
    ASSERT_TRUE(entity.hasView());
    Engine::SceneObject& object = ObjectOf(entity);
    EXPECT_EQ(object.GetTransform().Position(), Engine::Vector3(1, 1, 1));
    EXPECT_EQ(object.GetTransform().LocalRotation(), Engine::Quaternion::Identity());
    EXPECT_TRUE(object.IsActiveSelf());
    EXPECT_EQ(EntityLink::EntityOf(object), &entity);
    EXPECT_NE(dynamic_cast<GameElementViewController*>(entity.view().controller), nullptr)
        << "the template's own view controller is used";
}

TEST_F(ViewServiceWithPoolTest, AViewWithAPositionIsPlacedThereAtOnce) {
    GameEntity& entity = UnitEntity();
    entity.AddPosition({1, 2, 0});
    service.AddView(entity, game());
    EXPECT_EQ(ObjectOf(entity).GetTransform().Position(), Engine::Vector3(1, 2, 0));
}

TEST_F(ViewServiceWithPoolTest, EachObjectWithEntityBehavioursGetsAnEntityOfItsOwn) {
    GameEntity& entity = UnitEntity();
    // The unit itself is already in this count, so the difference afterwards is only what AddView
    // created.
    const std::size_t before = game().GetEntities().size();
    service.AddView(entity, game());
    EXPECT_EQ(game().GetEntities().size(), before + 2) << "Shadow and Hat, besides the unit";
    const std::vector<std::string>& calls = CountedBehaviour::Calls();
    // Three calls come from two objects: Shadow carries two behaviours and Hat one. Each call is
    // recorded as name and creation index, so equal strings mean the same entity was passed.
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0], calls[1]) << "both behaviours of one object share its entity";
    EXPECT_EQ(calls[0].rfind("Shadow:", 0), 0u);
    EXPECT_EQ(calls[2].rfind("Hat:", 0), 0u);
    // Dropping the 7 characters of "Shadow:" and the 4 of "Hat:" leaves the creation indices. For
    // example, "Shadow:1" and "Hat:2" would compare "1" with "2".
    EXPECT_NE(calls[0].substr(7), calls[2].substr(4));
}

TEST_F(ViewServiceWithPoolTest, AReturnedViewIsUnlinkedPooledAndServesTheNextEntity) {
    GameEntity& first = UnitEntity();
    service.AddView(first, game());
    Engine::SceneObject* object = &ObjectOf(first);
    service.ReturnView(first);
    EXPECT_FALSE(first.hasView());
    EXPECT_FALSE(first.hasPositionListener());
    EXPECT_EQ(EntityLink::EntityOf(*object), nullptr);
    EXPECT_FALSE(object->IsActiveSelf());

    GameEntity& second = UnitEntity();
    service.AddView(second, game());
    // Equal addresses show that the pooled object itself was reused and not a new one made from
    // the template.
    EXPECT_EQ(&ObjectOf(second), object);
}

TEST_F(ViewServiceWithPoolTest, FlaggingDestroyedHandsTheViewBackThroughItsEvent) {
    Feature systems;
    systems.Emplace<GameEventSystems>(Contexts::sharedInstance());
    systems.Emplace<GameCleanupSystems>(Contexts::sharedInstance());
    GameEntity& entity = UnitEntity();
    service.AddView(entity, game());
    // Handles are used because the systems may destroy either target. A handle to a destroyed
    // target tests false, so the checks can tell the removed entity from the surviving object
    // without reading freed memory.
    const Engine::Handle<Engine::SceneObject> object = &ObjectOf(entity);
    const Engine::Ecs::EntityHandle<GameEntity> handle = &entity;
    entity.isDestroyed(true);
    // Execute has to come before Cleanup: the destroyed event needs the entity while it still
    // exists, and Cleanup then removes it.
    systems.Execute();
    systems.Cleanup();
    EXPECT_FALSE(handle);
    ASSERT_TRUE(object);
    EXPECT_FALSE(object->IsActiveSelf()) << "back in the pool";
}

TEST_F(ViewServiceWithPoolTest, APathWithoutATemplateGivesNoView) {
    GameEntity* entity = game().CreateEntity();
    entity->AddPrefab("Prefabs/Missing");
    service.AddView(*entity, game());
    EXPECT_FALSE(entity->hasView());
}

TEST_F(ViewServiceWithPoolTest, AViewDestroyedWithItsSceneIsOnlyUnlinked) {
    GameEntity& entity = UnitEntity();
    service.AddView(entity, game());
    // The object goes first here, so ReturnView meets an entity whose view component outlived its
    // scene object. It must drop the component and has nothing to put back in the pool.
    Engine::SceneObject::Destroy(&ObjectOf(entity));
    service.ReturnView(entity);
    EXPECT_FALSE(entity.hasView());
}

} // namespace
