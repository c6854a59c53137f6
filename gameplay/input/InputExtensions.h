#pragma once
// Finding what lies under a finger. Screen positions become world points through the camera
// entity's controller (screen x, y at the depth of the camera, so a camera at z = -10 gives points
// on the plane z = 0); a pick is a 2D circle overlap whose colliders lead to their entities through
// the entity link on the collider's object or its nearest linked ancestor.
//
// A pick sees at most the first 100 colliders the physics query returns.

#include <array>
#include <functional>
#include <vector>

#include "data_model/generated/Game/GameEntity.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace Engine {
class Collider2D;
}

class InputExtensions {
public:
    class Constants {
    public:
        static constexpr float PICK_RADIUS = 0.01f;
        static constexpr std::size_t BUFFER_SIZE = 100;
    };

    using Condition = std::function<bool(DataModel::GameEntity&)>;

    InputExtensions() = delete;

    // The world point under a screen point; the screen point itself (z 0) while the camera entity
    // has no camera.
    static Engine::Vector3 GetWorldPosition(const DataModel::GameEntity* cameraEntity,
                                            Engine::Vector3 screenPosition);
    static Engine::Vector2 GetScreenPosition(const DataModel::GameEntity* cameraEntity,
                                             Engine::Vector3 worldPosition);

    // The first linked entity under the point for which `condition` holds, or null.
    static DataModel::GameEntity* GetObject(Engine::Vector2 worldPosition,
                                            const Condition& condition,
                                            float radius = Constants::PICK_RADIUS);
    // Appends every such entity to `buffer`; returns how many were appended.
    static int GetObjects(Engine::Vector2 worldPosition, const Condition& condition,
                          std::vector<DataModel::GameEntity*>& buffer,
                          float radius = Constants::PICK_RADIUS);

private:
    // The entity linked to the collider's object or its nearest linked ancestor.
    static DataModel::GameEntity* LinkedEntity(const Engine::Collider2D& collider);
    static int Overlap(Engine::Vector2 worldPosition, float radius);

    static inline std::array<Engine::Collider2D*, Constants::BUFFER_SIZE> buffer{};
};
