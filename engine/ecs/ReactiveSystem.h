#pragma once
// A system that reacts to recorded changes of one context. Its collector records, from the
// system's construction on, each entity on which a trigger's group event happens. When the system
// executes it tests every recorded entity with Filter at that moment, empties the record, retains
// the entities that passed and hands them to React as one list (not at all when none passed), then
// releases them - also when React throws.
//
// C++ cannot ask a derived object for its trigger while the base is being built, so a derived
// system passes its trigger to the base constructor:
//
//   class PositionEventSystem final : public ReactiveSystem<GameEntity> {
//   public:
//       explicit PositionEventSystem(Contexts& contexts)
//           : ReactiveSystem(contexts.game, {GameMatcher::Position().Added()}) {}
//   protected:
//       bool Filter(GameEntity& e) override { return e.hasPosition() && e.hasPositionListener(); }
//       void React(std::vector<GameEntity*>& entities) override { ... }
//   };

#include "engine/ecs/Collector.h"
#include "engine/ecs/Context.h"
#include "engine/ecs/EcsException.h"
#include "engine/ecs/ISystem.h"
#include "engine/ecs/Matcher.h"

#include <memory>
#include <vector>

namespace Engine::Ecs {

namespace detail {
inline void RefuseReentry(bool running) {
    if (running) {
        throw EcsException(EcsErrorKind::InvalidSystem,
                           "A reactive system was executed again from inside its own React.",
                           "Do not run systems from inside a system's reaction.");
    }
}

// Releases the entities a reactive system handed out, however React ended.
template <class TEntity>
struct ReleaseAll {
    std::vector<TEntity*>& entities;
    const void* owner;
    bool& running;
    ~ReleaseAll() {
        for (TEntity* entity : entities) {
            entity->Release(owner);
        }
        entities.clear();
        running = false;
    }
};
} // namespace detail

template <class TEntity>
class ReactiveSystem : public IReactiveSystem {
public:
    ~ReactiveSystem() override = default;
    ReactiveSystem(const ReactiveSystem&) = delete;
    ReactiveSystem& operator=(const ReactiveSystem&) = delete;

    void Execute() final {
        if (reactiveCollector->Count() == 0) {
            return;
        }
        detail::RefuseReentry(running);
        running = true;
        detail::ReleaseAll<TEntity> release{buffer, this, running};
        // The collector's hold on each passing entity becomes the system's.
        reactiveCollector->HandOver(
            this, [this](TEntity& entity) { return Filter(entity); }, buffer);
        if (!buffer.empty()) {
            React(buffer);
        }
    }

    void Activate() override { reactiveCollector->Activate(); }
    void Deactivate() override { reactiveCollector->Deactivate(); }
    void Clear() override { reactiveCollector->ClearCollectedEntities(); }

    Collector<TEntity>& collector() noexcept { return *reactiveCollector; }

protected:
    ReactiveSystem(Context<TEntity>& context, const std::vector<TriggerOnEvent>& trigger)
        : reactiveCollector(context.CreateCollector(trigger)) {}
    explicit ReactiveSystem(std::unique_ptr<Collector<TEntity>> collector)
        : reactiveCollector(std::move(collector)) {
        if (!reactiveCollector) {
            throw EcsException(EcsErrorKind::InvalidSystem, "A reactive system needs a collector.",
                               "Pass the collector the system reacts to.");
        }
    }

    // Whether a recorded entity is handed to React; asked when the system executes.
    virtual bool Filter(TEntity& /*entity*/) { return true; }
    // Reacts to the recorded entities that passed the filter. The list is the system's own buffer.
    virtual void React(std::vector<TEntity*>& entities) = 0;

private:
    std::unique_ptr<Collector<TEntity>> reactiveCollector;
    std::vector<TEntity*> buffer;
    bool running = false;
};

} // namespace Engine::Ecs
