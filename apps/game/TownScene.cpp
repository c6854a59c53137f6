/*
 * Sets up a playable town without the start-up flow. The constructor hands the gameplay service
 * registry pointers to services this object owns, and the destructor clears that registry before
 * they are freed. Build then creates the cameras, loads the configuration, creates the player from
 * it and adds the game object last, so a TownScene has to outlive the gameplay that uses its
 * services.
 */
#include "apps/game/TownScene.h"

#include "apps/game/SceneCameras.h"
#include <string>

#include "app/services/SceneService.h"
#include "app/services/TimeService.h"
#include "app/services/ViewServiceWithPool.h"
#include "data_model/generated/Contexts.h"
#include "engine/core/EngineLog.h"
#include "engine/core/Resources.h"
#include "engine/records/Json.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderLayers.h"
#include "engine/scene/SceneObject.h"
#include "framework/main_loop/MainLoopService.h"
#include "gameplay/config/ConfigManager.h"
#include "gameplay/game/Game.h"
#include "gameplay/input/InputController.h"
#include "gameplay/services/GameplayServices.h"

using namespace DataModel;

namespace Tolv::Game {

namespace {

constexpr const char* DATA_INDEX = "Data/Index";

bool LoadConfigData() {
    const auto index = Engine::Resources::LoadText(DATA_INDEX);
    if (!index) {
        Engine::EngineLog::LogError("No configuration index " + std::string(DATA_INDEX));
        return false;
    }
    // With exceptions turned off, malformed text gives a discarded value instead of a throw. That
    // value is not an array, so the check below reports bad JSON and a wrong top-level type alike.
    const Engine::Json files = Engine::Json::parse(*index, nullptr, false);
    if (!files.is_array()) {
        Engine::EngineLog::LogError(std::string(DATA_INDEX) + " is not a list of file names");
        return false;
    }
    for (const Engine::Json& file : files) {
        if (file.is_string()) {
            ConfigManager::LoadJsonFile("Data/" + file.get<std::string>());
        }
    }
    return true;
}

// A new player: level 1, castle level 1, the first level's unit kind at unit level 1, and every
// configured currency at its initial amount.
void CreateNewPlayer(Contexts& contexts) {
    MetaContext& meta = contexts.meta();
    for (ConfigEntity* entry : ConfigManager::GetConfig(ConfigMatcher::CurrencyConfig())) {
        MetaEntity* currency = meta.CreateEntity();
        currency->AddUniqueId(entry->uniqueId().id);
        currency->AddCurrency(entry->currencyConfig().initialAmount);
    }
    meta.SetPlayerLevel(1);
    meta.SetCastleLevel(1)->AddCastleProgression(0);
    // A missing level component, an empty level list or a first level with no unit id leaves the
    // player without a starting unit; the currencies and levels are set regardless.
    const PlayerLevelConfigComponent* levels = contexts.config().playerLevelConfig();
    if (levels != nullptr && !levels->levels.empty() && !levels->levels.front().unitId.empty()) {
        MetaEntity* unit = meta.CreateEntity();
        unit->AddUniqueId(levels->levels.front().unitId);
        unit->AddUnitLevel(1);
    }
}

} // namespace

// Member order matters: scenes is constructed with a reference to mainLoop, so mainLoop must be
// declared first, and is then destroyed after it.
struct TownScene::Services {
    Framework::Services::MainLoop::MainLoopService mainLoop;
    TimeService time;
    SceneService scenes{mainLoop};
    ViewServiceWithPool views;
};

TownScene::TownScene() : services(std::make_unique<Services>()) {
    GameplayServices::SetMainLoop(&services->mainLoop);
    GameplayServices::SetTime(&services->time);
    GameplayServices::SetScene(&services->scenes);
    GameplayServices::SetView(&services->views);
}

TownScene::~TownScene() {
    GameplayServices::Reset();
}

bool TownScene::Build() {
    GameplayServices::SetUICamera(SceneCameras::Create(false).ui);

    services->views.OnInit();
    // The configuration must be loaded before CreateNewPlayer reads its currencies and levels. On
    // failure the cameras and views already set up stay, but no player or game object is made.
    if (!LoadConfigData()) {
        return false;
    }
    CreateNewPlayer(Contexts::sharedInstance());

    // The leading :: is needed because inside this namespace a plain Game would name Tolv::Game.
    Engine::SceneObject* game = Engine::SceneObject::Create(::Game::Constants::OBJECT_NAME);
    game->AddComponent<InputController>();
    game->AddComponent<::Game>();
    return true;
}

} // namespace Tolv::Game
