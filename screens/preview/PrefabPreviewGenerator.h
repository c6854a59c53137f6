#pragma once
// Renders pictures of templates off screen: an instance of the template is placed far from the
// playing field, framed by a hidden perspective camera so that the height of what it draws fills
// the picture, drawn once into a render texture and copied into a texture with a transparent
// background, then destroyed again.

#include <cstdint>
#include <memory>

#include "engine/math/Vector3.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"

namespace Engine {
class Camera;
}

class PrefabPreviewGenerator {
public:
    class Constants {
    public:
        static constexpr const char* CAMERA_OBJECT = "_PrefabPreviewGeneratorCamera";
    };

    /// Where the instances are rendered, out of sight of the game's cameras.
    static constexpr Engine::Vector3 WorldPosition{5000.0f, 5000.0f, 0.0f};

    PrefabPreviewGenerator();
    ~PrefabPreviewGenerator();
    PrefabPreviewGenerator(const PrefabPreviewGenerator&) = delete;
    PrefabPreviewGenerator& operator=(const PrefabPreviewGenerator&) = delete;

    /// Renders the template into `texture` so that it fits inside width x height with the aspect
    /// of what it draws; a null texture is made, one of another size resized. False (logged,
    /// texture untouched) when the template draws nothing or there is no renderer.
    bool RenderPreview(const Engine::SceneObject& prefab, int width, int height,
                       std::shared_ptr<Engine::Texture>& texture);

    /// Renders made so far (pictures drawn, not requests).
    std::int64_t RenderCount() const { return renderCount; }

    Engine::Camera* RenderCamera() const { return renderCamera.Get(); }
    /// The render texture of the last render (the one before its copy into the picture), or null
    /// before the first.
    const Engine::RenderTexture* LastRender() const { return renderTexture.get(); }

private:
    void SetupCamera();

    Engine::Handle<Engine::Camera> renderCamera;
    // Reused from render to render, resized to each picture.
    std::unique_ptr<Engine::RenderTexture> renderTexture;
    std::int64_t renderCount = 0;
};
