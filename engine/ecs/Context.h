#pragma once
// A context: the entities of one entity type, the component pools of its component kinds, one
// group per matcher, and the entity indices registered under names. Typed contexts derive from
// Context<TheirEntity> and pass their lookup table's figures to this constructor.

#include "engine/ecs/ChunkedArena.h"
#include "engine/ecs/Collector.h"
#include "engine/ecs/ContextCore.h"
#include "engine/ecs/ContextInfo.h"
#include "engine/ecs/EcsException.h"
#include "engine/ecs/Entity.h"
#include "engine/ecs/EntityList.h"
#include "engine/ecs/Group.h"
#include "engine/ecs/IContext.h"
#include "engine/ecs/IEntityIndex.h"
#include "engine/ecs/Matcher.h"

#include <functional>
#include <memory>
#include <new>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace Engine::Ecs {

template <class TEntity>
class Context : public IContext {
    static_assert(std::is_base_of_v<Entity, TEntity>,
                  "a context's entity type derives from Engine::Ecs::Entity");

public:
    using EntityFactory = std::function<std::unique_ptr<TEntity>()>;

    // `contextInfo.componentNames` must hold `totalComponents` names (and `componentTypes` as many
    // types, or none). Without a factory the context makes its entity objects itself, side by side
    // in chunks of its own memory; a factory, when given, makes each new entity object on the heap
    // instead. Either way a destroyed entity is reused before a new object is made.
    Context(int totalComponents, int startCreationIndex, ContextInfo contextInfo,
            EntityFactory factory = {})
        : core(*this, totalComponents, std::move(contextInfo))
        , entityFactory(std::move(factory))
        , firstCreationIndex(startCreationIndex)
        , nextCreationIndex(startCreationIndex)
        , groupsForIndex(static_cast<std::size_t>(totalComponents)) {
        if constexpr (!std::is_default_constructible_v<TEntity>) {
            if (!entityFactory) {
                throw EcsException(EcsErrorKind::ForeignEntity,
                                   "Context '" + core.Info().name +
                                       "' needs an entity factory: its entity type cannot be "
                                       "made without arguments.",
                                   "Pass a factory that makes a new entity object on every call.");
            }
        }
    }

    ~Context() override {
        // Whoever still observes our groups (collectors, indices owned elsewhere) forgets them and
        // our entities now, before anything of ours goes away.
        for (auto& entry : groups) {
            entry.second->DetachObservers();
        }
        indices.clear();
        groups.clear();
        if (!entityFactory) { // the factory's objects are freed with heapEntities
            entityArena.ForEachSlot([](void* memory) { PlacedEntity(memory)->~TEntity(); });
        }
    }

    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;

    // A live entity with the next creation index: a reused one when a destroyed entity is free.
    TEntity* CreateEntity() {
        TEntity* entity = nullptr;
        while (!reusable.empty()) {
            TEntity* candidate = reusable.back();
            reusable.pop_back();
            candidate->queuedForReuse = false;
            if (candidate->RetainCount() == 0) {
                entity = candidate;
                break;
            } // else retained again after being queued: it is queued anew when released
        }
        if (entity == nullptr) {
            entity = MakeEntityObject();
        }
        entity->Activate(nextCreationIndex++);
        entities.Add(entity);
        return entity;
    }

    Entity* CreateBaseEntity() override { return CreateEntity(); }

    void ReserveEntities(std::size_t count, std::span<const int> kinds) override {
        for (auto& entry : indices) {
            entry.second->Reserve(count, kinds);
        }
    }

    bool HasEntity(const TEntity* entity) const noexcept {
        return entity != nullptr && entity->core == &core && entities.Contains(entity);
    }

    std::size_t Count() const noexcept override { return entities.Count(); }
    std::vector<TEntity*> GetEntities() const { return entities.ToVector(); }
    void GetEntities(std::vector<TEntity*>& into) const { entities.CopyTo(into); }
    void GetAllEntities(std::vector<Entity*>& into) const override { entities.CopyTo(into); }
    typename EntityList<TEntity>::Range Iterate() { return entities.Iterate(); }

    void DestroyAllEntities() override {
        destroyBuffer.clear();
        entities.CopyTo(destroyBuffer);
        for (TEntity* entity : destroyBuffer) {
            if (entity->IsEnabled()) {
                entity->Destroy();
            }
        }
        destroyBuffer.clear();
    }

    void Reset() override {
        DestroyAllEntities();
        nextCreationIndex = firstCreationIndex;
    }

