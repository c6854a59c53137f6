/*
 * Gathers what several collectors recorded and passes it to a derived class's React in one batch.
 * Execute drains the collectors in order, and the retain it takes on each accepted entity doubles
 * as the mark that keeps a later collector from listing it again. The held and buffer lists grow
 * in step during a run, and Releaser undoes the retains and empties the lists on the way out,
 * whether by return or by exception.
 */
#pragma once
// A reactive system over collectors of several contexts. TEntity is a type every recorded entity
// has (Entity itself, or an interface all the contexts' entity types implement). The entities of
// all collectors are filtered, retained and handed over in one list, collector by collector, each
// entity once, like ReactiveSystem does for one collector.

#include "engine/ecs/Collector.h"
#include "engine/ecs/EcsException.h"
#include "engine/ecs/Entity.h"
#include "engine/ecs/ISystem.h"
#include "engine/ecs/ReactiveSystem.h"

#include <memory>
#include <vector>

namespace Engine::Ecs {

template <class TEntity>
class MultiReactiveSystem : public IReactiveSystem {
public:
    ~MultiReactiveSystem() override = default;
    MultiReactiveSystem(const MultiReactiveSystem&) = delete;
    MultiReactiveSystem& operator=(const MultiReactiveSystem&) = delete;

    void Execute() final {
        bool any = false;
        for (const auto& collector : sourceCollectors) {
            any = any || collector->Count() > 0;
        }
        if (!any) {
            return;
        }
        // Must come before the Releaser exists, or a refused nested call would release entities
        // the outer run still uses. The collectors are emptied before React, so a call nested in
        // React gets this far only if something was recorded since.
        detail::RefuseReentry(running);
        running = true;
        Releaser release{*this};
        for (const auto& collector : sourceCollectors) {
            scratch.clear();
            collector->AppendCollectedEntities(scratch);
            for (Entity* entity : scratch) {
                if (entity->IsRetainedBy(this)) {
                    continue; // recorded by an earlier collector
                }
                auto* typed = dynamic_cast<TEntity*>(entity);
                if (typed == nullptr) {
                    throw EcsException(EcsErrorKind::ForeignEntity,
                                       entity->ToString() +
                                           " is not of the entity type this system handles.",
                                       "Give a multi-reactive system collectors whose entities all "
                                       "share its entity type.");
                }
                // A rejected entity is not retained, so Filter is asked again if a later collector
                // recorded it too.
                if (Filter(*typed)) {
                    entity->Retain(this);
                    held.push_back(entity);
                    buffer.push_back(typed);
                }
            }
            // Comes after the retains: the collector's own hold ends here, and an accepted entity
            // must already be held by the system.
            collector->ClearCollectedEntities();
        }
        scratch.clear();
        if (!buffer.empty()) {
            React(buffer);
        }
    }

    void Activate() override {
        for (const auto& collector : sourceCollectors) {
            collector->Activate();
        }
    }
    void Deactivate() override {
        for (const auto& collector : sourceCollectors) {
            collector->Deactivate();
        }
    }
    void Clear() override {
        for (const auto& collector : sourceCollectors) {
            collector->ClearCollectedEntities();
        }
    }

protected:
    explicit MultiReactiveSystem(std::vector<std::unique_ptr<ICollector>> collectors)
        : sourceCollectors(std::move(collectors)) {
        // Checked once here, so the other methods dereference collectors without a test. An empty
        // vector is accepted and makes Execute return at once.
        for (const auto& collector : sourceCollectors) {
            if (!collector) {
                throw EcsException(EcsErrorKind::InvalidSystem,
                                   "A multi-reactive system was given an empty collector.",
                                   "Pass one collector per context the system reacts to.");
            }
        }
    }

    virtual bool Filter(TEntity& /*entity*/) { return true; }
    virtual void React(std::vector<TEntity*>& entities) = 0;

private:
    struct Releaser {
        MultiReactiveSystem& system;
        ~Releaser() {
            for (Entity* entity : system.held) {
                entity->Release(&system);
            }
            system.held.clear();
            system.buffer.clear();
            system.scratch.clear();
            system.running = false;
        }
    };

    std::vector<std::unique_ptr<ICollector>> sourceCollectors;
    std::vector<Entity*> scratch;
    // The same entities as buffer, kept apart because React gets buffer by non-const reference and
    // may change it, while the releases must still match the retains.
    std::vector<Entity*> held;
    std::vector<TEntity*> buffer;
    bool running = false;
};

} // namespace Engine::Ecs
