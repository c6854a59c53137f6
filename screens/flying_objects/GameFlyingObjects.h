#pragma once
// The flights gameplay starts, made with the UI's flying-object module (none fly while the UI
// has no module).

#include "gameplay/services/IFlyingObjects.h"

class GameFlyingObjects final : public IFlyingObjects {
public:
    void CreateBoardFlyingObject(const std::string& objectId, const std::string& assetPath,
                                 Engine::Vector2 startViewportPosition,
                                 const std::string& targetId) override;
    void CreateCurrencyFlyingObjects(Engine::Vector2 startViewportPosition,
                                     const std::string& currencyId, double amount) override;
};
