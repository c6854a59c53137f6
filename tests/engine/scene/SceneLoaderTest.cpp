/*
 * Loads and unloads scenes by name, over several frames and within one call, and checks when the
 * result becomes visible. An asynchronous load builds its objects bit by bit as frames are stepped
 * and hands the scene to the manager at the end, which is when callbacks begin. The fixture
 * registers Recorder by name so that scene data can ask for it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneLoader.h"
#include "tests/engine/scene/SceneTestSupport.h"

using Engine::LoadSceneMode;
using Engine::SceneLoader;
using Engine::SceneObject;
using SceneTest::Calls;

namespace {

class SceneLoaderTest : public SceneTest::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        Engine::ComponentRegistry::Instance().Register<SceneTest::Recorder>("Recorder");
    }
};

TEST_F(SceneLoaderTest, AsyncAdditiveLoadReportsProgressThenPlacesTheScene) {
    auto& manager = Engine::SceneManager::Instance();
    Engine::Scene& main = manager.ActiveScene();
    auto load = SceneLoader::LoadSceneAsync("UI");
    ASSERT_NE(load, nullptr);
    EXPECT_FALSE(load->IsDone());
    // Progress counts built objects. The scene has three, two roots and Canvas/Panel, so it reads
    // 1/3 after the call, 2/3 after one frame and 1 after the second.
    EXPECT_NEAR(load->Progress(), 1.0f / 3, 1e-6f) << "the first object is built within the call";
    EXPECT_EQ(manager.FindScene("UI"), nullptr) << "nothing is visible before the end";
    Frame();
    EXPECT_NEAR(load->Progress(), 2.0f / 3, 1e-6f);
    EXPECT_THAT(Calls(), ::testing::IsEmpty());
    Frame();
    ASSERT_TRUE(load->IsDone());
    EXPECT_FLOAT_EQ(load->Progress(), 1);
    ASSERT_NE(load->GetScene(), nullptr);
    EXPECT_EQ(load->GetScene()->Name(), "UI");
    // The scene is placed after this frame's starts, so Canvas gets its start and update in the
    // next frame, the same one that ends with its unload.
    EXPECT_THAT(Calls(), ::testing::ElementsAre("Canvas:created", "Canvas:enabled"));
    EXPECT_EQ(load->GetScene()->RootCount(), 2u);
    EXPECT_NE(load->GetScene()->Find("Canvas/Panel"), nullptr);
    EXPECT_EQ(&manager.ActiveScene(), &main) << "an additive load leaves the active scene";

    auto unload = SceneLoader::UnloadSceneAsync("UI");
    EXPECT_FALSE(unload->IsDone());
    Frame();
    EXPECT_TRUE(unload->IsDone());
    EXPECT_EQ(manager.FindScene("UI"), nullptr);
    EXPECT_THAT(Calls(),
                ::testing::ElementsAre("Canvas:created", "Canvas:enabled", "Canvas:start",
                                       "Canvas:update", "Canvas:disabled", "Canvas:destroyed"));
}

TEST_F(SceneLoaderTest, SingleLoadReplacesScenesButKeepsPersistentObjects) {
    SceneObject* kept = SceneObject::Create("Kept");
    kept->KeepAcrossSceneLoads();
    Engine::Handle<SceneObject> old = SceneObject::Create("Old")->GetHandle();
    // Without a mode this call replaces the loaded scenes, whereas LoadSceneAsync above was
    // additive.
    Engine::Scene& ui = SceneLoader::LoadScene("UI");
    EXPECT_EQ(&Engine::SceneManager::Instance().ActiveScene(), &ui);
    EXPECT_FALSE(old);
    EXPECT_TRUE(kept->IsAlive());
    // The persistent scene that holds Kept is not among the loaded ones.
    EXPECT_EQ(Engine::SceneManager::Instance().LoadedScenes().size(), 1u);
}

TEST_F(SceneLoaderTest, MissingSceneFails) {
    auto load = SceneLoader::LoadSceneAsync("Nowhere");
    ASSERT_NE(load, nullptr);
    EXPECT_TRUE(load->Failed());
    // A failed load does not become done, so code that waits for one has to look at both.
    EXPECT_FALSE(load->IsDone());
    EXPECT_TRUE(SceneLoader::UnloadSceneAsync("Nowhere")->Failed());
    // The direct call returns a reference and so gives an empty scene for a missing name.
    Engine::Scene& empty = SceneLoader::LoadScene("Nowhere", LoadSceneMode::Additive);
    EXPECT_EQ(empty.RootCount(), 0u);
}

} // namespace
