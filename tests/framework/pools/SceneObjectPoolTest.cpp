#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/FrameDriver.h"
#include "engine/core/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneTemplates.h"
#include "framework/pools/SceneObjectPool.h"
#include "tests/support/TempFolder.h"

using Engine::SceneObject;
using Tolv::Framework::Utils::SceneObjectPool;

namespace {

class SceneObjectPoolTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(root / "Prefabs");
        Engine::Resources::SetRoot(root);
        Engine::SceneManager::Instance().Reset();
        Engine::SceneTemplates::Clear();
        SceneObjectPool::Instance().Reset();
    }
    void TearDown() override {
        SceneObjectPool::Instance().Reset();
        Engine::SceneManager::Instance().Reset();
        Engine::SceneTemplates::Clear();
        Engine::Resources::SetRoot({});
    }
    void WriteTemplate(const std::string& name) {
        std::ofstream(root / "Prefabs" / (name + ".json"))
            << R"({"name": ")" << name << R"(", "children": [{"name": "Icon"}]})";
    }

    Engine::FrameDriver driver;
    Engine::Testing::TempFolder folder{"tolv-scene-pool"};
    const std::filesystem::path& root = folder.Path();
    SceneObjectPool& pool = SceneObjectPool::Instance();
};

TEST_F(SceneObjectPoolTest, MissingPathIsNotCachedAndIsTriedAgain) {
    EXPECT_EQ(pool.GetSceneObject("Prefabs/Coin"), nullptr);
    EXPECT_EQ(pool.GetSceneObject("Prefabs/Coin"), nullptr);
    WriteTemplate("Coin");
    SceneObject* coin = pool.GetSceneObject("Prefabs/Coin");
    ASSERT_NE(coin, nullptr) << "the third request loads the file that appeared meanwhile";
    EXPECT_EQ(coin->Name(), "Coin");
    EXPECT_FALSE(coin->IsActiveSelf());
    EXPECT_EQ(coin->GetScene(), &Engine::SceneManager::Instance().ActiveScene());
    EXPECT_NE(coin->Find("Icon"), nullptr);
}

TEST_F(SceneObjectPoolTest, HandsOutLastReturnedFirstAndKeepsParentOnReturn) {
    WriteTemplate("Unit");
    SceneObject* a = pool.GetSceneObject("Prefabs/Unit");
    SceneObject* b = pool.GetSceneObject("Prefabs/Unit");
    ASSERT_NE(a, b);
    EXPECT_FALSE(a->IsActiveSelf());
    EXPECT_EQ(pool.HandedOutCount(), 2u);

    SceneObject* board = SceneObject::Create("Board");
    a->SetParent(board);
    a->SetActive(true);
    b->SetActive(true);
    pool.PoolSceneObject(a);
    pool.PoolSceneObject(b);
    EXPECT_FALSE(a->IsActiveSelf());
    EXPECT_EQ(a->Parent(), board) << "returned instances stay where they were";
    EXPECT_EQ(pool.GetSceneObject("Prefabs/Unit"), b);
    EXPECT_EQ(pool.GetSceneObject("Prefabs/Unit"), a);
}

TEST_F(SceneObjectPoolTest, ReturnsOfForeignOrAlreadyReturnedObjectsAreIgnored) {
    WriteTemplate("Unit");
    SceneObject* model = Engine::SceneTemplates::Load("Prefabs/Unit");
    SceneObject* a = pool.GetSceneObject(*model);
    a->SetActive(true);
    pool.PoolSceneObject(a);
    a->SetActive(true); // used again without being taken out: a caller's mistake
    pool.PoolSceneObject(a);
    EXPECT_TRUE(a->IsActiveSelf()) << "the second return does nothing";
    EXPECT_EQ(pool.WaitingCount(*model), 1u);

    SceneObject* stranger = SceneObject::Create("Stranger");
    pool.PoolSceneObject(stranger);
    pool.PoolSceneObject(nullptr);
    EXPECT_TRUE(stranger->IsActiveSelf());
}

TEST_F(SceneObjectPoolTest, WarmMakesInstancesThatAreNotHandedOut) {
    WriteTemplate("Fx");
    pool.Warm("Prefabs/Fx", 3);
    pool.Warm("Prefabs/Missing", 2);
    SceneObject* model = Engine::SceneTemplates::Load("Prefabs/Fx");
    EXPECT_EQ(pool.WaitingCount(*model), 3u);
    EXPECT_EQ(pool.HandedOutCount(), 0u);
    EXPECT_EQ(Engine::SceneManager::Instance().ActiveScene().RootCount(), 3u);
    for (int i = 0; i < 3; ++i) {
        pool.GetSceneObject(*model);
    }
    EXPECT_EQ(Engine::SceneManager::Instance().ActiveScene().RootCount(), 3u)
        << "the warmed ones were used";
    pool.GetSceneObject(*model);
    EXPECT_EQ(Engine::SceneManager::Instance().ActiveScene().RootCount(), 4u);
}

TEST_F(SceneObjectPoolTest, NeverHandsOutAnInstanceDestroyedWithItsScene) {
    WriteTemplate("Unit");
    auto& manager = Engine::SceneManager::Instance();
    SceneObject* a = pool.GetSceneObject("Prefabs/Unit");
    SceneObject* b = pool.GetSceneObject("Prefabs/Unit");
    pool.PoolSceneObject(a);
    Engine::Handle<SceneObject> handedOut(b);
    manager.CreateScene("Town",
                        Engine::LoadSceneMode::Single); // destroys a (waiting) and b (in use)
    driver.Step(0.016);                                 // the frame ends: both are freed
    EXPECT_FALSE(handedOut);
    pool.PoolSceneObject(b); // a user still holding the freed instance returns it: ignored
    EXPECT_EQ(pool.HandedOutCount(), 0u);

    SceneObject* next = pool.GetSceneObject("Prefabs/Unit");
    ASSERT_NE(next, nullptr);
    EXPECT_TRUE(next->IsAlive());
    EXPECT_EQ(next->GetScene(), &manager.ActiveScene());
    EXPECT_EQ(pool.HandedOutCount(), 1u);

    // Destroyed but not yet freed (the frame has not ended): a return is refused.
    SceneObject::Destroy(next);
    pool.PoolSceneObject(next);
    EXPECT_EQ(pool.WaitingCount(*Engine::SceneTemplates::Load("Prefabs/Unit")), 0u);
    EXPECT_EQ(pool.HandedOutCount(), 0u);
}

TEST_F(SceneObjectPoolTest, TemplateGoneIsLoadedAgainByPath) {
    WriteTemplate("Unit");
    ASSERT_NE(pool.GetSceneObject("Prefabs/Unit"), nullptr);
    Engine::SceneTemplates::Clear(); // the cached template is freed
    SceneObject* again = pool.GetSceneObject("Prefabs/Unit");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->Name(), "Unit");

    SceneObject::Destroy(Engine::SceneTemplates::Load("Prefabs/Unit")); // destroyed by code
    SceneObject* fresh = pool.GetSceneObject("Prefabs/Unit");
    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(fresh->IsAlive());
    EXPECT_TRUE(Engine::SceneTemplates::Load("Prefabs/Unit")->IsAlive());
}

} // namespace
