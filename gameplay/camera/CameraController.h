#pragma once
// The behaviour on the main camera's object that the camera entity moves. The UI camera (the one
// GameplayServices names) follows the main camera's position.

#include "engine/render/Camera.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "gameplay/camera/ICameraController.h"

class CameraController final : public Engine::Component, public ICameraController {
public:
    // The camera component of its own object.
    void Init() override;
    // Moves the main camera's object, and the UI camera's, when it is not there already.
    void SetPosition(Engine::Vector3 position) override;
    Engine::Camera* Camera() const override { return camera.Get(); }

    // Moves an object unless it already stands at the position (the engine's vector equality).
    static void PlaceAt(Engine::SceneObject& object, Engine::Vector3 position);

private:
    Engine::Handle<Engine::Camera> camera;
};
