#pragma once
// A 540 x 960 headless screen with the framework's test flights ("Tests/UIFramework/Flights"):
// a UI manager with a flying-object module, a "Gold" target and a coin template that flies
// straight to it, seen by a UI camera whose canvas points map to viewport points one to one.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneTemplates.h"
#include "engine/ui/UiComponents.h"
#include "framework/pools/SceneObjectPool.h"
#include "tests/engine/render/RenderTestSupport.h"
#include "tests/support/TempFolder.h"
#include "ui_framework/binders/UITextBinder.h"
#include "ui_framework/flying_objects/FlyingObjectModule.h"
#include "ui_framework/manager/UIManager.h"

class FlightsScreenFixture : public RenderTest::HeadlessScreenFixture<540, 960> {
protected:
    void SetUp() override {
        HeadlessScreenFixture::SetUp();
        Tolv::Framework::Utils::SceneObjectPool::Instance().Reset();
        Engine::Ui::UiComponents::Register();
        Tolv::UISystem::UIManager::RegisterType();
        Tolv::UISystem::FlyingObjectModule::RegisterType();
        Tolv::UISystem::Binding::UITextBinder::RegisterType();
        RegisterTestTypes();
        Engine::SceneObject* eye = Engine::SceneObject::Create("UICamera");
        eye->GetTransform().SetPosition({WIDTH / 2.0f, HEIGHT / 2.0f, -10});
        camera = &eye->AddComponent<Engine::Camera>();
        camera->orthographicSize = HEIGHT / 2.0f;
        root = Engine::SceneTemplates::Instantiate("Tests/UIFramework/Flights");
        ASSERT_NE(root, nullptr);
        module = Tolv::UISystem::UIManager::GetModule<Tolv::UISystem::FlyingObjectModule>();
        ASSERT_NE(module, nullptr);
        module->uiCamera = camera;
    }
    void TearDown() override {
        HeadlessScreenFixture::TearDown();
        Tolv::Framework::Utils::SceneObjectPool::Instance().Reset();
    }

    /// Registers what a test's templates use beyond the framework's own types.
    virtual void RegisterTestTypes() {}

    /// Saves the screen as `name` in TOLV_SCREENSHOT_DIR when that names a folder (kept for a
    /// look), else in a temporary folder; true when written.
    bool SaveScreenshot(const std::string& name) {
        const char* folder = std::getenv("TOLV_SCREENSHOT_DIR");
        Engine::Testing::TempFolder temp("flights");
        return renderer.SaveScreenshot(
            std::filesystem::path(folder != nullptr ? folder : temp.Path().string()) / name);
    }

    Engine::Camera* camera = nullptr;
    Engine::SceneObject* root = nullptr;
    Tolv::UISystem::FlyingObjectModule* module = nullptr;
};
