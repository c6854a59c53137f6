/*
 * Finds the camera on its own object and passes each requested position to two camera objects,
 * checking each one separately.
 */
#include "gameplay/camera/CameraController.h"

#include "engine/scene/SceneObject.h"
#include "gameplay/services/GameplayServices.h"

// Until this has run, the handle is empty and Camera() returns null.
void CameraController::Init() {
    camera = GetComponent<Engine::Camera>();
}

// Offsets under about 0.00001 units count as none, so a resting camera's transform is not
// rewritten.
void CameraController::PlaceAt(Engine::SceneObject& object, Engine::Vector3 position) {
    Engine::Transform& transform = object.GetTransform();
    // The engine's vector inequality: a squared distance of at least 9.9999994e-11.
    if ((transform.Position() - position).SqrMagnitude() >= 9.9999994e-11f) {
        transform.SetPosition(position);
    }
}

void CameraController::SetPosition(Engine::Vector3 position) {
    PlaceAt(GetSceneObject(), position);
    if (Engine::Camera* uiCamera = GameplayServices::UICamera()) {
        PlaceAt(uiCamera->GetSceneObject(), position);
    }
}
