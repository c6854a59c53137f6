#pragma once
// The module that hands out the game's camera, which the camera control moves and through which
// screens turn world positions into viewport positions.

#include "engine/render/Camera.h"
#include "engine/scene/Handle.h"
#include "ui_framework/manager/UIModule.h"

namespace Tolv::UISystem {

class UICameraModule : public UIModule {
public:
    Engine::Handle<Engine::Camera> camera;

    Engine::Camera* Camera() const { return camera.Get(); }
    void Initialize() override {}
    void Destroy() override {}
};

} // namespace Tolv::UISystem
