#pragma once
// The root of all gameplay: the behaviour on the "_Game" object that builds the game's systems in
// their fixed order, initialises them before the first frame, runs them every frame (Execute,
// then Cleanup) and tears them down when it is destroyed.
//
// The last step, the action queues' system, comes from the source the game registry sets in
// GameplayServices before this object is made; without a source the root has no such step.
//
// The order is the heart of the game: each step relies on what the steps before it did in the
// same frame. A reactive system placed before the system that changes its trigger sees the
// change in the next frame, one placed after it in the same frame.
//
// An exception inside a frame skips the rest of that frame's pass and is counted: the first four
// are passed on unchanged (the engine reports them), later ones are written to the engine log as
// errors and play goes on. The count lasts for the object's lifetime.
//
// When destroyed it tears the systems down, deactivates and clears the reactive systems, saves
// everything (while the registries still stand) and then runs the registry teardown that the
// application gave it (the game registry first, then the application registry).

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data_model/generated/Contexts.h"
#include "data_model/systems/Feature.h"
#include "engine/scene/Component.h"

class Game final : public Engine::Component {
public:
    class Constants {
    public:
        static constexpr const char* OBJECT_NAME = "_Game";
        static constexpr const char* SYSTEMS_NAME = "_Systems";
        // Exceptions passed on to the engine before later ones are only logged.
        static constexpr int RETHROWN_EXCEPTIONS = 4;
    };

    // The engine's time scale (the console property "timescale").
    static float Timescale();
    static void SetTimescale(float value);

    // Run after saving when the object is destroyed: destroys the registries.
    void SetRegistryTeardown(std::function<void()> teardown) {
        registryTeardown = std::move(teardown);
    }

    // One frame's pass under the exception rule (what OnUpdate does).
    void RunFrame();

    int NumberOfExceptions() const { return numberOfExceptions; }
    // The root group; null before the object is created in a scene.
    DataModel::Feature* Systems() const { return updateSystems.get(); }
    // The names of the members of the root group, in their order.
    const std::vector<std::string>& SystemOrder() const { return systemOrder; }

protected:
    void OnCreated() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroyed() override;

private:
    void CreateSystems();
    template <class TSystem, class... TArgs>
    void Add(const char* name, TArgs&&... args) {
        updateSystems->Emplace<TSystem>(std::forward<TArgs>(args)...);
        systemOrder.emplace_back(name);
    }

    std::unique_ptr<DataModel::Feature> updateSystems;
    std::vector<std::string> systemOrder;
    int numberOfExceptions = 0;
    bool initialized = false;
    std::function<void()> registryTeardown;
};
