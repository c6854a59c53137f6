#pragma once
// A group of systems: owns its members and runs their initialise, execute, cleanup and tear-down
// steps in the order they were added. A group is itself a system of all four kinds, so groups
// nest and run recursively.

#include "engine/ecs/ISystem.h"

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

namespace Engine::Ecs {

class Systems : public IInitializeSystem,
                public IExecuteSystem,
                public ICleanupSystem,
                public ITearDownSystem {
public:
    Systems();
    ~Systems() override;
    Systems(const Systems&) = delete;
    Systems& operator=(const Systems&) = delete;

    // Appends a member; it takes part in every step whose interface it implements.
    Systems& Add(std::unique_ptr<ISystem> system);
    template <class TSystem, class... TArgs>
    TSystem& Emplace(TArgs&&... args) {
        auto made = std::make_unique<TSystem>(std::forward<TArgs>(args)...);
        TSystem& system = *made;
        Add(std::move(made));
        return system;
    }

    void Initialize() override;
    void Execute() override;
    void Cleanup() override;
    void TearDown() override;

    // Switch, on and off, the reactive systems of this group and of nested groups; Clear
    // forgets what they have recorded.
    void ActivateReactiveSystems();
    void DeactivateReactiveSystems();
    void ClearReactiveSystems();

    std::size_t Count() const noexcept { return members.size(); }

private:
    void ForEachReactiveSystem(void (IReactiveSystem::*step)(), void (Systems::*recurse)());

    std::vector<std::unique_ptr<ISystem>> members;
    std::vector<IInitializeSystem*> initializeSystems;
    std::vector<IExecuteSystem*> executeSystems;
    std::vector<ICleanupSystem*> cleanupSystems;
    std::vector<ITearDownSystem*> tearDownSystems;
};

} // namespace Engine::Ecs
