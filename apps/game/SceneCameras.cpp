/*
 * Builds two cameras with equal zoom and position, so a world point lands on the same spot in both
 * pictures. The layers are split between them: the main camera draws the background and all but
 * the UI, the other adds the UI on top.
 */
#include "apps/game/SceneCameras.h"

#include "engine/render/Camera.h"
#include "engine/render/RenderLayers.h"
#include "engine/scene/SceneObject.h"

namespace Tolv::Game {

namespace {
constexpr float TOWN_ZOOM = 9.0f;
constexpr Engine::Vector3 CAMERA_POSITION{0.0f, 0.0f, -10.0f};
} // namespace

SceneCameras SceneCameras::Create(bool uiFollowsMain) {
    using Engine::RenderLayers;
    Engine::SceneObject* cameraObject = Engine::SceneObject::Create("Main Camera");
    cameraObject->SetTag(Engine::Camera::Constants::MAIN_CAMERA_TAG);
    cameraObject->GetTransform().SetPosition(CAMERA_POSITION);
    auto& camera = cameraObject->AddComponent<Engine::Camera>();
    camera.orthographicSize = TOWN_ZOOM;
    camera.backgroundColor = {0.55f, 0.78f, 0.93f, 1.0f};
    // Takes out just the UI bit; otherwise both cameras would draw the UI objects.
    camera.cullingMask = RenderLayers::Constants::EVERYTHING & ~(1u << RenderLayers::Constants::UI);

    Engine::SceneObject* uiObject =
        Engine::SceneObject::Create("UI Camera", uiFollowsMain ? cameraObject : nullptr);
    if (!uiFollowsMain) {
        uiObject->GetTransform().SetPosition(CAMERA_POSITION);
    }
    auto& ui = uiObject->AddComponent<Engine::Camera>();
    ui.orthographicSize = TOWN_ZOOM;
    ui.depth = 1.0f;
    // Keeps the picture already there; clearing would wipe out the town under the UI.
    ui.clearFlags = Engine::Camera::ClearFlags::Nothing;
    ui.cullingMask = 1u << RenderLayers::Constants::UI;
    return {&camera, &ui};
}

} // namespace Tolv::Game
