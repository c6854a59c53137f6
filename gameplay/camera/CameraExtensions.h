#pragma once
// Helpers that change the camera entity: locks against dragging, shakes and scripted moves. Each
// does nothing while the Game context has no camera entity.

#include "data_model/generated/Game/GameContext.h"

class CameraExtensions {
public:
    CameraExtensions() = delete;

    // One more lock (LockCamera{1}, or its counter raised in place).
    static void LockCamera(DataModel::GameContext& context);
    // One lock fewer; the component goes once its counter reaches 0.
    static void UnlockCamera(DataModel::GameContext& context);
    // A shake of `duration` seconds; a running shake is extended to it when that is longer.
    static void ShakeCamera(DataModel::GameContext& context, float duration);
    // A scripted move from the present position and zoom, replacing a running one.
    static void MoveCameraWithDuration(DataModel::GameContext& context, Engine::Vector3 position,
                                       float zoom, float duration,
                                       DataModel::EaseType easeType = DataModel::EaseType::Lerp);
    // The same at a speed (0 counting as 1): the longer of the distance and the zoom change
    // divided by it, each capped by maxDuration when that is 0 or more.
    static void MoveCamera(DataModel::GameContext& context, Engine::Vector3 position, float zoom,
                           float speed, float maxDuration = -1.0f,
                           DataModel::EaseType easeType = DataModel::EaseType::Lerp);
};
