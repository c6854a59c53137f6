/*
 * Tests the pool of scene objects, which copies a template, given directly or by resource path,
 * and hands the copies out inactive for the caller to switch on. The fixture resets the
 * process-wide pool, scenes and templates around each test and points resource loading at a
 * temporary folder. Recorder components log their callbacks into a shared list, which shows when
 * copies are created, enabled and disabled. Later cases cover wrong returns, warming, and
 * instances or templates that die while the pool still knows them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/FrameDriver.h"
#include "engine/core/Resources.h"
#include "engine/core/Routine.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneTemplates.h"
#include "framework/pools/SceneObjectPool.h"
#include "tests/support/TempFolder.h"

using Engine::SceneObject;
using Tolv::Framework::Utils::SceneObjectPool;

namespace {

// Shared by the recorders on templates and on their copies, so the order of entries also shows the
// order between objects. SetUp empties it, and tests clear it between phases.
std::vector<std::string> calls;

// Counts before it first waits, so the count is already 1 when the start call returns. The pointer
// must stay valid for as long as the routine runs.
Engine::Routine Count(int* steps) {
    while (true) {
        ++*steps;
        co_await Engine::NextFrame{};
    }
}

// Writes "<object>:<callback>"; its OnCreated starts a routine that counts frames.
class Recorder : public Engine::Component {
public:
    int steps = 0;

protected:
    void OnCreated() override {
        Note("created");
        StartRoutine(Count(&steps));
    }
    void OnEnabled() override { Note("enabled"); }
    void OnDisabled() override { Note("disabled"); }
    void OnStart() override { Note("start"); }
    void OnDestroyed() override { Note("destroyed"); }

private:
    void Note(const std::string& what) { calls.push_back(GetSceneObject().Name() + ":" + what); }
};

class SceneObjectPoolTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(root / "Prefabs");
        Engine::Resources::SetRoot(root);
        Engine::SceneManager::Instance().Reset();
        Engine::SceneTemplates::Clear();
        // The pool outlives a test, so without this it could carry instances and counts over from
        // the one before.
        SceneObjectPool::Instance().Reset();
        calls.clear();
    }
    void TearDown() override {
        SceneObjectPool::Instance().Reset();
        Engine::SceneManager::Instance().Reset();
        Engine::SceneTemplates::Clear();
        // Runs before the folder member is destroyed, so resource loading no longer points into it
        // by then.
        Engine::Resources::SetRoot({});
    }
    void WriteTemplate(const std::string& name) {
        // The stream is a temporary that closes at the end of this statement, so the file is
        // complete before a test loads it. The file "Prefabs/Unit.json" is requested as
        // "Prefabs/Unit", without its extension.
        std::ofstream(root / "Prefabs" / (name + ".json"))
            << R"({"name": ")" << name << R"(", "children": [{"name": "Icon"}]})";
    }

    Engine::FrameDriver driver;
    Engine::Testing::TempFolder folder{"tolv-scene-pool"};
    // Refers into the folder object, which must therefore be declared above it.
    const std::filesystem::path& root = folder.Path();
    SceneObjectPool& pool = SceneObjectPool::Instance();
};

TEST_F(SceneObjectPoolTest, MissingPathIsNotCachedAndIsTriedAgain) {
    EXPECT_EQ(pool.GetSceneObject("Prefabs/Coin"), nullptr);
    // Asked twice so that a remembered failure would show up; the path has to be looked up afresh
    // for the third request to succeed.
    EXPECT_EQ(pool.GetSceneObject("Prefabs/Coin"), nullptr);
    WriteTemplate("Coin");
    SceneObject* coin = pool.GetSceneObject("Prefabs/Coin");
    ASSERT_NE(coin, nullptr) << "the third request loads the file that appeared meanwhile";
    EXPECT_EQ(coin->Name(), "Coin");
    // Copies arrive inactive, so the caller can place and fill them before their first OnEnabled.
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
    // a goes back before b, so b lies on top and is handed out first below.
    pool.PoolSceneObject(a);
    pool.PoolSceneObject(b);
    EXPECT_FALSE(a->IsActiveSelf());
    EXPECT_EQ(a->Parent(), board) << "returned instances stay where they were";
    EXPECT_EQ(pool.GetSceneObject("Prefabs/Unit"), b);
    EXPECT_EQ(pool.GetSceneObject("Prefabs/Unit"), a);
}

TEST_F(SceneObjectPoolTest, NewCopiesAreCreatedButFirstEnabledByTheirUser) {
    // A template outside the scene: a recorder and a collider on it, a recorder on its child.
    std::unique_ptr<SceneObject> model = SceneObject::CreateDetached("Unit");
    model->AddComponent<Recorder>();
    model->AddComponent<Engine::CircleCollider2D>();
    std::unique_ptr<SceneObject> icon = SceneObject::CreateDetached("Icon");
    icon->AddComponent<Recorder>();
    // The move passes ownership of the icon to the model, so the unique_ptr is empty from here on.
    SceneObject::Place(std::move(icon), model.get());
    EXPECT_TRUE(calls.empty()) << "a template runs no callbacks";

    // The template is active, so the copy is created on the spot, yet it is handed over inactive
    // without an enabled or disabled callback.
    SceneObject* unit = pool.GetSceneObject(*model);
    EXPECT_EQ(calls, (std::vector<std::string>{"Unit:created", "Icon:created"}))
        << "created in hierarchy order, and neither enabled nor disabled while it waits";
    EXPECT_FALSE(unit->IsActiveSelf());
    EXPECT_EQ(Engine::Physics2D::ColliderCount(), 0u) << "its collider is not in the world yet";
    Recorder& recorder = *unit->GetComponent<Recorder>();
    EXPECT_EQ(recorder.steps, 1) << "a routine started in OnCreated runs its first step";
    // A running routine would raise the count to 2 in this frame.
    driver.Step(0.016);
    EXPECT_EQ(recorder.steps, 1) << "and stops as the copy ends inactive";

    calls.clear();
    unit->SetActive(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"Unit:enabled", "Icon:enabled"}));
    EXPECT_EQ(Engine::Physics2D::ColliderCount(), 1u);
    // OnStart waits for the next frame step; enabling alone did not bring it about.
    driver.Step(0.016);
    EXPECT_EQ(calls, (std::vector<std::string>{"Unit:enabled", "Icon:enabled", "Unit:start",
                                               "Icon:start"}));

    calls.clear();
    pool.PoolSceneObject(unit);
    EXPECT_EQ(calls, (std::vector<std::string>{"Unit:disabled", "Icon:disabled"}));
    EXPECT_EQ(Engine::Physics2D::ColliderCount(), 0u);
    calls.clear();
    // The same pointer comes back because it was the one copy waiting for this template.
    EXPECT_EQ(pool.GetSceneObject(*model), unit);
    unit->SetActive(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"Unit:enabled", "Icon:enabled"}))
        << "a reused copy is not created again";

    // An inactive template gives copies that are not created until they are first live.
    calls.clear();
    model->SetActive(false);
    // The first copy is still in use, so a new one has to be made, this time from the inactive
    // template.
    SceneObject* second = pool.GetSceneObject(*model);
    ASSERT_NE(second, unit);
    EXPECT_TRUE(calls.empty());
    second->SetActive(true);
    // Here creation and enabling alternate object by object. With the active template both objects
    // were created first and enabled later.
    EXPECT_EQ(calls, (std::vector<std::string>{"Unit:created", "Unit:enabled", "Icon:created",
                                               "Icon:enabled"}));
}

TEST_F(SceneObjectPoolTest, ReturnsOfForeignOrAlreadyReturnedObjectsAreIgnored) {
    WriteTemplate("Unit");
    SceneObject* model = Engine::SceneTemplates::Load("Prefabs/Unit");
    SceneObject* a = pool.GetSceneObject(*model);
    a->SetActive(true);
    pool.PoolSceneObject(a);
    a->SetActive(true); // used again without being taken out: a caller's mistake
    // The object is already waiting, so this return is ignored and does not even switch it off. A
    // second entry would hand the same instance to two users.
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
    // A path that cannot be loaded is passed over without an exception and adds no instance to the
    // scene.
    pool.Warm("Prefabs/Missing", 2);
    SceneObject* model = Engine::SceneTemplates::Load("Prefabs/Fx");
    EXPECT_EQ(pool.WaitingCount(*model), 3u);
    EXPECT_EQ(pool.HandedOutCount(), 0u);
    // The waiting copies are roots of the active scene. The template itself is not among them, or
    // the count would be 4.
    EXPECT_EQ(Engine::SceneManager::Instance().ActiveScene().RootCount(), 3u);
    for (int i = 0; i < 3; ++i) {
        pool.GetSceneObject(*model);
    }
    EXPECT_EQ(Engine::SceneManager::Instance().ActiveScene().RootCount(), 3u)
        << "the warmed ones were used";
    // The three warmed copies are in use by now, so this request adds a fourth root.
    pool.GetSceneObject(*model);
    EXPECT_EQ(Engine::SceneManager::Instance().ActiveScene().RootCount(), 4u);
}

TEST_F(SceneObjectPoolTest, NeverHandsOutAnInstanceDestroyedWithItsScene) {
    WriteTemplate("Unit");
    auto& manager = Engine::SceneManager::Instance();
    SceneObject* a = pool.GetSceneObject("Prefabs/Unit");
    SceneObject* b = pool.GetSceneObject("Prefabs/Unit");
    pool.PoolSceneObject(a);
    // The handle turns false once its object is freed, which the raw pointer cannot show. After
    // the frame step b is only an address and must not be dereferenced.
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
    // The refused return still ends the loan: the instance is neither waiting nor counted as
    // handed out.
    EXPECT_EQ(pool.HandedOutCount(), 0u);
}

TEST_F(SceneObjectPoolTest, TemplateGoneIsLoadedAgainByPath) {
    WriteTemplate("Unit");
    ASSERT_NE(pool.GetSceneObject("Prefabs/Unit"), nullptr);
    // The pool has already served this path, so it must notice that the template it used is gone
    // instead of copying freed memory.
    Engine::SceneTemplates::Clear(); // the cached template is freed
    SceneObject* again = pool.GetSceneObject("Prefabs/Unit");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->Name(), "Unit");

    // No frame step follows, so this covers a template that is marked as destroyed, where the case
    // above covers one already cleared away.
    SceneObject::Destroy(Engine::SceneTemplates::Load("Prefabs/Unit")); // destroyed by code
    SceneObject* fresh = pool.GetSceneObject("Prefabs/Unit");
    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(fresh->IsAlive());
    EXPECT_TRUE(Engine::SceneTemplates::Load("Prefabs/Unit")->IsAlive());
}

} // namespace
