#pragma once
// The live set of a context's entities that match one matcher, in the order they joined it.
// Contexts make groups (one per matcher) and keep them current as components change:
//   - an entity that starts matching joins at the end and raises added;
//   - a replace of one of the matcher's components while the entity matches raises updated only;
//   - an entity that stops matching leaves (the others keep their order) and raises removed.
// Each event carries the entity, the component index that changed and the component(s) involved.

#include "engine/ecs/EcsException.h"
#include "engine/ecs/EntityList.h"
#include "engine/ecs/IComponent.h"
#include "engine/ecs/Matcher.h"
#include "engine/ecs/ObserverList.h"

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace Engine::Ecs {

template <class TEntity>
class Context;
template <class TEntity>
class Group;

template <class TEntity>
class IGroupObserver {
public:
    virtual ~IGroupObserver() = default;
    virtual void OnEntityAdded(Group<TEntity>& group, TEntity& entity, int index,
                               IComponent* component) = 0;
    virtual void OnEntityRemoved(Group<TEntity>& group, TEntity& entity, int index,
                                 IComponent* component) = 0;
    virtual void OnEntityUpdated(Group<TEntity>& group, TEntity& entity, int index,
                                 IComponent* previous, IComponent* current) = 0;
    // The group's context is going away: forget the group (and anything of its context) now.
    virtual void OnGroupDetached(Group<TEntity>& group) = 0;
};

template <class TEntity>
class Group {
public:
    explicit Group(Matcher matcher) : groupMatcher(std::move(matcher)) {}
    ~Group() {
        observers.ForEach([this](IGroupObserver<TEntity>& o) { o.OnGroupDetached(*this); });
    }
    Group(const Group&) = delete;
    Group& operator=(const Group&) = delete;

    const Matcher& matcher() const noexcept { return groupMatcher; }
    std::size_t Count() const noexcept { return members.Count(); }
    bool ContainsEntity(const TEntity* entity) const noexcept {
        return entity != nullptr && members.Contains(entity);
    }

    // The only member, null when the group is empty; throws when it holds more than one.
    TEntity* GetSingleEntity() const {
        if (members.Count() > 1) {
            throw EcsException(
                EcsErrorKind::SeveralEntitiesInGroup,
                "Group " + groupMatcher.ToString() + " holds " + std::to_string(members.Count()) +
                    " entities, not a single one.",
                "Keep a component unique if it is read as a single entity, or walk the group.");
        }
        return members.First();
    }

    // The members in join order: a fresh copy, or into a caller's list (emptied first).
    std::vector<TEntity*> GetEntities() const { return members.ToVector(); }
    void GetEntities(std::vector<TEntity*>& into) const { members.CopyTo(into); }

    // Walks the members without copying; members may join or leave meanwhile (see EntityList).
    typename EntityList<TEntity>::Range Iterate() { return members.Iterate(); }

    void AddObserver(IGroupObserver<TEntity>* observer) { observers.Add(observer); }
    void RemoveObserver(IGroupObserver<TEntity>* observer) { observers.Remove(observer); }

private:
    friend class Context<TEntity>;

    // Adds a matching entity without raising anything (filling a new group).
    void AddSilently(TEntity& entity) {
        if (groupMatcher.MatchesInline(entity)) {
            members.Add(&entity);
        }
    }

    // After a component at `index` was added or removed.
    void HandleEntity(TEntity& entity, int index, IComponent* component) {
        const bool matches = groupMatcher.MatchesInline(entity);
        if (matches) {
            if (members.Add(&entity)) {
                observers.ForEach([&](IGroupObserver<TEntity>& o) {
                    o.OnEntityAdded(*this, entity, index, component);
                });
            }
        } else if (members.Remove(&entity)) {
            observers.ForEach([&](IGroupObserver<TEntity>& o) {
                o.OnEntityRemoved(*this, entity, index, component);
            });
        }
    }

    // After the component at `index` was replaced; membership cannot change.
    void UpdateEntity(TEntity& entity, int index, IComponent* previous, IComponent* current) {
        // Nobody listening (a group only walked): not even membership needs reading.
        if (observers.HasAny() && members.Contains(&entity)) {
            observers.ForEach([&](IGroupObserver<TEntity>& o) {
                o.OnEntityUpdated(*this, entity, index, previous, current);
            });
        }
    }

    void DetachObservers() {
        observers.ForEach([this](IGroupObserver<TEntity>& o) { o.OnGroupDetached(*this); });
        observers.Clear();
    }

    Matcher groupMatcher;
    EntityList<TEntity> members;
    ObserverList<IGroupObserver<TEntity>> observers;
};

} // namespace Engine::Ecs
