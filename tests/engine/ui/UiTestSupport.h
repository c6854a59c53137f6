#pragma once
// A headless screen of 400 x 200 pixels with a camera and an overlay canvas whose units are
// screen pixels, helpers to hang UI elements under it, and the same screen with an event system
// driven by scripted input.

#include <gtest/gtest.h>

#include <string>

#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/Camera.h"
#include "engine/render/PixelBuffer.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/StandaloneInputModule.h"
#include "engine/ui/UiComponents.h"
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

/// The screen with an event system, its stand-alone input module, a raycaster on the canvas and
/// scripted input played frame by frame.
class UiInputFixture : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        Engine::Input::Instance().Reset();
        Engine::Input::Instance().Connect(driver);
        Engine::Ui::LayoutRebuilder::Clear();
        Engine::Ui::UiComponents::Register();
        Engine::SceneObject* events = Engine::SceneObject::Create("EventSystem");
        system = &events->AddComponent<Engine::Ui::EventSystem>();
        events->AddComponent<Engine::Ui::StandaloneInputModule>();
        canvas->GetSceneObject().AddComponent<Engine::Ui::GraphicRaycaster>();
    }
    void TearDown() override {
        Engine::Input::Instance().StopPlayback();
        UiFixture::TearDown();
        Engine::Input::Instance().Reset();
        Engine::Ui::LayoutRebuilder::Clear();
    }
    /// Plays the script and runs `frames` frames.
    void Play(const Engine::ScriptedInput& script, int frames = 4) {
        Engine::Input::Instance().Play(script);
        Step(frames);
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            driver.Step(1.0 / 60.0);
        }
    }
    void Tap(Engine::Vector2 at) { Play(Engine::ScriptedInput().Tap(0, 0, at)); }

    Engine::Ui::EventSystem* system = nullptr;
};

} // namespace UiTest
