#pragma once
// Taps and double taps on Game entities that carry Tappable and no Blocked. A touch is a tap when
// it lifts within 0.5 s of unscaled time and has moved less than the drag threshold (reaching the
// threshold ends the tracking); the entity is found at the down by its unique id and flagged Tapped
// at the up. A second tap on the same entity within 0.3 s of scaled time is also DoubleTapped; a
// third quick tap is a plain tap again. A touch that starts over the UI is not tracked.

#include <string>

#include "engine/math/Vector2.h"
#include "gameplay/input/AbstractInputSystem.h"
#include "gameplay/services/ITimeService.h"

class TapInputSystem final : public AbstractInputSystem {
public:
    class Constants {
    public:
        // The longest tap, in unscaled seconds.
        static constexpr double TAP_TIME_LIMIT = 0.5;
    };

    explicit TapInputSystem(DataModel::Contexts& contexts);

protected:
    void OnDown(DataModel::InputEntity& inputEntity) override;
    void OnUpdate(DataModel::InputEntity& inputEntity) override;
    void OnUp(DataModel::InputEntity& inputEntity) override;
    void OnExecute() override;

private:
    DataModel::GameContext& gameContext;
    ITimeService& timeService;
    Engine::Vector2 startScreenPosition;
    std::string currentUid;
    bool trackDragging = false;
    double downTime = 0.0;
    std::string previousUid;
    float doubleTapTimer = 0.0f;
};
