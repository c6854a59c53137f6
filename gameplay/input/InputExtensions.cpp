/*
 * Converts between screen and world points and picks Game entities by a circle overlap. Both
 * conversions go through CameraOf and fall back to the unconverted x and y when it yields null.
 * Both picks run Overlap, which fills the one static buffer, then climb from each hit collider to
 * its entity with LinkedEntity and test the caller's condition. The buffer holds only the latest
 * query, so its entries are meaningful up to the returned count and until the next pick.
 */
#include "gameplay/input/InputExtensions.h"

#include <span>

#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "gameplay/camera/ICameraController.h"
#include "gameplay/view/EntityLink.h"

using namespace DataModel;

namespace {

// Picks hit the circle shapes that the board's templates carry.
const bool shapesRegistered = (Engine::CircleCollider2D::RegisterType(), true);

// The controller may itself return null, so callers test the result once for every way a camera
// can be absent.
const Engine::Camera* CameraOf(const GameEntity* cameraEntity) {
    if (cameraEntity == nullptr || !cameraEntity->hasCamera() ||
        cameraEntity->camera().cameraController == nullptr) {
        return nullptr;
    }
    return cameraEntity->camera().cameraController->Camera();
}

float CameraDepth(const GameEntity& cameraEntity) {
    return cameraEntity.hasPosition() ? cameraEntity.position().value.z : 0.0f;
}

} // namespace

Engine::Vector3 InputExtensions::GetWorldPosition(const GameEntity* cameraEntity,
                                                  Engine::Vector3 screenPosition) {
    const Engine::Camera* camera = CameraOf(cameraEntity);
    if (camera == nullptr) {
        return {screenPosition.x, screenPosition.y, 0.0f};
    }
    // The incoming screen z is ignored. The third component is the camera's distance from the
    // plane z = 0, so a camera at z = -10 passes 10; without a Position it passes 0.
    return camera->ScreenToWorldPoint(
        {screenPosition.x, screenPosition.y, -CameraDepth(*cameraEntity)});
}

Engine::Vector2 InputExtensions::GetScreenPosition(const GameEntity* cameraEntity,
                                                   Engine::Vector3 worldPosition) {
    const Engine::Camera* camera = CameraOf(cameraEntity);
    if (camera == nullptr) {
        return {worldPosition.x, worldPosition.y};
    }
    const Engine::Vector3 screen = camera->WorldToScreenPoint(worldPosition);
    return {screen.x, screen.y};
}

int InputExtensions::Overlap(Engine::Vector2 worldPosition, float radius) {
    return Engine::Physics2D::OverlapCircle(worldPosition, radius, std::span(buffer));
}

// The climb ends at the first object with a link, even if that link's entity is null; links
// further up are not consulted.
GameEntity* InputExtensions::LinkedEntity(const Engine::Collider2D& collider) {
    for (const Engine::SceneObject* object = &collider.GetSceneObject(); object != nullptr;
         object = object->Parent()) {
        if (const EntityLink* link = object->GetComponent<EntityLink>()) {
            return link->Entity();
        }
    }
    return nullptr;
}

// The condition must not start another pick, because that would overwrite the buffer this loop is
// walking.
GameEntity* InputExtensions::GetObject(Engine::Vector2 worldPosition, const Condition& condition,
                                       float radius) {
    const int count = Overlap(worldPosition, radius);
    for (int i = 0; i < count; ++i) {
        GameEntity* entity = LinkedEntity(*buffer[static_cast<std::size_t>(i)]);
        if (entity != nullptr && condition(*entity)) {
            return entity;
        }
    }
    return nullptr;
}

// Results are added after whatever the vector already holds. An entity is appended once per
// matching collider, so one with two hit colliders appears twice and counts as 2.
int InputExtensions::GetObjects(Engine::Vector2 worldPosition, const Condition& condition,
                                std::vector<GameEntity*>& into, float radius) {
    const int count = Overlap(worldPosition, radius);
    int appended = 0;
    for (int i = 0; i < count; ++i) {
        GameEntity* entity = LinkedEntity(*buffer[static_cast<std::size_t>(i)]);
        if (entity != nullptr && condition(*entity)) {
            into.push_back(entity);
            ++appended;
        }
    }
    return appended;
}