    // The group of the matcher, made (and filled with the current matching entities) on first use.
    Group<TEntity>& GetGroup(const Matcher& matcher) {
        auto it = groups.find(matcher);
        if (it != groups.end()) {
            return *it->second;
        }
        for (int index : matcher.Indices()) {
            if (index >= core.TotalComponents()) {
                throw EcsException(EcsErrorKind::ComponentIndexOutOfRange,
                                   "Matcher " + matcher.ToString() + " selects component index " +
                                       std::to_string(index) + ", outside context '" +
                                       core.Info().name + "' of " +
                                       std::to_string(core.TotalComponents()) + " kinds.",
                                   "Build the matcher from the index constants of this context.");
            }
        }
        auto made = std::make_unique<Group<TEntity>>(matcher);
        Group<TEntity>& group = *made;
        for (TEntity* entity : entities.Iterate()) {
            group.AddSilently(*entity);
        }
        for (int index : matcher.Indices()) {
            groupsForIndex[static_cast<std::size_t>(index)].push_back(&group);
            core.Watch(index);
        }
        groups.emplace(matcher, std::move(made));
        return group;
    }
    std::size_t GroupCount() const noexcept { return groups.size(); }

    // A collector over this context's groups, recording from now on.
    std::unique_ptr<Collector<TEntity>> CreateCollector(const Matcher& matcher,
                                                        GroupEvent groupEvent = GroupEvent::Added) {
        return std::make_unique<Collector<TEntity>>(GetGroup(matcher), groupEvent);
    }
    std::unique_ptr<Collector<TEntity>>
    CreateCollector(const std::vector<TriggerOnEvent>& trigger) {
        std::vector<CollectorSource<TEntity>> sources;
        sources.reserve(trigger.size());
        for (const TriggerOnEvent& entry : trigger) {
            sources.push_back({&GetGroup(entry.matcher), entry.groupEvent});
        }
        return std::make_unique<Collector<TEntity>>(std::move(sources));
    }

    // Registers an index under its name; one index per name.
    void AddEntityIndex(std::unique_ptr<IEntityIndex> index) {
        if (!index) {
            throw EcsException(EcsErrorKind::IndexNotFound,
                               "Cannot add an empty entity index to context '" + core.Info().name +
                                   "'.",
                               "Pass the index object itself.");
        }
        const std::string& name = index->name();
        if (indices.find(std::string_view(name)) != indices.end()) {
            throw EcsException(EcsErrorKind::IndexNameTaken,
                               "Context '" + core.Info().name +
                                   "' already holds an entity index named '" + name + "'.",
                               "Give each entity index of a context its own name.");
        }
        indices.emplace(name, std::move(index));
    }

    bool HasEntityIndex(std::string_view name) const { return indices.find(name) != indices.end(); }

    IEntityIndex& GetEntityIndex(std::string_view name) const {
        auto it = indices.find(name);
        if (it == indices.end()) {
            throw EcsException(EcsErrorKind::IndexNotFound,
                               "Context '" + core.Info().name + "' holds no entity index named '" +
                                   std::string(name) + "'.",
                               "Register the index with AddEntityIndex before looking it up.");
        }
        return *it->second;
    }

    // The index of the name as its concrete type (PrimaryEntityIndex<...>, EntityIndex<...>, ...).
    template <class TIndex>
    TIndex& GetEntityIndex(std::string_view name) const {
        IEntityIndex& index = GetEntityIndex(name);
        auto* typed = dynamic_cast<TIndex*>(&index);
        if (typed == nullptr) {
            throw EcsException(EcsErrorKind::IndexWrongType,
                               "Entity index '" + std::string(name) + "' of context '" +
                                   core.Info().name + "' is not of the requested type.",
                               "Fetch the index as the type it was registered with.");
        }
        return *typed;
    }

    ComponentPool& GetComponentPool(int index) override {
        if (index < 0 || index >= core.TotalComponents()) {
            throw EcsException(EcsErrorKind::ComponentIndexOutOfRange,
                               "Context '" + core.Info().name + "' has no component index " +
                                   std::to_string(index) + ".",
                               "Use the index constants of this context.");
        }
        return core.Pool(index);
    }

    IComponent* CreateComponent(int index) override {
        GetComponentPool(index); // throws for an index out of range
        return core.CreateComponent(index);
    }

    const ContextInfo& contextInfo() const noexcept override { return core.Info(); }
    int totalComponents() const noexcept override { return core.TotalComponents(); }
    int FindComponentIndex(std::string_view name) const noexcept override {
        return core.ComponentIndex(name);
    }
    std::string ToString() const override { return core.Info().name; }

