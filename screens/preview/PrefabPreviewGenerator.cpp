/*
 * Draws a template once with a private camera and leaves the result in a texture. RenderPreview
 * instantiates the template, measures what it draws, moves the camera so that the height fits,
 * picks a picture size within the requested box, renders and copies the pixels out. The camera and
 * the render texture are kept between calls, while the instance lives for one call.
 */
#include "screens/preview/PrefabPreviewGenerator.h"

#include <cmath>
#include <string>

#include "engine/render/Camera.h"
#include "engine/render/Drawable.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "framework/debug/Dbg.h"

using Tolv::Framework::Utils::Dbg;

namespace {

constexpr float DEGREES_TO_RADIANS = 3.14159265358979323846f / 180.0f;

} // namespace

PrefabPreviewGenerator::PrefabPreviewGenerator() {
    SetupCamera();
}

PrefabPreviewGenerator::~PrefabPreviewGenerator() {
    if (Engine::Camera* camera = renderCamera.Get()) {
        Engine::SceneObject::Destroy(&camera->GetSceneObject());
    }
}

void PrefabPreviewGenerator::SetupCamera() {
    Engine::SceneObject* object = Engine::SceneObject::Create(Constants::CAMERA_OBJECT);
    object->GetTransform().SetPosition(WorldPosition);
    object->KeepAcrossSceneLoads();
    auto& camera = object->AddComponent<Engine::Camera>();
    camera.orthographic = false;
    camera.backgroundColor = {0.0f, 0.0f, 0.0f, 0.0f};
    camera.clearFlags = Engine::Camera::ClearFlags::SolidColor;
    // Disabled: it draws only when a preview is rendered, never in the frame's pass.
    camera.SetEnabled(false);
    renderCamera = &camera;
}

bool PrefabPreviewGenerator::RenderPreview(const Engine::SceneObject& prefab, int width, int height,
                                           std::shared_ptr<Engine::Texture>& texture) {
    Engine::Camera* camera = renderCamera.Get();
    if (camera == nullptr) {
        SetupCamera();
        camera = renderCamera.Get();
    }
    // Checked before the instance is made, so this exit has nothing to destroy.
    if (Engine::Renderer::Current() == nullptr) {
        Dbg::LogError("No renderer to draw the preview of " + prefab.Name());
        return false;
    }
    Engine::SceneObject* instance = Engine::SceneObject::Instantiate(prefab);
    instance->GetTransform().SetPosition(WorldPosition);
    instance->GetTransform().SetRotation(Engine::Quaternion::Identity());

    // The box starts as a point at the instance's position, so that point is framed too: drawables
    // from x 5001 to 5003 give a width of 3, not 2.
    Engine::Bounds bounds = Engine::Bounds::AtPoint(WorldPosition);
    for (Engine::ParticleSystem* particles :
         instance->GetComponentsBelow<Engine::ParticleSystem>()) {
        // Switched off before measuring, so particles neither widen the box nor show in the
        // picture.
        particles->GetSceneObject().SetActive(false);
    }
    for (Engine::Drawable* drawable : instance->GetComponentsBelow<Engine::Drawable>()) {
        if (drawable->IsLive()) {
            bounds.Encapsulate(drawable->GetBounds());
        }
    }
    const Engine::Vector3 extent = bounds.Size();
    // Written as a negation so that NaN fails too; a zero height would divide by zero in the
    // aspect below.
    if (!(extent.x > 0.0f) || !(extent.y > 0.0f)) {
        Dbg::LogError("The template " + prefab.Name() + " draws nothing to preview");
        Engine::SceneObject::Destroy(instance);
        return false;
    }

    const float aspect = extent.x / extent.y;
    camera->SetAspect(aspect);
    const Engine::Vector3 centre = bounds.Center();
    // Half the height over the tangent of half the view angle: a height of 4 at 90 degrees gives 2
    // / tan 45 = 2. The fit is exact at the depth of the box's centre.
    const float distance =
        (extent.y * 0.5f) / std::tan(camera->fieldOfView * 0.5f * DEGREES_TO_RADIANS);
    camera->GetTransform().SetPosition({centre.x, centre.y, centre.z - distance});

    // The side that runs out first decides. In a 200x100 box, aspect 4 gives 200 < 400 and a
    // 200x50 picture, while aspect 1 gives 100x100.
    const bool byWidth = static_cast<float>(width) < aspect * static_cast<float>(height);
    int pictureWidth = byWidth ? width : static_cast<int>(aspect * static_cast<float>(height));
    int pictureHeight = byWidth ? static_cast<int>(static_cast<float>(width) / aspect) : height;
    // A very wide or tall template still gets a picture of at least one pixel a side.
    pictureWidth = std::max(1, pictureWidth);
    pictureHeight = std::max(1, pictureHeight);
    if (!renderTexture) {
        renderTexture = std::make_unique<Engine::RenderTexture>(pictureWidth, pictureHeight);
    } else if (renderTexture->Width() != pictureWidth || renderTexture->Height() != pictureHeight) {
        renderTexture->Resize(pictureWidth, pictureHeight);
    }
    camera->targetTexture = renderTexture.get();
    camera->Render();
    ++renderCount;

    if (!texture) {
        texture = std::make_shared<Engine::Texture>(
            prefab.Name(), Engine::PixelBuffer(pictureWidth, pictureHeight));
    }
    // The pixels are replaced inside the caller's own texture object, which takes the fitted size
    // with them.
    texture->Pixels() = renderTexture->Pixels();

    camera->targetTexture = nullptr;
    Engine::SceneObject::Destroy(instance);
    return true;
}
