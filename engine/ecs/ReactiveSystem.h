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
        if (collector_->Count() == 0) {
            return;
        }
        detail::RefuseReentry(running_);
        running_ = true;
        detail::ReleaseAll<TEntity> release{buffer_, this, running_};
        // The collector's hold on each passing entity becomes the system's.
        collector_->HandOver(
            this, [this](TEntity& entity) { return Filter(entity); }, buffer_);
        if (!buffer_.empty()) {
            React(buffer_);
        }
    }

    void Activate() override { collector_->Activate(); }
    void Deactivate() override { collector_->Deactivate(); }
    void Clear() override { collector_->ClearCollectedEntities(); }

    Collector<TEntity>& collector() noexcept { return *collector_; }

protected:
    ReactiveSystem(Context<TEntity>& context, const std::vector<TriggerOnEvent>& trigger)
        : collector_(context.CreateCollector(trigger)) {}
    explicit ReactiveSystem(std::unique_ptr<Collector<TEntity>> collector)
        : collector_(std::move(collector)) {
        if (!collector_) {
            throw EcsException(EcsErrorKind::InvalidSystem, "A reactive system needs a collector.",
                               "Pass the collector the system reacts to.");
        }
    }

    // Whether a recorded entity is handed to React; asked when the system executes.
    virtual bool Filter(TEntity& /*entity*/) { return true; }
    // Reacts to the recorded entities that passed the filter. The list is the system's own buffer.
    virtual void React(std::vector<TEntity*>& entities) = 0;

private:
    std::unique_ptr<Collector<TEntity>> collector_;
    std::vector<TEntity*> buffer_;
    bool running_ = false;
};

} // namespace Engine::Ecs
