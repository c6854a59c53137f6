/*
 * Carries gameplay's flight requests over to the UI. A board icon's request is built here and
 * passed to the flying-object module, while a currency gain is left to the shared helper, which
 * checks for the module itself.
 */
#include "screens/flying_objects/GameFlyingObjects.h"

#include <memory>

#include "screens/flying_objects/BoardFlyingObjectData.h"
#include "screens/flying_objects/FlyingObjectHelper.h"
#include "ui_framework/flying_objects/FlyingObjectModule.h"
#include "ui_framework/manager/UIManager.h"

using Tolv::UISystem::FlyingObjectModule;
using Tolv::UISystem::UIManager;

void GameFlyingObjects::CreateBoardFlyingObject(const std::string& objectId,
                                                const std::string& assetPath,
                                                Engine::Vector2 startViewportPosition,
                                                const std::string& targetId) {
    FlyingObjectModule* module = UIManager::GetModule<FlyingObjectModule>();
    // Gameplay may ask for a flight while the UI has no module; the request is then dropped, not
    // queued for later.
    if (module == nullptr) {
        return;
    }
    auto icon = std::make_shared<BoardFlyingObjectData>();
    icon->objectId = objectId;
    icon->assetPath = assetPath;
    icon->startViewportPosition = {startViewportPosition.x, startViewportPosition.y, 0.0f};
    icon->targetId = targetId;
    module->CreateFlyingObject(std::move(icon), false);
}

void GameFlyingObjects::CreateCurrencyFlyingObjects(Engine::Vector2 startViewportPosition,
                                                    const std::string& currencyId, double amount) {
    // The layer and spread keep their defaults, so the coins go to the default layer and share one
    // exact start point.
    FlyingObjectHelper::CreateCurrencyFlyingObjects(startViewportPosition, currencyId, amount);
}
