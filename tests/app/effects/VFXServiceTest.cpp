/*
 * Plays particle effects through the service and the shared object pool, and checks when an effect
 * counts as completed: after its run, when cancelled, or when it could not start. The spark object
 * is a template from which Play takes pooled instances, and the pool's handed-out count shows
 * whether they were given back. Time moves in steps of a tenth of a second.
 */
#include "app/effects/VFXService.h"

#include <fstream>

#include "app/action_queue/ActionQueue.h"
#include "app/action_queue/Actions.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderComponents.h"
#include "engine/scene/SceneObject.h"
#include "framework/pools/SceneObjectPool.h"
#include "tests/app/AppTestSupport.h"

namespace {

using Tolv::Framework::Utils::SceneObjectPool;

class VFXServiceTest : public AppTest::AppFixture {
protected:
    VFXServiceTest() {
        Engine::RenderComponents::Register();
        SceneObjectPool::Instance().Reset();
        service.OnInit();
        spark = Engine::SceneObject::CreateDetached("Spark");
        auto& particles = spark->AddComponent<Engine::ParticleSystem>();
        particles.duration = 2;
        particles.loop = false;
        spark->AddComponent<VFXView>();
        spark->SetActive(false);
    }
    // Time scale and pool are shared by the whole process, so they are restored here even after a
    // failed test. The body runs before spark is destroyed, so the pool is emptied while the
    // template still exists.
    ~VFXServiceTest() override {
        Engine::Time::SetTimeScale(1);
        SceneObjectPool::Instance().Reset();
    }
    void Seconds(double seconds) {
        // Adding 0.1 repeatedly gathers rounding error; the small margin prevents an extra step,
        // so 1.9 seconds gives 19 steps.
        for (double t = 0; t < seconds - 1e-9; t += 0.1) {
            driver.Step(0.1);
        }
    }

    VFXService service;
    std::unique_ptr<Engine::SceneObject> spark;
};

TEST_F(VFXServiceTest, AnEffectCompletesAfterItsParticleRunAndGoesBackToThePool) {
    const int id = service.Play(*spark, {1, 2, 0});
    EXPECT_EQ(id, 0);
    EXPECT_EQ(service.Play(*spark, {}), 1) << "ids count up";
    EXPECT_FALSE(service.IsCompleted(id));
    EXPECT_EQ(SceneObjectPool::Instance().HandedOutCount(), 2U);
    Seconds(1.9);
    EXPECT_FALSE(service.IsCompleted(id));
    // Brings the total to 2.2 seconds, just past the particle duration of 2.
    Seconds(0.3);
    EXPECT_TRUE(service.IsCompleted(id));
    EXPECT_EQ(SceneObjectPool::Instance().HandedOutCount(), 0U);
}

TEST_F(VFXServiceTest, StoppedTimeHoldsAnEffectAndCancellingEndsItAtOnce) {
    Engine::Time::SetTimeScale(0);
    const int id = service.Play(*spark, {});
    Seconds(5);
    EXPECT_FALSE(service.IsCompleted(id));
    service.Cancel(id);
    EXPECT_TRUE(service.IsCompleted(id));
    EXPECT_EQ(SceneObjectPool::Instance().HandedOutCount(), 0U);
}

TEST_F(VFXServiceTest, AnObjectWithoutAViewIsAnError) {
    auto plain = Engine::SceneObject::CreateDetached("Plain");
    Engine::LogCapture log;
    EXPECT_EQ(service.Play(*plain, {}), -1);
    EXPECT_TRUE(log.Contains("Plain has no VFXView component"));
    // A failed play counts as completed, so code that waits on its id does not wait forever.
    EXPECT_TRUE(service.IsCompleted(-1));
    EXPECT_EQ(service.Play("Prefabs/VFX/Nowhere", {}), -1);
}

TEST_F(VFXServiceTest, APlayActionWaitsForItsEffect) {
    const auto file = resources.Path() / "Prefabs" / "VFX" / "Puff.json";
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << R"({"name": "Puff", "components": [
        {"type": "ParticleSystem", "fields": {"duration": 1, "loop": false}}, {"type": "VFXView"}]})";
    ActionQueue queue;
    queue.Push(std::make_shared<PlayVFXAction>(service, "Prefabs/VFX/Puff", Engine::Vector3{}));
    int frames = 0;
    // The limit ends the loop if the action never finishes.
    while (queue.HasAction() && frames < 100) {
        driver.Step(0.1);
        queue.Update();
        ++frames;
    }
    // Ten steps cover the one-second effect; the accepted range of 9 to 13 leaves room for the
    // steps in which the action starts and notices the end.
    EXPECT_NEAR(frames, 11, 2);
}

} // namespace
