/*
 * Keeps the camera's state on one entity and copies it to the engine's cameras. CameraSystem
 * creates that entity, so until its Initialize has run the shake and move systems find nothing to
 * do. Moves write Position and CameraZoom, the bounds system corrects them and sets the camera
 * sizes, and the cleanup step places the cameras with any shake offset added.
 */
#include "gameplay/camera/CameraSystems.h"

#include "engine/random/Random.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "framework/debug/Dbg.h"
#include "gameplay/camera/CameraController.h"
#include "gameplay/move/MoveSystem.h"
#include "gameplay/services/GameplayServices.h"
#include "ui_framework/easing/Easing.h"

using namespace DataModel;

using Tolv::Framework::Utils::Dbg;
using Tolv::UISystem::Easing;

CameraSystem::CameraSystem(Contexts& contexts) : gameContext(contexts.game()) {
}

void CameraSystem::Initialize() {
    CameraController* controller = nullptr;
    if (Engine::Camera* main = Engine::Camera::Main()) {
        Engine::SceneObject& object = main->GetSceneObject();
        // A controller already on the object is reused, so the main camera never gets a second one
        // here.
        controller = object.GetComponent<CameraController>();
        if (controller == nullptr) {
            controller = &object.AddComponent<CameraController>();
        }
        // Init has to run before the controller is used, since CameraBoundsSystem gets the main
        // camera through it and skips sizing when it is null.
        controller->Init();
    } else {
        Dbg::LogWarning("No main camera: the camera entity moves no camera");
    }
    // The controller may be null here. The entity still gets a position and a zoom, so moves and
    // drags keep working on it, and the users of the controller in this file check for null.
    GameEntity* camera = gameContext.SetCamera(controller);
    camera->AddPosition(CameraSystemConstants::START_POSITION);
    camera->AddCameraZoom(CameraSystemConstants::START_ZOOM);
}

void CameraSystem::Cleanup() {
    GameEntity* camera = gameContext.cameraEntity();
    if (camera == nullptr || !camera->hasPosition() ||
        camera->camera().cameraController == nullptr) {
        return;
    }
    // This is a copy, so the shake offset reaches the screen but does not add up in the stored
    // position from frame to frame.
    Engine::Vector3 position = camera->position().value;
    if (camera->hasCameraShake()) {
        position.x += camera->cameraShake().position.x;
        position.y += camera->cameraShake().position.y;
    }
    camera->camera().cameraController->SetPosition(position);
}

// Three triggers are needed because new bounds, a new zoom or a new position can each make a clamp
// necessary.
CameraBoundsSystem::CameraBoundsSystem(Contexts& contexts)
    : ReactiveSystem(
          contexts.game(),
          {GameMatcher::AllOf({GameMatcher::Camera(), GameMatcher::CameraBounds()}).Added(),
           GameMatcher::AllOf({GameMatcher::Camera(), GameMatcher::CameraZoom()}).Added(),
           GameMatcher::AllOf({GameMatcher::Camera(), GameMatcher::Position()}).Added()}) {
}

// A component can be removed between the trigger and the reaction, and React reads the camera and
// the position without checking.
bool CameraBoundsSystem::Filter(GameEntity& entity) {
    return entity.hasCamera() && entity.hasPosition();
}

void CameraBoundsSystem::React(std::vector<GameEntity*>& entities) {
    for (GameEntity* camera : entities) {
        if (camera->hasCameraBounds()) {
            const CameraBoundsComponent& bounds = camera->cameraBounds();
            // The clamp writes through references, which raises no new component event, so the
            // system does not trigger itself.
            Engine::Vector3& position = camera->position().value;
            const Engine::Vector3 closest = bounds.rectBounds.ClosestPoint(position);
            // The closest point's own z is dropped, since the bounds only limit x and y. With x
            // limits of -5 and 5, a camera at x = 7 ends at x = 5.
            position = {closest.x, closest.y, CameraSystemConstants::CAMERA_Z};
            if (camera->hasCameraZoom()) {
                camera->cameraZoom().value = bounds.zoomBounds.Clamp(camera->cameraZoom().value);
            }
        }
        // The sizes are set even without bounds; only a camera without a zoom is passed over.
        if (!camera->hasCameraZoom()) {
            continue;
        }
        const float zoom = camera->cameraZoom().value;
        const ICameraController* controller = camera->camera().cameraController;
        if (Engine::Camera* main = controller != nullptr ? controller->Camera() : nullptr) {
            main->orthographicSize = zoom;
        }
        if (Engine::Camera* ui = GameplayServices::UICamera()) {
            ui->orthographicSize = zoom;
        }
    }
}

CameraShakeSystem::CameraShakeSystem(Contexts& contexts)
    : CameraShakeSystem(contexts, GameplayServices::Time()) {
}

// The time service is held by reference, so it must outlive the system.
CameraShakeSystem::CameraShakeSystem(Contexts& contexts, ITimeService& timeService)
    : gameContext(contexts.game())
    , time(timeService) {
}

void CameraShakeSystem::Execute() {
    GameEntity* camera = gameContext.cameraEntity();
    if (camera == nullptr || !camera->hasCameraShake()) {
        return;
    }
    CameraShakeComponent& shake = camera->cameraShake();
    shake.duration -= time.DeltaTime();
    // A shake of 0.1 s with frames of 0.04 s leaves 0.06, then 0.02, then less than 0, so two
    // offsets are drawn and the third frame ends it. The return matters, because the reference
    // must not be used once the component is removed.
    if (shake.duration <= 0.0f) {
        camera->RemoveCameraShake();
        return;
    }
    shake.position = Engine::Random::InsideUnitCircle() * CameraSystemConstants::SHAKE_RADIUS;
}

CameraMoveSystem::CameraMoveSystem(Contexts& contexts)
    : CameraMoveSystem(contexts, GameplayServices::Time()) {
}

CameraMoveSystem::CameraMoveSystem(Contexts& contexts, ITimeService& timeService)
    : gameContext(contexts.game())
    , time(timeService) {
}

void CameraMoveSystem::Execute() {
    GameEntity* camera = gameContext.cameraEntity();
    if (camera == nullptr || !camera->hasMoveCamera()) {
        return;
    }
    MoveCameraComponent& move = camera->moveCamera();
    // The eased value comes from the time before this frame's step, while the end test uses the
    // time after it. A 1 s move with frames of 0.25 s therefore shows progress 0, 0.25 and 0.5,
    // then lands on the target in its fourth frame.
    const float e = Easing::Ease(move.easeType, 0.0f, 1.0f,
                                 MoveSystem::Progress(move.currentDuration, move.duration));
    move.currentDuration += time.DeltaTime();
    Engine::Vector3 position;
    float zoom = 0.0f;
    if (MoveSystem::Progress(move.currentDuration, move.duration) >= 1.0f) {
        // The targets are copied before the component is removed, as the reference is not to be
        // read afterwards. Using them directly also makes the landing exact, whatever the easing
        // returns.
        position = move.targetPosition;
        zoom = move.targetZoom;
        camera->RemoveMoveCamera();
    } else {
        position = move.startPosition + (move.targetPosition - move.startPosition) * e;
        zoom = move.startZoom + e * (move.targetZoom - move.startZoom);
    }
    // Position and CameraZoom are what CameraBoundsSystem watches, so a scripted move is subject
    // to the camera bounds as well.
    camera->ReplacePosition(position);
    camera->ReplaceCameraZoom(zoom);
}
