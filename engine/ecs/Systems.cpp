/*
 * Sorts each added system into lists by the step interfaces it implements, then runs a step by
 * walking its list in order of addition. The members list owns the systems and the four step lists
 * only borrow from it. A step must not add to the group that is running it, since growing a list
 * can invalidate the loop over it.
 */
#include "engine/ecs/Systems.h"

#include "engine/ecs/EcsException.h"

namespace Engine::Ecs {

Systems::Systems() = default;
Systems::~Systems() = default;

Systems& Systems::Add(std::unique_ptr<ISystem> system) {
    if (!system) {
        throw EcsException(EcsErrorKind::InvalidSystem,
                           "Cannot add an empty system to a group of systems.",
                           "Pass the system object itself.");
    }
    if (system.get() == static_cast<ISystem*>(static_cast<IExecuteSystem*>(this))) {
        throw EcsException(EcsErrorKind::InvalidSystem, "A group of systems cannot contain itself.",
                           "Add the group to another group instead.");
    }
    // Taken before the move, which leaves system null.
    ISystem* raw = system.get();
    members.push_back(std::move(system));
    // Separate tests rather than a chain, so a system with several interfaces lands in several
    // lists.
    if (auto* s = dynamic_cast<IInitializeSystem*>(raw)) {
        initializeSystems.push_back(s);
    }
    if (auto* s = dynamic_cast<IExecuteSystem*>(raw)) {
        executeSystems.push_back(s);
    }
    if (auto* s = dynamic_cast<ICleanupSystem*>(raw)) {
        cleanupSystems.push_back(s);
    }
    if (auto* s = dynamic_cast<ITearDownSystem*>(raw)) {
        tearDownSystems.push_back(s);
    }
    return *this;
}

void Systems::Initialize() {
    for (IInitializeSystem* system : initializeSystems) {
        system->Initialize();
    }
}

void Systems::Execute() {
    for (IExecuteSystem* system : executeSystems) {
        system->Execute();
    }
}

void Systems::Cleanup() {
    for (ICleanupSystem* system : cleanupSystems) {
        system->Cleanup();
    }
}

void Systems::TearDown() {
    for (ITearDownSystem* system : tearDownSystems) {
        system->TearDown();
    }
}

// Searches only executeSystems, where nested groups also appear because a group is an
// IExecuteSystem. With a reactive R1 and a group holding R2, step runs on R1, then recurse enters
// the group and reaches R2. The recurse argument must name the method that passes this same step.
void Systems::ForEachReactiveSystem(void (IReactiveSystem::*step)(), void (Systems::*recurse)()) {
    for (IExecuteSystem* system : executeSystems) {
        if (auto* reactive = dynamic_cast<IReactiveSystem*>(system)) {
            (reactive->*step)();
        } else if (auto* group = dynamic_cast<Systems*>(system)) {
            (group->*recurse)();
        }
    }
}

void Systems::ActivateReactiveSystems() {
    ForEachReactiveSystem(&IReactiveSystem::Activate, &Systems::ActivateReactiveSystems);
}

void Systems::DeactivateReactiveSystems() {
    ForEachReactiveSystem(&IReactiveSystem::Deactivate, &Systems::DeactivateReactiveSystems);
}

void Systems::ClearReactiveSystems() {
    ForEachReactiveSystem(&IReactiveSystem::Clear, &Systems::ClearReactiveSystems);
}

} // namespace Engine::Ecs
