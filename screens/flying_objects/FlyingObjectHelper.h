#pragma once
// A currency gain as a spray of at most 20 coins from one viewport point to the currency's own
// target, each coin carrying its share of the gain.

#include <string>

#include "engine/math/Vector2.h"

class FlyingObjectHelper {
public:
    FlyingObjectHelper() = delete;

    class Constants {
    public:
        static constexpr double MAX_COINS = 20;
        static constexpr float START_SPREAD = 0.075f;
    };

    /// No coins for an amount of 0 or less, a currency without configuration or while there is
    /// no flying-object module. With `spread` each coin starts up to 0.075 of the viewport away.
    static void CreateCurrencyFlyingObjects(Engine::Vector2 startViewportPosition,
                                            const std::string& currency, double amount,
                                            const std::string& layer = {}, bool spread = false);
};
