#pragma once
// A headless renderer with a small screen, an empty scene and helpers to place coloured sprites
// and cameras, so drawing can be checked pixel by pixel.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/core/FrameDriver.h"
#include "engine/render/Camera.h"
#include "engine/render/PixelBuffer.h"
#include "engine/render/RenderLayers.h"
#include "engine/render/Renderer.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"

namespace RenderTest {

/// A white square sprite of one world unit (4 x 4 texels at 4 pixels per unit).
inline std::shared_ptr<Engine::Sprite> WhiteSprite() {
    static auto sprite = [] {
        auto texture = Engine::Texture::FromImage(
            "White", Engine::Image(4, 4, Engine::PixelFormat::RGBA32, {255, 255, 255, 255}));
        texture->filterMode = Engine::FilterMode::Point;
        return Engine::Sprite::Create(texture, 4.0f);
    }();
    return sprite;
}

/// Colour bytes with a tolerance, for blended pixels.
inline bool Near(Engine::Color32 a, Engine::Color32 b, int tolerance = 2) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance && std::abs(a.a - b.a) <= tolerance;
}

inline std::string Describe(Engine::Color32 c) {
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) +
           ", " + std::to_string(c.a) + ")";
}

/// A headless screen of Width x Height pixels over an empty scene with fresh layer tables; the
/// base of the render and UI fixtures.
template <int Width, int Height>
class HeadlessScreenFixture : public ::testing::Test {
protected:
    static constexpr int WIDTH = Width;
    static constexpr int HEIGHT = Height;

    void SetUp() override {
        Engine::SceneManager::Instance().Reset();
        Engine::RenderLayers::Reset();
        Engine::SortingLayers::Reset();
        driver.GetClock().SetFixedDeltaTime(1e6);
        renderer.Attach(driver);
    }
    void TearDown() override { Engine::SceneManager::Instance().Reset(); }

    Engine::FrameDriver driver;
    Engine::Renderer renderer{Engine::Renderer::Settings{WIDTH, HEIGHT, false, "test"}};
};

class RenderFixture : public HeadlessScreenFixture<200, 100> {
protected:
    /// An orthographic camera at (x, y, -10) showing `halfHeight` units above and below its centre.
    Engine::Camera& MakeCamera(float halfHeight, float x = 0.0f, float y = 0.0f,
                               Engine::Color background = {0, 0, 0, 1}) {
        Engine::SceneObject* object = Engine::SceneObject::Create("Camera");
        object->SetTag(Engine::Camera::Constants::MAIN_CAMERA_TAG);
        object->GetTransform().SetPosition({x, y, -10.0f});
        auto& camera = object->AddComponent<Engine::Camera>();
        camera.orthographicSize = halfHeight;
        camera.backgroundColor = background;
        return camera;
    }

    /// A sprite of `size` world units centred at (x, y) in a colour.
    Engine::SpriteRenderer& MakeSprite(const std::string& name, float x, float y,
                                       Engine::Vector2 size, Engine::Color color,
                                       Engine::SceneObject* parent = nullptr) {
        Engine::SceneObject* object = Engine::SceneObject::Create(name, parent);
        object->GetTransform().SetPosition({x, y, 0.0f});
        auto& sprite = object->AddComponent<Engine::SpriteRenderer>();
        sprite.sprite = WhiteSprite();
        sprite.color = color;
        sprite.DrawAtSize(size);
        return sprite;
    }

    /// The screen pixel at (x, y) counted from the top left, after one frame.
    Engine::Color32 Pixel(int x, int y) const {
        return Engine::PixelBuffer::Unpack(renderer.Screen().At(x, y));
    }
    Engine::Color32 PixelAfterFrame(int x, int y) {
        driver.Step(1.0 / 60.0);
        return Pixel(x, y);
    }
};

} // namespace RenderTest
