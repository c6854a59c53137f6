#pragma once
// The transition state between two game states: a state without a kind that plays the overlay.
// When it begins to enter, the overlay appears, and the entry is held back (GameStateTransition)
// until the appear animation has finished. Once it has entered, the state that follows it is
// requested, held back the same way until the disappear animation has finished.
//
// The overlay is the one GameplayServices holds at the moment the animation starts. Its
// completion callbacks may come at once or in a later frame; they only remove a flag, which the
// game-state systems see in the next pass. A callback for an entity destroyed in the meantime
// does nothing.

#include <vector>

#include "data_model/generated/Contexts.h"
#include "engine/ecs/ReactiveSystem.h"

class EnteringTransitionGameStateSystem final
    : public Engine::Ecs::ReactiveSystem<DataModel::GameEntity> {
public:
    explicit EnteringTransitionGameStateSystem(DataModel::Contexts& contexts);

protected:
    bool Filter(DataModel::GameEntity& entity) override;
    void React(std::vector<DataModel::GameEntity*>& entities) override;
};

class EnteredTransitionGameStateSystem final
    : public Engine::Ecs::ReactiveSystem<DataModel::GameEntity> {
public:
    explicit EnteredTransitionGameStateSystem(DataModel::Contexts& contexts);

protected:
    bool Filter(DataModel::GameEntity& entity) override;
    void React(std::vector<DataModel::GameEntity*>& entities) override;
};
