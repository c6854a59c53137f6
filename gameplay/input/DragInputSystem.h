#pragma once
// Drags of Game entities that carry Draggable and no Blocked: once the touch has moved beyond the
// drag threshold the entity is flagged Pickup, then follows the finger in Dragging (screen and
// world point) until the up, which adds PutDown and removes Dragging. At exactly the threshold a
// touch is not yet a drag. A touch that starts over the UI is not tracked.

#include <string>

#include "engine/math/Vector2.h"
#include "gameplay/input/AbstractInputSystem.h"

class DragInputSystem final : public AbstractInputSystem {
public:
    explicit DragInputSystem(DataModel::Contexts& contexts);

protected:
    void OnDown(DataModel::InputEntity& inputEntity) override;
    void OnUpdate(DataModel::InputEntity& inputEntity) override;
    void OnUp(DataModel::InputEntity& inputEntity) override;

private:
    DataModel::GameContext& gameContext;
    Engine::Vector2 startScreenPosition;
    std::string currentUid;
    bool trackDragging = false;
    bool dragging = false;
};
