#pragma once
// Flights of UI icons from a point of the view to a named target, as gameplay starts them: the
// screens' flying-object module implements it.

#include <string>

#include "engine/math/Vector2.h"

class IFlyingObjects {
public:
    class Constants {
    public:
        static constexpr const char* BOARD_OBJECT_ASSET = "Prefabs/UI/FlyingObjects/BoardObject";
        static constexpr const char* WAREHOUSE_TARGET = "Warehouse";
    };

    virtual ~IFlyingObjects() = default;
    // Starts at once the flight of one board-object icon of `objectId` (a currency id) from the
    // viewport point to the target.
    virtual void CreateBoardFlyingObject(const std::string& objectId, const std::string& assetPath,
                                         Engine::Vector2 startViewportPosition,
                                         const std::string& targetId) = 0;
    // A currency gain flown as coins (at most 20) from the viewport point to the currency's own
    // target.
    virtual void CreateCurrencyFlyingObjects(Engine::Vector2 startViewportPosition,
                                             const std::string& currencyId, double amount) = 0;
};
