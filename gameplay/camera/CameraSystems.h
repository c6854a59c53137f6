#pragma once
// The camera entity (unique Camera, Position, CameraZoom) and the systems that bring it to the
// screen. CameraZoom is the orthographic half-height in world units; the camera stands at z = -10.
//
//   CameraBoundsSystem  clamps the position into CameraBounds (x, y; z set to -10) and the zoom
//                       into its zoom range, in place, then sizes the main and the UI camera
//   CameraShakeSystem   runs a CameraShake down with the scaled frame time, drawing a new offset
//                       inside a circle of SHAKE_RADIUS each frame
//   CameraMoveSystem    runs a scripted MoveCamera (position and zoom eased together)
//   CameraSystem        makes the camera entity at start and places the main camera every cleanup,
//                       offset by a running shake (the stored position never moves with it)

#include "data_model/generated/Contexts.h"
#include "engine/ecs/ISystem.h"
#include "engine/ecs/ReactiveSystem.h"
#include "gameplay/services/ITimeService.h"

class CameraSystemConstants {
public:
    CameraSystemConstants() = delete;
    static constexpr Engine::Vector3 START_POSITION{0.0f, 0.0f, -10.0f};
    static constexpr float START_ZOOM = 7.5f;
    static constexpr float CAMERA_Z = -10.0f;
    static constexpr float SHAKE_RADIUS = 0.075f;
};

class CameraSystem final : public Engine::Ecs::IInitializeSystem,
                           public Engine::Ecs::ICleanupSystem {
public:
    explicit CameraSystem(DataModel::Contexts& contexts);

    // Makes the camera entity with a controller on the engine's main camera (a warning, and no
    // controller, when there is no main camera).
    void Initialize() override;
    void Cleanup() override;

private:
    DataModel::GameContext& gameContext;
};

class CameraBoundsSystem final : public Engine::Ecs::ReactiveSystem<DataModel::GameEntity> {
public:
    explicit CameraBoundsSystem(DataModel::Contexts& contexts);

protected:
    bool Filter(DataModel::GameEntity& entity) override;
    void React(std::vector<DataModel::GameEntity*>& entities) override;
};

class CameraShakeSystem final : public Engine::Ecs::IExecuteSystem {
public:
    // Takes the time service of GameplayServices.
    explicit CameraShakeSystem(DataModel::Contexts& contexts);
    CameraShakeSystem(DataModel::Contexts& contexts, ITimeService& timeService);

    void Execute() override;

private:
    DataModel::GameContext& gameContext;
    ITimeService& time;
};

// A move of duration 0 (or less) lands on its target in its first frame.
class CameraMoveSystem final : public Engine::Ecs::IInitializeSystem,
                               public Engine::Ecs::IExecuteSystem {
public:
    // Takes the time service of GameplayServices.
    explicit CameraMoveSystem(DataModel::Contexts& contexts);
    CameraMoveSystem(DataModel::Contexts& contexts, ITimeService& timeService);

    void Initialize() override {}
    void Execute() override;

private:
    DataModel::GameContext& gameContext;
    ITimeService& time;
};