    // Entity objects made so far; destroyed ones waiting for reuse; destroyed ones still retained.
    std::size_t EntityObjectCount() const noexcept {
        return entityFactory ? heapEntities.size() : entityArena.Count();
    }
    std::size_t ReusableEntityCount() const noexcept { return reusable.size(); }
    std::size_t RetainedEntityCount() const noexcept {
        std::size_t count = 0;
        ForEachEntityObject([&count](const TEntity* entity) {
            count += (!entity->IsEnabled() && entity->RetainCount() > 0) ? 1 : 0;
        });
        return count;
    }

private:
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const noexcept {
            return std::hash<std::string_view>{}(text);
        }
    };

    // Hears the entities' changes on the context's behalf.
    struct Core final : detail::ContextCore {
        Core(Context& owner, int totalComponents, ContextInfo description)
            : detail::ContextCore(totalComponents, std::move(description))
            , context(owner) {}
        void OnComponentAdded(Entity& e, int index, IComponent* component) override {
            context.HandleChange(e, index, component);
        }
        void OnComponentRemoved(Entity& e, int index, IComponent* component) override {
            context.HandleChange(e, index, component);
        }
        void OnComponentReplaced(Entity& e, int index, IComponent* previous,
                                 IComponent* current) override {
            context.HandleReplace(e, index, previous, current);
        }
        void OnEntityDestroyed(Entity& e) override { context.HandleDestroyed(e); }
        void OnEntityReleased(Entity& e) override {
            context.QueueForReuse(static_cast<TEntity&>(e));
        }
        Context& context;
    };

    // After a component was added or removed: membership is re-tested either way.
    void HandleChange(Entity& entity, int index, IComponent* component) {
        auto& typed = static_cast<TEntity&>(entity);
        const auto& watching = groupsForIndex[static_cast<std::size_t>(index)];
        for (std::size_t i = 0; i < watching.size(); ++i) {
            watching[i]->HandleEntity(typed, index, component);
        }
    }

    void HandleReplace(Entity& entity, int index, IComponent* previous, IComponent* current) {
        auto& typed = static_cast<TEntity&>(entity);
        const auto& watching = groupsForIndex[static_cast<std::size_t>(index)];
        for (std::size_t i = 0; i < watching.size(); ++i) {
            watching[i]->UpdateEntity(typed, index, previous, current);
        }
    }

    // Room for one more element, so that a push after an object was made cannot throw.
    template <class TVector>
    static void MakeRoomForOne(TVector& list) {
        if (list.size() == list.capacity()) {
            list.reserve(list.capacity() * 2 + 16);
        }
    }

    // A new entity object: placed in the context's own chunks, or made by the factory.
    TEntity* MakeEntityObject() {
        const auto slot = static_cast<std::uint32_t>(EntityObjectCount());
        std::uint16_t room = detail::ContextCore::FIRST_ROW;
        detail::ContextCore::Place* row = core.AllocateRow(room);
        struct GiveBack { // the row returns when no entity object takes it
            detail::ContextCore& core;
            detail::ContextCore::Place* row;
            std::uint16_t room;
            ~GiveBack() { core.ReleaseRow(row, room); }
        } unused{core, row, room};
        TEntity* entity = nullptr;
        if (entityFactory) {
            std::unique_ptr<TEntity> made = entityFactory();
            if (!made || made->core != nullptr) {
                throw EcsException(EcsErrorKind::ForeignEntity,
                                   "The entity factory of context '" + core.Info().name +
                                       "' gave no fresh entity.",
                                   "The factory must make a new entity object on every call.");
            }
            MakeRoomForOne(heapEntities);
            entity = made.get();
            heapEntities.push_back(std::move(made));
        } else if constexpr (std::is_default_constructible_v<TEntity>) {
            if (!entityArena.IsConfigured()) {
                entityArena.Configure(sizeof(TEntity), alignof(TEntity));
            }
            void* memory = entityArena.Allocate();
            try {
                entity = ::new (memory) TEntity();
            } catch (...) {
                entityArena.UndoAllocate();
                throw;
            }
        }
        entity->Attach(&core, slot, row, room);
        unused.row = nullptr;
        return entity;
    }

    static TEntity* PlacedEntity(void* memory) noexcept {
        return std::launder(static_cast<TEntity*>(memory));
    }

    // Every entity object made so far, in the order made (by context slot).
    template <class TVisit>
    void ForEachEntityObject(TVisit&& visit) const {
        if (entityFactory) {
            for (const std::unique_ptr<TEntity>& entity : heapEntities) {
                visit(entity.get());
            }
        } else {
            entityArena.ForEachSlot([&visit](void* memory) { visit(PlacedEntity(memory)); });
        }
    }

    void HandleDestroyed(Entity& entity) {
        auto& typed = static_cast<TEntity&>(entity);
        entities.Remove(&typed);
        if (typed.RetainCount() == 0) {
            QueueForReuse(typed);
        }
    }

    void QueueForReuse(TEntity& entity) {
        if (!entity.queuedForReuse) {
            entity.queuedForReuse = true;
            reusable.push_back(&entity);
        }
    }

    Core core;
    EntityFactory entityFactory;
    int firstCreationIndex;
    int nextCreationIndex;
    detail::ChunkedArena entityArena;                   // the entity objects without a factory
    std::vector<std::unique_ptr<TEntity>> heapEntities; // entity objects made by the factory
    EntityList<TEntity> entities;                       // live entities in creation order
    std::vector<TEntity*> reusable;
    std::vector<TEntity*> destroyBuffer;
    std::vector<std::vector<Group<TEntity>*>> groupsForIndex;
    std::unordered_map<Matcher, std::unique_ptr<Group<TEntity>>, MatcherHash> groups;
    std::unordered_map<std::string, std::unique_ptr<IEntityIndex>, NameHash, std::equal_to<>>
        indices;
};

} // namespace Engine::Ecs
