/*
 * Fixes the cycle of collecting, dispatching and clearing for derived input systems, which fill in
 * only the hooks; Initialize creates the collector, so no event is delivered before it has run.
 */
#include "gameplay/input/AbstractInputSystem.h"

using namespace DataModel;

AbstractInputSystem::AbstractInputSystem(Contexts& contexts) : inputContext(contexts.input()) {
}

void AbstractInputSystem::Initialize() {
    collector = inputContext.CreateCollector(
        InputMatcher::AnyOf({InputMatcher::InputDown(), InputMatcher::InputUpdate(),
                             InputMatcher::InputUp(), InputMatcher::InputPinch()}));
    OnInitialize();
}

void AbstractInputSystem::Execute() {
    if (collector && collector->Count() > 0) {
        // The handlers are driven from a copy, so changes they make to input entities cannot
        // disturb the loop.
        collector->GetCollectedEntities(snapshot);
        for (InputEntity* entity : snapshot) {
            if (entity->hasInputPinch()) {
                OnPinch(*entity);
            } else if (entity->isInputDown()) {
                OnDown(*entity);
            } else if (entity->isInputUpdate()) {
                OnUpdate(*entity);
            } else if (entity->isInputUp()) {
                OnUp(*entity);
            }
        }
        snapshot.clear();
        collector->ClearCollectedEntities();
    }
    // Called on each execute, even when no input was collected.
    OnExecute();
}

void AbstractInputSystem::TearDown() {
    if (collector) {
        collector->Deactivate();
    }
}
