/*
 * Follows scene entities through loading and unloading, with the test playing the part of the
 * scene service. A frame turns an entity's state into a load or unload request, which the
 * recording service stores with its callbacks. The test then calls those callbacks by hand, and
 * they update the entity at once, without another frame. Destroying an unloaded entity is left to
 * the cleanup of a later frame.
 */
#include "gameplay/scene/SceneSystems.h"

#include <memory>

#include <gtest/gtest.h>

#include "data_model/generated/Game/GameCleanupSystems.h"
#include "engine/ecs/EntityHandle.h"
#include "tests/gameplay/support/RecordingSceneService.h"
#include "tests/gameplay/support/SystemsFrame.h"

using namespace DataModel;

namespace {

class SceneSystemsTest : public ::testing::Test {
protected:
    SceneSystemsTest() {
        Contexts::sharedInstance(std::make_unique<Contexts>());
        frame.Add<SceneSystems>(Contexts::sharedInstance(), scenes);
        frame.Add<GameCleanupSystems>(Contexts::sharedInstance());
        frame.Initialize();
    }

    GameEntity& SceneEntity(const std::string& name) {
        GameEntity* entity = Contexts::sharedInstance().game().CreateEntity();
        entity->AddScene(name);
        return *entity;
    }

    // Declared before the frame so that it is destroyed after the systems that were given it.
    RecordingSceneService scenes;
    SystemsFrame frame;
};

TEST_F(SceneSystemsTest, ASceneEntityFollowsItsLoadAndUnloadToItsEnd) {
    // The handle turns false once its entity is destroyed, which the last check relies on. A plain
    // pointer could not be tested that way.
    const Engine::Ecs::EntityHandle<GameEntity> entity = &SceneEntity("Town");
    frame.Frame(0.1f);
    ASSERT_EQ(scenes.loads.size(), 1u);
    EXPECT_EQ(scenes.loads[0].sceneName, "Town");

    scenes.loads[0].progression(0.5f);
    EXPECT_FLOAT_EQ(entity->sceneLoading().progression, 0.5f);
    scenes.loads[0].completed();
    EXPECT_FALSE(entity->hasSceneLoading());
    EXPECT_TRUE(entity->isSceneLoaded());

    entity->isUnloadScene(true);
    frame.Frame(0.1f);
    ASSERT_EQ(scenes.unloads.size(), 1u);
    scenes.unloads[0].progression(0.25f);
    EXPECT_FLOAT_EQ(entity->sceneUnloading().progression, 0.25f);
    scenes.unloads[0].completed();
    EXPECT_TRUE(entity->isSceneUnloaded());
    frame.Frame(0.1f);
    EXPECT_FALSE(entity) << "destroyed by the cleanup pass after it unloaded";
}

TEST_F(SceneSystemsTest, AnEntityAlreadyLoadedIsNotLoadedAgainWhenItsSceneIsReplaced) {
    GameEntity& entity = SceneEntity("Town");
    frame.Frame(0.1f);
    scenes.loads[0].completed();

    // Replacing the component with the same name still counts as a change, so the load system
    // looks at the entity again. The loaded mark is what prevents a second request.
    entity.ReplaceScene("Town");
    frame.Frame(0.1f);
    EXPECT_EQ(scenes.loads.size(), 1u);
}

TEST_F(SceneSystemsTest, AnUnloadAskedWhileLoadingWaitsUntilTheLoadHasFinished) {
    GameEntity& entity = SceneEntity("Town");
    frame.Frame(0.1f);
    scenes.loads[0].progression(0.1f);
    entity.isUnloadScene(true);
    frame.Frame(0.1f);
    EXPECT_TRUE(scenes.unloads.empty()) << "not collected while SceneLoading is there";

    // The end of the load removes SceneLoading, which makes the waiting request match.
    scenes.loads[0].completed();
    frame.Frame(0.1f);
    EXPECT_EQ(scenes.unloads.size(), 1u);
}

// The first frame asks for the load, but its completion is never called, so the scene does not
// count as loaded and no unload may be requested.
TEST_F(SceneSystemsTest, AnUnloadOfASceneThatNeverLoadedDoesNothing) {
    GameEntity& entity = SceneEntity("Town");
    frame.Frame(0.1f);
    entity.isUnloadScene(true);
    frame.Frame(0.1f);
    EXPECT_TRUE(scenes.unloads.empty());
}

TEST_F(SceneSystemsTest, CallbacksForAnEntityDestroyedMeanwhileDoNothing) {
    GameEntity& entity = SceneEntity("Town");
    frame.Frame(0.1f);
    // The service still holds both callbacks after the entity is gone. Calling them must neither
    // touch the dead entity nor bring a new one into the context.
    entity.Destroy();
    scenes.loads[0].progression(0.5f);
    scenes.loads[0].completed();
    EXPECT_TRUE(Contexts::sharedInstance().game().GetEntities().empty());
}

} // namespace
