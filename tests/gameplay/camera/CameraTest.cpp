/*
 * Steps the camera systems by hand and compares the camera entity's position and zoom with what
 * the scene cameras show. Build adds the systems in their running order and initialises them,
 * which also brings the camera entity into being, so it has to come before any use of camera().
 * The extension functions only write requests such as a shake, a move or a lock onto that entity,
 * and the systems act on them in the next frame. Dragging is tested outside that frame, by calling
 * its system directly.
 */
#include <cmath>
#include <memory>

#include <gtest/gtest.h>

#include "engine/core/FrameDriver.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "gameplay/camera/CameraController.h"
#include "gameplay/camera/CameraDraggingSystem.h"
#include "gameplay/camera/CameraExtensions.h"
#include "gameplay/camera/CameraSystems.h"
#include "gameplay/services/GameplayServices.h"
#include "tests/gameplay/support/SystemsFrame.h"

using namespace DataModel;

namespace {

constexpr float FRAME = 1.0f / 60.0f;

// What the Town state does to the camera as it enters, before the camera steps of the frame.
class PlaceCameraOnce final : public Engine::Ecs::IExecuteSystem {
public:
    explicit PlaceCameraOnce(GameContext& context) : gameContext(context) {}
    void Execute() override {
        // Only the first frame places the camera; a repeat would overwrite what the later systems
        // do to position and zoom.
        if (!done) {
            done = true;
            gameContext.cameraEntity()->ReplacePosition({0, 0, -10});
            gameContext.cameraEntity()->ReplaceCameraZoom(9);
        }
    }

private:
    GameContext& gameContext;
    bool done = false;
};

class CameraTest : public ::testing::Test {
protected:
    // Scene and contexts are renewed before the cameras are made, so nothing from an earlier test
    // can be found in their place. The main camera is not handed over anywhere and is told apart
    // by its tag, while the UI camera is passed to the services.
    CameraTest() {
        Engine::SceneManager::Instance().Reset();
        Contexts::sharedInstance(std::make_unique<Contexts>());
        main = MakeCamera("Main Camera", Engine::Camera::Constants::MAIN_CAMERA_TAG);
        ui = MakeCamera("UI Camera", "Untagged");
        GameplayServices::SetUICamera(ui);
    }
    ~CameraTest() override {
        // The service drops its pointer before the reset clears the scene that holds the camera.
        GameplayServices::SetUICamera(nullptr);
        Engine::SceneManager::Instance().Reset();
    }

    static Engine::Camera* MakeCamera(const char* name, const char* tag) {
        Engine::SceneObject* object = Engine::SceneObject::Create(name);
        object->SetTag(tag);
        return &object->AddComponent<Engine::Camera>();
    }

    // The camera steps of the root order, optionally after the Town's placement.
    void Build(bool withTown) {
        if (withTown) {
            frame.Add<PlaceCameraOnce>(game());
        }
        // CameraSystem comes last so that it shows in the same frame what the steps before it
        // wrote. Placed earlier, it would show the values of the frame before, and the same-frame
        // checks below would fail.
        frame.Add<CameraBoundsSystem>(Contexts::sharedInstance());
        frame.Add<CameraShakeSystem>(Contexts::sharedInstance(), frame.time);
        frame.Add<CameraMoveSystem>(Contexts::sharedInstance(), frame.time);
        frame.Add<CameraSystem>(Contexts::sharedInstance());
        frame.Initialize();
    }

    GameContext& game() { return Contexts::sharedInstance().game(); }
    // Dereferences the entity without a check, so it is valid only after Build.
    GameEntity& camera() { return *game().cameraEntity(); }
    // Reads the main camera's transform and not the entity's position; the two differ during a
    // shake.
    Engine::Vector3 Shown() { return main->GetTransform().Position(); }

