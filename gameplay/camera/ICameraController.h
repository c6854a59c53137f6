#pragma once
// The controller of the engine's main camera, as the camera entity holds it.

#include "engine/math/Vector3.h"

namespace Engine {
class Camera;
}

class ICameraController {
public:
    virtual ~ICameraController() = default;
    virtual void Init() = 0;
    // Places the main camera (and the UI camera with it) at `position`.
    virtual void SetPosition(Engine::Vector3 position) = 0;
    // The engine camera it moves, or null.
    virtual Engine::Camera* Camera() const = 0;
};
