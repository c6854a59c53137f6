#pragma once
// Touch systems run as the root runs them, with the engine's frame driver turning queued touches
// into finger events (and advancing the unscaled clock). With no camera entity a screen point is
// the world point itself, so a target object at (x, y) is hit by a touch at pixel (x, y).

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "data_model/generated/Contexts.h"
#include "engine/core/Application.h"
#include "engine/core/FrameDriver.h"
#include "engine/input/Input.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "gameplay/input/InputController.h"
#include "gameplay/services/GameplayServices.h"
#include "gameplay/view/EntityLink.h"
#include "tests/gameplay/support/SystemsFrame.h"

class InputFixture : public ::testing::Test {
protected:
    using Kind = Engine::InputEvent::Kind;

    InputFixture() {
        Engine::SceneManager::Instance().Reset();
        Engine::Input::Instance().Reset();
        Engine::Application::SetMultiTouchEnabled(true);
        DataModel::Contexts::sharedInstance(std::make_unique<DataModel::Contexts>());
        GameplayServices::SetTime(&systems.time);
        controllerObject = Engine::SceneObject::Create("_Game");
        controller = &controllerObject->AddComponent<InputController>();
    }

    ~InputFixture() override {
        Engine::SceneManager::Instance().Reset();
        Engine::Input::Instance().Reset();
        Engine::Application::SetMultiTouchEnabled(false);
        GameplayServices::SetTime(nullptr);
    }

    DataModel::Contexts& contexts() { return DataModel::Contexts::sharedInstance(); }
    DataModel::GameContext& game() { return contexts().game(); }

    // A Game entity with a unique id, shown by an object with a circle of radius 20 at (x, y).
    DataModel::GameEntity& Target(const std::string& uid, Engine::Vector2 at) {
        DataModel::GameEntity* entity = game().CreateEntity();
        entity->AddUniqueId(uid);
        Engine::SceneObject* object = Engine::SceneObject::Create(uid);
        object->GetTransform().SetPosition({at.x, at.y, 0.0f});
        object->AddComponent<Engine::CircleCollider2D>().SetRadius(20.0f);
        object->AddComponent<EntityLink>().Link(*entity);
        return *entity;
    }

    // Queues a touch for the next frame.
    static void Touch(Kind kind, Engine::Vector2 at, int touchId = 0) {
        Engine::Input::Instance().Queue(Engine::InputEvent::TouchAt(kind, touchId, at));
    }

    // One frame of `seconds`: input is read (the controller makes Input entities), then the
    // systems' pass runs.
    void Frame(double seconds = 1.0 / 60.0) {
        driver.Step(seconds);
        systems.Frame(static_cast<float>(seconds));
    }

    Engine::FrameDriver driver;
    SystemsFrame systems;
    Engine::SceneObject* controllerObject = nullptr;
    InputController* controller = nullptr;
};