    Engine::FrameDriver driver;
    Engine::Camera* main = nullptr;
    Engine::Camera* ui = nullptr;
    SystemsFrame frame;
};

TEST_F(CameraTest, AfterTheFirstFrameTheCameraStandsWhereTheTownPutItWithHalfHeightNine) {
    Build(true);
    // Initialising alone sets this zoom; the Town's value of 9 arrives with the first frame.
    EXPECT_FLOAT_EQ(camera().cameraZoom().value, 7.5f) << "the start zoom";
    ASSERT_NE(camera().camera().cameraController, nullptr);
    EXPECT_EQ(camera().camera().cameraController->Camera(), main);

    frame.Frame(FRAME);
    EXPECT_EQ(Shown(), Engine::Vector3(0, 0, -10));
    EXPECT_FLOAT_EQ(main->orthographicSize, 9.0f);
    EXPECT_EQ(ui->GetTransform().Position(), Engine::Vector3(0, 0, -10)) << "the UI camera follows";
    EXPECT_FLOAT_EQ(ui->orthographicSize, 9.0f);
}

TEST_F(CameraTest, BoundsPullThePositionBackAndClampTheZoomInTheSameFrame) {
    Build(false);
    // A size of 4 around the origin reaches 2 to each side, so x goes from 5 to 2 while y stays at
    // 1. Zoom 12 falls to the upper limit 8. The depth does not follow the bounds: -3 turns into
    // the fixed -10.
    camera().AddCameraBounds(Bounds({0, 0, 0}, {4, 4, 0}), {3.0f, 8.0f});
    camera().ReplacePosition({5, 1, -3});
    camera().ReplaceCameraZoom(12);
    frame.Frame(FRAME);
    EXPECT_EQ(camera().position().value, Engine::Vector3(2, 1, -10));
    EXPECT_FLOAT_EQ(camera().cameraZoom().value, 8.0f);
    EXPECT_FLOAT_EQ(main->orthographicSize, 8.0f);
    EXPECT_EQ(Shown(), Engine::Vector3(2, 1, -10));
}

TEST_F(CameraTest, AShakeOffsetsTheShownCameraOnlyAndEndsWithItsTime) {
    Build(false);
    frame.Frame(FRAME);
    CameraExtensions::ShakeCamera(game(), 0.5f);
    CameraExtensions::ShakeCamera(game(), 0.2f);
    EXPECT_FLOAT_EQ(camera().cameraShake().duration, 0.5f) << "a shorter shake does not shorten it";

    int shaken = 0;
    while (camera().hasCameraShake()) {
        frame.Frame(FRAME);
        const Engine::Vector3 offset = Shown() - Engine::Vector3(0, 0, -10);
        // The offset is random in direction but limited in length; the small extra allows for
        // float rounding. The entity's own position must stay put, or the shake would leave the
        // camera displaced.
        EXPECT_LE(std::hypot(offset.x, offset.y), 0.075f + 1e-6f);
        EXPECT_EQ(camera().position().value, Engine::Vector3(0, 0, -10));
        ++shaken;
    }
    // Half a second at 60 frames a second is 30 frames, and summing float frame times may shift
    // the end by one.
    EXPECT_NEAR(shaken, 30, 1);
    EXPECT_EQ(Shown(), Engine::Vector3(0, 0, -10));
}

TEST_F(CameraTest, AScriptedMoveEasesPositionAndZoomAndAZeroDurationLandsAtOnce) {
    Build(false);
    CameraExtensions::MoveCameraWithDuration(game(), {4, 2, -10}, 5.5f, 1.0f);
    // Halfway between 0 and 4 is x = 2, and between 7.5 and 5.5 is zoom 6.5. These appear after 31
    // frames, one more than half of the one second, so one frame passes without advancing the
    // move.
    for (int i = 0; i < 31; ++i) {
        frame.Frame(FRAME);
    }
    EXPECT_NEAR(camera().position().value.x, 2.0f, 0.01f);
    EXPECT_NEAR(camera().cameraZoom().value, 6.5f, 0.01f);

    // The first pass replaces the move that is still halfway. The second has a frame time of zero
    // as well as a duration of zero, and must still finish and remove the request instead of
    // waiting for time to pass.
    for (const float deltaTime : {FRAME, 0.0f}) {
        CameraExtensions::MoveCameraWithDuration(game(), {-3, 1, -10}, 4.0f, 0.0f);
        frame.Frame(deltaTime);
        EXPECT_FALSE(camera().hasMoveCamera()) << "frame time " << deltaTime;
        EXPECT_EQ(camera().position().value, Engine::Vector3(-3, 1, -10));
        EXPECT_FLOAT_EQ(camera().cameraZoom().value, 4.0f);
    }

    CameraExtensions::MoveCamera(game(), {7, 1, -10}, 8.0f, 2.0f);
    EXPECT_FLOAT_EQ(camera().moveCamera().duration, 5.0f) << "the distance 10 at speed 2";
    // No frame ran in between, so the trip is the same 10 units; the last argument makes it take
    // 1.5 instead of 5.
    CameraExtensions::MoveCamera(game(), {7, 1, -10}, 8.0f, 2.0f, 1.5f);
    EXPECT_FLOAT_EQ(camera().moveCamera().duration, 1.5f);
}

TEST_F(CameraTest, LocksCountUpAndDown) {
    Build(false);
    CameraExtensions::LockCamera(game());
    CameraExtensions::LockCamera(game());
    EXPECT_EQ(camera().lockCamera().counter, 2);
    CameraExtensions::UnlockCamera(game());
    EXPECT_TRUE(camera().hasLockCamera());
    CameraExtensions::UnlockCamera(game());
    EXPECT_FALSE(camera().hasLockCamera());
    // The component went away when the counter reached zero, and an unlock without a lock changes
    // nothing, so the count cannot fall below zero.
    CameraExtensions::UnlockCamera(game());
    EXPECT_FALSE(camera().hasLockCamera());
}

class CameraDraggingTest : public CameraTest {
protected:
    CameraDraggingTest() {
        Build(false);
        frame.Frame(FRAME);
    }
    // Members are initialised before the constructor body, so this system exists before Build
    // makes the camera entity. The contexts it refers to were already renewed by the base
    // constructor.
    CameraDraggingSystem dragging{Contexts::sharedInstance()};
};

TEST_F(CameraDraggingTest, APinchOf100OverAHundredthOfASecondZoomsByOneWithinItsLimits) {
    // The pinch is scaled by the driver's frame time: 100 * 0.01 adds 1 to the start zoom of 7.5.
    // The two large pinches would add or take away 100 and stop at the limits 20 and 3.
    driver.Step(0.01);
    dragging.OnPinch(100.0f);
    EXPECT_FLOAT_EQ(camera().cameraZoom().value, 8.5f);
    dragging.OnPinch(10000.0f);
    EXPECT_FLOAT_EQ(camera().cameraZoom().value, 20.0f);
    dragging.OnPinch(-10000.0f);
    EXPECT_FLOAT_EQ(camera().cameraZoom().value, 3.0f);
}

TEST_F(CameraDraggingTest, ADragKeepsTheGrabbedPointUnderTheFingerAndGlidesOnAfterRelease) {
    dragging.OnDown({0, 0}, false);
    // The finger moves by (1, 0.5) and the camera by the opposite amount, which keeps the grabbed
    // point under the finger. The depth is untouched.
    dragging.OnUpdate({1, 0.5f});
    EXPECT_EQ(camera().position().value, Engine::Vector3(-1, -0.5f, -10));
    dragging.OnUp();
    float travelled = 0.0f;
    // The last drag step was 1 unit. The glide has to shrink from call to call: 200 steps of
    // constant size would travel about 200 units and not 10.
    for (int i = 0; i < 200; ++i) {
        const float before = camera().position().value.x;
        dragging.Execute();
        travelled += before - camera().position().value.x;
    }
    EXPECT_NEAR(travelled, 10.0f, 0.1f) << "about ten times the last step";
}

TEST_F(CameraDraggingTest, TouchEventsOfTheInputContextDragAndPinchTheCamera) {
    dragging.Initialize();
    InputContext& input = Contexts::sharedInstance().input();
    // Makes a new input entity for each touch; the flag set on it afterwards tells whether it is a
    // press, a move or a release.
    const auto touch = [&input](Engine::Vector2 screen) {
        InputEntity* entity = input.CreateEntity();
        entity->AddInputData(screen, screen);
        return entity;
    };
    touch({500, 900})->isInputDown(true);
    dragging.Execute();
    EXPECT_TRUE(dragging.IsDragging());
    touch({600, 900})->isInputUpdate(true);
    dragging.Execute();
    EXPECT_LT(camera().position().value.x, 0.0f) << "the finger moved right, the camera left";
    EXPECT_FLOAT_EQ(camera().position().value.y, 0.0f);
    touch({600, 900})->isInputUp(true);
    dragging.Execute();
    EXPECT_FALSE(dragging.IsDragging());

    // The pinch needs a known frame time, as in the direct test: 100 * 0.01 raises the zoom from
    // 7.5 to 8.5.
    driver.Step(0.01);
    touch({600, 900})->AddInputPinch(100.0f);
    dragging.Execute();
    EXPECT_FLOAT_EQ(camera().cameraZoom().value, 8.5f);
    dragging.TearDown();
}

TEST_F(CameraDraggingTest, NoDragStartsOverTheUIOrWhileTheCameraIsLocked) {
    dragging.OnDown({0, 0}, true);
    EXPECT_FALSE(dragging.IsDragging());
    CameraExtensions::LockCamera(game());
    dragging.OnDown({0, 0}, false);
    EXPECT_FALSE(dragging.IsDragging());
    // With no drag begun there is no grabbed point, so a moving finger must leave the camera where
    // it is.
    dragging.OnUpdate({3, 0});
    EXPECT_EQ(camera().position().value, Engine::Vector3(0, 0, -10));
}

} // namespace
