#pragma once
// The real game root on a "_Game" object with the input controller beside it, a main camera, the
// pooled view service with the game's templates, and a small data set on fresh contexts:
//
//   one unit kind "warrior" (producing "meat", upgrades paid in "gold")
//   level rows: 1 needs 10 xp, holds 3 units on a (6, 4) board; 2 and 3 need 25 and 50
//   meat rewards 2 gold and 5 xp in orders
//
// A new player: level 1, castle level 1 with no strikes, "warrior" at unit level 1. Fingers are
// queued as touches and read at the start of the next frame, as on a device.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/services/ViewServiceWithPool.h"
#include "data_model/generated/Contexts.h"
#include "data_model/generated/ContextsExtensions.h"
#include "engine/core/FrameDriver.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Resources.h"
#include "engine/input/Input.h"
#include "engine/random/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderComponents.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneTemplates.h"
#include "framework/pools/SceneObjectPool.h"
#include "gameplay/config/ConfigManager.h"
#include "gameplay/game/Game.h"
#include "gameplay/input/InputController.h"
#include "gameplay/services/GameplayServices.h"
#include "tests/gameplay/support/ManualTimeService.h"
#include "tests/gameplay/support/RecordingAnalyticsHandler.h"
#include "tests/gameplay/support/RecordingSceneService.h"

inline constexpr const char* TOWN_DATA = R"({
  "player_level_data": {"PlayerLevelConfig": {"levels": [
    {"requiredXp": 10, "unitId": "warrior", "boardLimit": 3, "boardSize": {"x": 6, "y": 4},
     "orderMinAmount": 1, "orderMaxAmount": 3, "orderMinType": 1, "orderMaxType": 1},
    {"requiredXp": 25, "unitId": "", "boardLimit": 3, "boardSize": {"x": 6, "y": 4},
     "orderMinAmount": 1, "orderMaxAmount": 3, "orderMinType": 1, "orderMaxType": 1},
    {"requiredXp": 50, "unitId": "", "boardLimit": 3, "boardSize": {"x": 6, "y": 4},
     "orderMinAmount": 1, "orderMaxAmount": 3, "orderMinType": 1, "orderMaxType": 1}]}},
  "warrior": {"UnitConfig": {"dropWeight": 1, "producedCurrencyId": "meat",
                             "costCurrency": "gold", "upgradeCosts": [100, 250]}},
  "meat": {"CurrencyConfig": {"initialAmount": 0},
           "CollectibleCurrencyConfig": {"goldReward": 2, "xpReward": 5}},
  "gold": {"CurrencyConfig": {"initialAmount": 0}},
  "xp": {"CurrencyConfig": {"initialAmount": 0}}
})";

class TownFixture : public ::testing::Test {
protected:
    static constexpr float FRAME = 1.0f / 60.0f;
    static constexpr int SEED = 21;

    TownFixture() {
        Engine::SceneManager::Instance().Reset();
        Engine::Input::Instance().Reset();
        Engine::Resources::SetRoot(std::string(TOLV_SOURCE_DIR) + "/resources");
        Engine::SceneTemplates::Clear();
        Engine::RenderComponents::Register();
        DataModel::Contexts::sharedInstance(std::make_unique<DataModel::Contexts>());
        Engine::Random::InitState(SEED);
        GameplayServices::SetTime(&time);
        GameplayServices::SetScene(&scenes);
        GameplayServices::SetView(&views);
        GameplayServices::SetAnalyticsHandler(&analytics);

        Engine::SceneObject* cameraObject = Engine::SceneObject::Create("Main Camera");
        cameraObject->SetTag(Engine::Camera::Constants::MAIN_CAMERA_TAG);
        cameraObject->GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
        camera = &cameraObject->AddComponent<Engine::Camera>();
        camera->orthographicSize = 9.0f;
    }

    ~TownFixture() override {
        StopGame();
        Tolv::Framework::Utils::SceneObjectPool::Instance().Reset();
        Engine::SceneManager::Instance().Reset();
        Engine::Input::Instance().Reset();
        Engine::SceneTemplates::Clear();
        Engine::Resources::SetRoot({});
        GameplayServices::Reset();
    }

    DataModel::Contexts& contexts() { return DataModel::Contexts::sharedInstance(); }
    DataModel::GameContext& game() { return contexts().game(); }
    DataModel::MetaContext& meta() { return contexts().meta(); }

    // The data set and a new player, as the start-up leaves them.
    void LoadData(const char* data = TOWN_DATA) {
        ASSERT_TRUE(ConfigManager::LoadJsonData(data));
        for (const char* currency : {"meat", "gold", "xp"}) {
            DataModel::MetaEntity* entity = meta().CreateEntity();
            entity->AddUniqueId(currency);
            entity->AddCurrency(0.0);
        }
        meta().SetPlayerLevel(1);
        DataModel::MetaEntity* castle = meta().SetCastleLevel(1);
        castle->AddCastleProgression(0);
        DataModel::MetaEntity* warrior = meta().CreateEntity();
        warrior->AddUniqueId("warrior");
        warrior->AddUnitLevel(1);
    }

    void StartGame() {
        gameObject = Engine::SceneObject::Create(Game::Constants::OBJECT_NAME);
        gameObject->AddComponent<InputController>();
        root = &gameObject->AddComponent<Game>();
    }

    // Destroys the game root (it saves through the save service while that still stands).
    void StopGame() {
        if (gameObject != nullptr) {
            Engine::SceneObject::Destroy(gameObject);
            gameObject = nullptr;
            root = nullptr;
        }
    }

    void Frame(float deltaTime = FRAME) {
        time.deltaTime = deltaTime;
        driver.Step(deltaTime);
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            Frame();
        }
    }

    // A touch (finger 1) queued for the next frame, at a world point through the main camera.
    void Touch(Engine::InputEvent::Kind kind, Engine::Vector3 world) {
        const Engine::Vector3 screen = camera->WorldToScreenPoint(world);
        Engine::Input::Instance().Queue(Engine::InputEvent::TouchAt(kind, 0, {screen.x, screen.y}));
    }

    std::vector<DataModel::GameEntity*> Units() {
        return game().GetGroup(DataModel::GameMatcher::Unit()).GetEntities();
    }
    std::vector<DataModel::GameEntity*> Drops() {
        return game().GetGroup(DataModel::GameMatcher::CollectibleCurrency()).GetEntities();
    }
    double Amount(const std::string& currency) {
        return DataModel::ContextsExtensions::GetEntityWithUniqueId(meta(), currency)
            ->currency()
            .amount;
    }

    Engine::FrameDriver driver;
    Engine::LogCapture log;
    ManualTimeService time;
    RecordingSceneService scenes;
    ViewServiceWithPool views;
    RecordingAnalyticsHandler analytics;
    Engine::Camera* camera = nullptr;
    Engine::SceneObject* gameObject = nullptr;
    Game* root = nullptr;
};
