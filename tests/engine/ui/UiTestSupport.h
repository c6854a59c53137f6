#pragma once
// A headless screen of 400 x 200 pixels with a camera and an overlay canvas whose units are
// screen pixels, and helpers to hang UI elements under it.

#include <gtest/gtest.h>

#include <string>

#include "engine/render/Camera.h"
#include "engine/render/PixelBuffer.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "tests/engine/render/RenderTestSupport.h"

namespace UiTest {

class UiFixture : public RenderTest::HeadlessScreenFixture<400, 200> {
protected:
    void SetUp() override {
        HeadlessScreenFixture::SetUp();
        Engine::SceneObject* eye = Engine::SceneObject::Create("UICamera");
        eye->GetTransform().SetPosition({0, 0, -10});
        camera = &eye->AddComponent<Engine::Camera>();
        camera->backgroundColor = {0, 0, 0, 1};
        Engine::SceneObject* root = Engine::SceneObject::Create("Canvas");
        root->AddRectTransform();
        canvas = &root->AddComponent<Engine::Ui::Canvas>();
        canvas->scaleMode = Engine::Ui::Canvas::ScaleMode::ConstantPixelSize;
        canvas->UpdatePlacement();
    }
    /// A UI object under `parent` (the canvas when null) with the given rectangle: anchors both
    /// at `anchor`, pivot `pivot`, `size` and `position`.
    Engine::SceneObject* MakeElement(const std::string& name, Engine::Vector2 size,
                                     Engine::Vector2 position = {},
                                     Engine::SceneObject* parent = nullptr,
                                     Engine::Vector2 anchor = {0.5f, 0.5f},
                                     Engine::Vector2 pivot = {0.5f, 0.5f}) {
        Engine::SceneObject* object = Engine::SceneObject::Create(
            name, parent != nullptr ? parent : &canvas->GetSceneObject());
        Engine::RectTransform& rect = object->AddRectTransform();
        rect.lowerAnchor = rect.upperAnchor = anchor;
        rect.pivot = pivot;
        rect.size = size;
        rect.anchoredPosition = position;
        return object;
    }

    Engine::Ui::Image& MakeImage(const std::string& name, Engine::Vector2 size,
                                 Engine::Vector2 position = {}, Engine::Color color = {1, 1, 1, 1},
                                 Engine::SceneObject* parent = nullptr) {
        auto& image = MakeElement(name, size, position, parent)->AddComponent<Engine::Ui::Image>();
        image.color = color;
        return image;
    }

    /// The screen pixel at (x, y) from the bottom left, after one frame.
    Engine::Color32 PixelAfterFrame(int x, int y) {
        driver.Step(1.0 / 60.0);
        return Engine::PixelBuffer::Unpack(renderer.Screen().At(x, HEIGHT - 1 - y));
    }

    Engine::Camera* camera = nullptr;
    Engine::Ui::Canvas* canvas = nullptr;
};

} // namespace UiTest
