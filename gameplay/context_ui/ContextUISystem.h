#pragma once
// Shows the world-anchored UI widgets of Game entities while their anchor point (Position plus
// ContextUIAnchor.offset) lies on the screen with a margin: -0.1 < x < 1.1 and -0.1 < y < 1.1 in
// viewport units of the UI camera. A shown widget is an object from the shared pool under the
// context UI parent, moved along with its owner and the camera; it goes back to the pool when it
// leaves the screen, and with its owner. All of it happens in the cleanup step, after the frame's
// moves, camera changes and events.
//
// An owner without Position is reported ("Invalid entity ...") whenever it is updated; its
// widgets stay hidden.

#include <memory>
#include <vector>

#include "data_model/generated/Contexts.h"
#include "engine/ecs/Collector.h"
#include "engine/ecs/ISystem.h"
#include "engine/math/Vector2.h"
#include "engine/render/Camera.h"
#include "engine/scene/Handle.h"

class ContextUISystem final : public Engine::Ecs::IInitializeSystem,
                              public Engine::Ecs::ICleanupSystem,
                              public Engine::Ecs::ITearDownSystem {
public:
    class Constants {
    public:
        static constexpr float VIEWPORT_MIN = -0.1f;
        static constexpr float VIEWPORT_MAX = 1.1f;
    };

    explicit ContextUISystem(DataModel::Contexts& contexts);

    // Takes the UI camera (the main camera while the UI has none) and makes the collectors.
    void Initialize() override;
    void Cleanup() override;
    void TearDown() override;

    // Whether a viewport point lies within the screen and its margin (strict on all sides).
    static bool IsVisible(Engine::Vector2 viewportPoint);

private:
    bool IsOnScreen(DataModel::GameEntity& owner, Engine::Vector2& viewportPoint) const;
    void UpdateEntityContextUI(DataModel::GameEntity& owner);
    void Show(DataModel::GameEntity& owner, DataModel::GameEntity& widget,
              Engine::Vector2 viewportPoint);
    void Release(DataModel::GameEntity& widget);

    DataModel::GameContext& gameContext;
    Engine::Handle<Engine::Camera> camera;
    Engine::Ecs::Group<DataModel::GameEntity>* contextUIGroup = nullptr;
    std::unique_ptr<Engine::Ecs::Collector<DataModel::GameEntity>> positionCollector;
    std::unique_ptr<Engine::Ecs::Collector<DataModel::GameEntity>> cameraCollector;
    std::unique_ptr<Engine::Ecs::Collector<DataModel::GameEntity>> destroyEntityCollector;
    std::unique_ptr<Engine::Ecs::Collector<DataModel::GameEntity>> destroyContextUICollector;
    std::vector<DataModel::GameEntity*> snapshot;
};
