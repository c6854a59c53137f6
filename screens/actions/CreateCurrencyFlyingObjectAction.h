#pragma once
// The action-queue step that shows a currency gain: up to ten coins fly from a viewport point to
// the currency's counter (or a named target) beside a rising "+amount" text, and the step
// completes once every coin has gone.

#include <memory>
#include <string>
#include <vector>

#include "app/action_queue/AbstractAction.h"
#include "engine/core/Subscription.h"
#include "engine/math/Vector2.h"
#include "ui_framework/flying_objects/FlyingObjectModule.h"

class CreateCurrencyFlyingObjectAction final : public AbstractAction {
public:
    struct Constants {
        static constexpr int MAX_COINS = 10;
        // The coins start scattered over an ellipse around the start point (viewport units).
        static constexpr float SPREAD_ACROSS = 0.095f;
        static constexpr float SPREAD_UP = 0.015f;
        static constexpr const char* TEXT_FORMAT = "<size=96>+{0}";
    };

    /// An empty `targetId` sends the coins to the currency's own counter.
    CreateCurrencyFlyingObjectAction(Tolv::UISystem::FlyingObjectModule& flyingObjectModule,
                                     std::string currencyId, int amount,
                                     Engine::Vector2 viewportPosition, std::string targetId = {});

    /// Makes the coins, paused, so they take no instance before the step starts.
    void Create() override;
    /// Lets the coins go and shows the text; with no coin to wait for it completes at once.
    void Start() override;
    void End() override { destroyedSubscription = Engine::Subscription(); }

private:
    Tolv::UISystem::FlyingObjectModule& module;
    std::string currency;
    int amount;
    Engine::Vector2 start;
    std::string target;
    std::vector<Tolv::UISystem::FlyingObjectModule::Request> coins;
    Engine::Subscription destroyedSubscription;
};
