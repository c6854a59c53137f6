/*
 * Writes requests onto the camera entity as components that the camera systems act on: LockCamera
 * stops CameraDraggingSystem from starting a drag, CameraShakeSystem counts CameraShake down and
 * CameraMoveSystem plays MoveCamera. MoveCamera only works out a duration and leaves the rest to
 * MoveCameraWithDuration.
 */
#include "gameplay/camera/CameraExtensions.h"

#include <algorithm>
#include <cmath>

#include "gameplay/move/MoveExtensions.h"

using namespace DataModel;

void CameraExtensions::LockCamera(GameContext& context) {
    GameEntity* camera = context.cameraEntity();
    if (camera == nullptr) {
        return;
    }
    // Locks are counted so that independent callers can overlap: after two locks, the first unlock
    // leaves the counter at 1 and the camera stays locked until the second.
    if (camera->hasLockCamera()) {
        camera->lockCamera().counter += 1;
    } else {
        camera->AddLockCamera(1);
    }
}

void CameraExtensions::UnlockCamera(GameContext& context) {
    GameEntity* camera = context.cameraEntity();
    // An unlock with no lock in place is ignored, so it cannot cancel a later lock.
    if (camera == nullptr || !camera->hasLockCamera()) {
        return;
    }
    camera->lockCamera().counter -= 1;
    if (camera->lockCamera().counter <= 0) {
        camera->RemoveLockCamera();
    }
}

void CameraExtensions::ShakeCamera(GameContext& context, float duration) {
    GameEntity* camera = context.cameraEntity();
    if (camera == nullptr) {
        return;
    }
    // The stored duration is the time still left, as CameraShakeSystem counts it down. With 0.5 s
    // left, a request for 0.2 s changes nothing and one for 0.8 s sets 0.8 s, not the sum.
    if (!camera->hasCameraShake()) {
        camera->AddCameraShake({0.0f, 0.0f}, duration);
    } else if (duration > camera->cameraShake().duration) {
        camera->cameraShake().duration = duration;
    }
}

namespace {

// Where a move of the camera starts: its position, or the origin while it has none.
Engine::Vector3 StartPosition(const GameEntity& camera) {
    return camera.hasPosition() ? camera.position().value : Engine::Vector3{};
}

// The zoom a move starts from: the camera's, or the target zoom while it has none.
float StartZoom(const GameEntity& camera, float targetZoom) {
    // Falling back to the target makes the zoom difference 0, so a camera without a zoom takes the
    // new one at once and adds no time to the move.
    return camera.hasCameraZoom() ? camera.cameraZoom().value : targetZoom;
}

} // namespace

void CameraExtensions::MoveCameraWithDuration(GameContext& context, Engine::Vector3 position,
                                              float zoom, float duration, EaseType easeType) {
    GameEntity* camera = context.cameraEntity();
    if (camera == nullptr) {
        return;
    }
    const Engine::Vector3 start = StartPosition(*camera);
    const float startZoom = StartZoom(*camera, zoom);
    // The start values are taken now and the elapsed time is 0, so a move that replaces a running
    // one carries on from where the camera has got to.
    camera->ReplaceMoveCamera(start, position, startZoom, zoom, duration, 0.0f, easeType);
}

void CameraExtensions::MoveCamera(GameContext& context, Engine::Vector3 position, float zoom,
                                  float speed, float maxDuration, EaseType easeType) {
    GameEntity* camera = context.cameraEntity();
    if (camera == nullptr) {
        return;
    }
    const Engine::Vector3 start = StartPosition(*camera);
    const float startZoom = StartZoom(*camera, zoom);
    // Distance and zoom share one speed, and the longer time serves both so that they finish
    // together. At speed 5, a distance of 10 takes 2 s and a zoom from 7.5 to 12.5 takes 1 s, so
    // the move lasts 2 s; a maxDuration of 1.5 cuts it to 1.5 s.
    const float byDistance =
        MoveExtensions::DurationFor((position - start).Magnitude(), speed, maxDuration);
    const float byZoom =
        MoveExtensions::DurationFor(std::abs(zoom - startZoom), speed, maxDuration);
    MoveCameraWithDuration(context, position, zoom, std::max(byDistance, byZoom), easeType);
}
