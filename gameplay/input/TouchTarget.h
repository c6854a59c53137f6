#pragma once
// The Game entity under a touch that a tap or a drag may take: the first picked entity with the
// given flag and no Blocked that has a unique id, unless the touch is over the UI.

#include <string>

#include "data_model/generated/Contexts.h"
#include "engine/input/Input.h"
#include "gameplay/input/InputExtensions.h"

namespace TouchTarget {

// The unique id of the entity, or empty when none may be taken.
template <class THasFlag>
std::string Find(DataModel::GameContext& gameContext, const DataModel::InputEntity& input,
                 THasFlag&& hasFlag) {
    const Engine::Vector2 screen = input.inputData().screenPosition;
    const Engine::Vector3 world =
        InputExtensions::GetWorldPosition(gameContext.cameraEntity(), {screen.x, screen.y, 0.0f});
    DataModel::GameEntity* entity =
        InputExtensions::GetObject({world.x, world.y}, [&hasFlag](DataModel::GameEntity& e) {
            return hasFlag(e) && !e.hasBlocked();
        });
    if (entity == nullptr || !entity->hasUniqueId() || Engine::Input::Instance().IsOverUi(screen)) {
        return {};
    }
    return entity->uniqueId().id;
}

} // namespace TouchTarget
