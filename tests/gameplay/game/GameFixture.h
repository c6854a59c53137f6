#pragma once
// The real game root on a "_Game" object in a fresh scene world, run headless frame by frame by a
// frame driver. Gameplay's services are test stand-ins; information lines are switched on so the
// machine's lines can be read.

#include <memory>

#include <gtest/gtest.h>

#include "data_model/generated/Contexts.h"
#include "engine/core/FrameDriver.h"
#include "engine/core/LogCapture.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "framework/debug/Dbg.h"
#include "gameplay/game/Game.h"
#include "gameplay/services/GameplayServices.h"
#include "tests/gameplay/support/ManualTimeService.h"
#include "tests/gameplay/support/RecordingAnalyticsHandler.h"
#include "tests/gameplay/support/RecordingSceneService.h"
#include "tests/gameplay/support/RecordingViewService.h"

class GameFixture : public ::testing::Test {
protected:
    static constexpr float FRAME = 1.0f / 60.0f;

    GameFixture() {
        Engine::SceneManager::Instance().Reset();
        DataModel::Contexts::sharedInstance(std::make_unique<DataModel::Contexts>());
        GameplayServices::SetTime(&time);
        GameplayServices::SetScene(&scenes);
        GameplayServices::SetView(&views);
        GameplayServices::SetAnalyticsHandler(&analytics);
        Tolv::Framework::Utils::Dbg::SetLoggable(true);
    }

    ~GameFixture() override {
        if (object != nullptr) {
            Engine::SceneObject::Destroy(object);
        }
        Engine::SceneManager::Instance().Reset();
        Tolv::Framework::Utils::Dbg::Reset();
        GameplayServices::Reset();
    }

    // Puts the game root in place; it builds its systems at once and initialises them before the
    // first frame.
    Game& StartGame() {
        object = Engine::SceneObject::Create(Game::Constants::OBJECT_NAME);
        return object->AddComponent<Game>();
    }

    void Frame(float deltaTime = FRAME) {
        time.deltaTime = deltaTime;
        driver.Step(deltaTime);
    }

    DataModel::GameContext& game() { return DataModel::Contexts::sharedInstance().game(); }

    Engine::FrameDriver driver;
    Engine::LogCapture log;
    ManualTimeService time;
    RecordingSceneService scenes;
    RecordingViewService views;
    RecordingAnalyticsHandler analytics;
    Engine::SceneObject* object = nullptr;
};
