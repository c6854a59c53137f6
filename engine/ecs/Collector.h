#pragma once
// Records the entities on which chosen group events happen (added, removed, or both; a replace
// while matching counts as added), each entity once, in the order first recorded, from the
// collector's creation until it is cleared. It retains every recorded entity, so a destroyed one
// is not reused while it sits in the record.

#include "engine/ecs/Entity.h"
#include "engine/ecs/EntityList.h"
#include "engine/ecs/Group.h"
#include "engine/ecs/GroupEvent.h"

#include <cstddef>
#include <vector>

namespace Engine::Ecs {

// What reactive systems need of a collector of any context.
class ICollector {
public:
    virtual ~ICollector() = default;
    virtual void Activate() = 0;
    // Stops recording and empties the record.
    virtual void Deactivate() = 0;
    virtual bool IsActive() const noexcept = 0;
    // Empties the record, releasing the recorded entities.
    virtual void ClearCollectedEntities() = 0;
    virtual std::size_t Count() const noexcept = 0;
    // Appends the recorded entities, in record order, to `into` (not emptied first).
    virtual void AppendCollectedEntities(std::vector<Entity*>& into) const = 0;
};

// One source of a collector: a group and the events of it to record.
template <class TEntity>
struct CollectorSource {
    Group<TEntity>* group;
    GroupEvent groupEvent;
};

template <class TEntity>
class Collector final : public ICollector, private IGroupObserver<TEntity> {
public:
    Collector(Group<TEntity>& group, GroupEvent groupEvent)
        : Collector(std::vector<CollectorSource<TEntity>>{{&group, groupEvent}}) {}
    explicit Collector(std::vector<CollectorSource<TEntity>> sources)
        : groupSources(std::move(sources)) {
        Activate();
    }
    ~Collector() override { Deactivate(); }
    Collector(const Collector&) = delete;
    Collector& operator=(const Collector&) = delete;

    void Activate() override {
        if (active) {
            return;
        }
        active = true;
        for (const CollectorSource<TEntity>& source : groupSources) {
            if (source.group != nullptr) {
                source.group->RemoveObserver(this); // never listed twice
                source.group->AddObserver(this);
            }
        }
    }

    void Deactivate() override {
        if (active) {
            active = false;
            for (const CollectorSource<TEntity>& source : groupSources) {
                if (source.group != nullptr) {
                    source.group->RemoveObserver(this);
                }
            }
        }
        ClearCollectedEntities();
    }

    bool IsActive() const noexcept override { return active; }

    void ClearCollectedEntities() override {
        if (collected.IsEmpty()) {
            return;
        }
        collected.TakeAll(scratch);
        for (TEntity* entity : scratch) {
            if (entity != nullptr) {
                entity->Release(this);
            }
        }
        scratch.clear();
    }

    // Empties the record: the entities `keep` accepts go to `into` with the collector's hold
    // handed to `owner`, the rest are released. Should `keep` throw, the record is empty all the
    // same and the entities not yet handed over are released.
    template <class TKeep>
    void HandOver(const void* owner, TKeep&& keep, std::vector<TEntity*>& into) {
        collected.TakeAll(scratch);
        std::size_t next = 0;
        try {
            for (; next < scratch.size(); ++next) {
                TEntity* entity = scratch[next];
                if (entity == nullptr) {
                    continue; // left the record before it was handed over
                }
                if (keep(*entity)) {
                    into.push_back(entity);
                    entity->TransferRetain(this, owner);
                } else {
                    entity->Release(this);
                }
            }
        } catch (...) {
            for (; next < scratch.size(); ++next) {
                if (scratch[next] != nullptr && scratch[next]->IsRetainedBy(this)) {
                    scratch[next]->Release(this);
                }
            }
            scratch.clear();
            throw;
        }
        scratch.clear();
    }

    std::size_t Count() const noexcept override { return collected.Count(); }
    bool IsCollected(const TEntity* entity) const noexcept {
        return entity != nullptr && collected.Contains(entity);
    }

    std::vector<TEntity*> GetCollectedEntities() const { return collected.ToVector(); }
    void GetCollectedEntities(std::vector<TEntity*>& into) const { collected.CopyTo(into); }
    void AppendCollectedEntities(std::vector<Entity*>& into) const override {
        collected.AppendTo(into);
    }
    typename EntityList<TEntity>::Range Iterate() { return collected.Iterate(); }

private:
    void Record(Group<TEntity>& group, TEntity& entity, bool added) {
        for (const CollectorSource<TEntity>& source : groupSources) {
            if (source.group != &group) {
                continue;
            }
            const bool wanted = source.groupEvent == GroupEvent::AddedOrRemoved ||
                                (source.groupEvent == GroupEvent::Added) == added;
            if (wanted && collected.Add(&entity)) {
                entity.Retain(this);
            }
        }
    }

    void OnEntityAdded(Group<TEntity>& group, TEntity& entity, int, IComponent*) override {
        Record(group, entity, true);
    }
    void OnEntityUpdated(Group<TEntity>& group, TEntity& entity, int, IComponent*,
                         IComponent*) override {
        Record(group, entity, true);
    }
    void OnEntityRemoved(Group<TEntity>& group, TEntity& entity, int, IComponent*) override {
        Record(group, entity, false);
    }

    void OnGroupDetached(Group<TEntity>&) override {
        // The context is going away with every entity of it: forget them without releasing.
        for (CollectorSource<TEntity>& source : groupSources) {
            source.group = nullptr;
        }
        collected.Clear();
        active = false;
    }

    std::vector<CollectorSource<TEntity>> groupSources;
    EntityList<TEntity> collected;
    std::vector<TEntity*> scratch;
    bool active = false;
};

} // namespace Engine::Ecs
