#pragma once
// The swipe, the game's main gesture: while a finger that went down outside the UI stays down,
// each of its input events takes the one thing under it - an idle unit is flagged Attack (the
// attack system sends it to the castle), a currency drop is collected: flagged Destroyed, its
// amount added to the currency at once (without an analytics event) and one board-object icon per
// unit of the amount flown from the drop to the "Warehouse" target, 0.05 s of scaled time apart.
// The finger entity follows the touch's world point; a touch that starts over the UI does nothing
// until it is lifted.
//
// A drop whose currency has no Meta entity is left on the board, with a log line.

#include <string>

#include "engine/core/Routine.h"
#include "engine/math/Vector3.h"
#include "gameplay/input/AbstractInputSystem.h"

class SwipeSystem final : public AbstractInputSystem {
public:
    class Constants {
    public:
        static constexpr float ICON_INTERVAL = 0.05f;
    };

    explicit SwipeSystem(DataModel::Contexts& contexts);

    // Takes what lies under the input's screen point.
    void Collect(DataModel::InputEntity& input);
    // The icons of a collected drop: reads the drop's currency and position at once, then sends
    // `count` icons towards the warehouse, ICON_INTERVAL apart.
    static Engine::Routine CollectAnimation(DataModel::GameEntity& drop, int count);

protected:
    void OnDown(DataModel::InputEntity& inputEntity) override;
    void OnUpdate(DataModel::InputEntity& inputEntity) override;
    void OnUp(DataModel::InputEntity& inputEntity) override;

private:
    static Engine::Routine SendIcons(std::string currencyId, Engine::Vector3 position, int count);

    DataModel::GameContext& gameContext;
    DataModel::MetaContext& metaContext;
};
