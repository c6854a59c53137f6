/*
 * Supplies the entity, context, recorder and helper functions the entity tests share. The entity's
 * typed methods get a component for an index, fill in its values and only then attach it, so that
 * groups and their observers see finished data. The context ties the indices to component names
 * and types. The recorder turns the resulting group events into text, and the helpers reduce
 * errors and entity lists to values that are easy to compare.
 */
#pragma once
// A small hand-written context of four component kinds, typed the way generated contexts are:
// Health (data), Name (data, the key of the indices), Position (data) and Marked (a flag).

#include "engine/ecs/Ecs.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace EcsTest {

namespace Ecs = Engine::Ecs;

struct HealthComponent : Ecs::IComponent {
    int value = 0;
};
struct NameComponent : Ecs::IComponent {
    std::string value;
    // The argument is ignored, as the text is fixed to the short form "Name=" and the value.
    std::string ToString(std::string_view) const override { return "Name=" + value; }
};
struct PositionComponent : Ecs::IComponent {
    int x = 0;
    int y = 0;
};
struct MarkedComponent : Ecs::IComponent {};

namespace Index {
// Each index is also the position of the component in ComponentNames() and ComponentTypes(), so
// the three must be changed together.
constexpr int Health = 0;
constexpr int Name = 1;
constexpr int Position = 2;
constexpr int Marked = 3;
// Must stay one above the highest index, because the context is built with it as its number of
// components.
constexpr int Total = 4;
} // namespace Index

inline const std::vector<std::string>& ComponentNames() {
    // Built on the first call and kept until the program ends, so the returned reference can be
    // held freely.
    static const std::vector<std::string> names{"Health", "Name", "Position", "Marked"};
    return names;
}

inline const std::vector<Ecs::ComponentType>& ComponentTypes() {
    static const std::vector<Ecs::ComponentType> types{
        Ecs::ComponentType::Of<HealthComponent>("HealthComponent"),
        Ecs::ComponentType::Of<NameComponent>("NameComponent"),
        Ecs::ComponentType::Of<PositionComponent>("PositionComponent"),
        Ecs::ComponentType::Of<MarkedComponent>("MarkedComponent")};
    return types;
}

inline Ecs::ContextInfo MakeInfo(std::string name) {
    return Ecs::ContextInfo{std::move(name), ComponentNames(), ComponentTypes()};
}

// Works on its own copy, so the caller's matcher stays without names. Needed where a test compares
// printed text.
inline Ecs::Matcher Named(Ecs::Matcher matcher) {
    matcher.SetComponentNames(ComponentNames());
    return matcher;
}

class TestEntity : public Ecs::Entity {
public:
    HealthComponent& health() const { return GetComponent<HealthComponent>(Index::Health); }
    bool hasHealth() const { return HasComponent(Index::Health); }
    void AddHealth(int newValue) {
        auto* c = CreateComponent<HealthComponent>(Index::Health);
        // Set before the component is attached; an observer called from AddComponent would
        // otherwise read the default 0.
        c->value = newValue;
        AddComponent(Index::Health, c);
    }
    // Fills a separate component instead of changing the current one in place, so the change goes
    // through ReplaceComponent and groups get to hear of it.
    void ReplaceHealth(int newValue) {
        auto* c = CreateComponent<HealthComponent>(Index::Health);
        c->value = newValue;
        ReplaceComponent(Index::Health, c);
    }
    void RemoveHealth() { RemoveComponent(Index::Health); }

    NameComponent& name() const { return GetComponent<NameComponent>(Index::Name); }
    bool hasName() const { return HasComponent(Index::Name); }
    void AddName(std::string newValue) {
        auto* c = CreateComponent<NameComponent>(Index::Name);
        c->value = std::move(newValue);
        AddComponent(Index::Name, c);
    }
    void ReplaceName(std::string newValue) {
        auto* c = CreateComponent<NameComponent>(Index::Name);
        c->value = std::move(newValue);
        ReplaceComponent(Index::Name, c);
    }
    void RemoveName() { RemoveComponent(Index::Name); }

    PositionComponent& position() const { return GetComponent<PositionComponent>(Index::Position); }
    bool hasPosition() const { return HasComponent(Index::Position); }
    void AddPosition(int newX, int newY) {
        auto* c = CreateComponent<PositionComponent>(Index::Position);
        c->x = newX;
        c->y = newY;
        AddComponent(Index::Position, c);
    }
    void ReplacePosition(int newX, int newY) {
        auto* c = CreateComponent<PositionComponent>(Index::Position);
        c->x = newX;
        c->y = newY;
        ReplaceComponent(Index::Position, c);
    }
    void RemovePosition() { RemoveComponent(Index::Position); }

    bool isMarked() const { return HasComponent(Index::Marked); }
    void SetMarked(bool value) {
        // Setting the current value again does nothing, so it raises no event and does not add the
        // flag twice.
        if (value == isMarked()) {
            return;
        }
        if (!value) {
            RemoveComponent(Index::Marked);
            return;
        }
        // A component from the pool is preferred; when there is none, the shared instance below is
        // attached.
        Ecs::IComponent* spare = GetComponentPool(Index::Marked).Pop();
        AddComponent(Index::Marked, spare != nullptr ? spare : &markedComponent);
    }
    // One object can stand for the flag on many entities because it carries no data. It has static
    // storage, so nobody may delete it.
    static inline MarkedComponent markedComponent;
};

// Like the generated contexts, it places its entity objects in its own memory; `onHeap` makes it
// use an entity factory instead.
class TestContext : public Ecs::Context<TestEntity> {
public:
    // Creation indices start at 0, which is why tests can expect the first entity to be number 0.
    // An empty factory selects the context's own storage.
    explicit TestContext(std::string name = "Test", bool onHeap = false)
        : Context(Index::Total, 0, MakeInfo(std::move(name)),
                  onHeap ? EntityFactory([] { return std::make_unique<TestEntity>(); })
                         : EntityFactory()) {}
};

// Records a group's events as text lines, with the component values they carry at call time.
class GroupRecorder : public Ecs::IGroupObserver<TestEntity> {
public:
    // Registers its own address, so the recorder must stay where it is while it observes.
    explicit GroupRecorder(Ecs::Group<TestEntity>& group) : group_(&group) {
        group.AddObserver(this);
    }
    ~GroupRecorder() override {
        // The pointer is null once the group has detached, and then there is nothing to unregister
        // from. This lets a recorder outlive its group.
        if (group_ != nullptr) {
            group_->RemoveObserver(this);
        }
    }

    void OnEntityAdded(Ecs::Group<TestEntity>&, TestEntity& e, int index,
                       Ecs::IComponent*) override {
        // Gives lines such as "added 0 #3": creation index 0, changed component 3.
        lines.push_back("added " + std::to_string(e.creationIndex()) + " #" +
                        std::to_string(index));
    }
    void OnEntityRemoved(Ecs::Group<TestEntity>&, TestEntity& e, int index,
                         Ecs::IComponent*) override {
        lines.push_back("removed " + std::to_string(e.creationIndex()) + " #" +
                        std::to_string(index));
    }
    void OnEntityUpdated(Ecs::Group<TestEntity>&, TestEntity& e, int index, Ecs::IComponent*,
                         Ecs::IComponent*) override {
        lines.push_back("updated " + std::to_string(e.creationIndex()) + " #" +
                        std::to_string(index));
    }
    void OnGroupDetached(Ecs::Group<TestEntity>&) override { group_ = nullptr; }

    std::vector<std::string> lines;

private:
    Ecs::Group<TestEntity>* group_;
};

// The kind of the EcsException the call throws (General, with a test failure, when none is
// thrown); every error must carry a message and a hint.
template <class TCall>
Ecs::EcsErrorKind ErrorKindOf(TCall&& call) {
    // An exception of another type is not caught here and passes on to the test.
    try {
        call();
    } catch (const Ecs::EcsException& error) {
        // These checks do not stop the function, so the kind is still returned when a text is
        // empty.
        EXPECT_FALSE(error.Message().empty());
        EXPECT_FALSE(error.Hint().empty());
        return error.Kind();
    }
    ADD_FAILURE() << "no EcsException was thrown";
    return Ecs::EcsErrorKind::General;
}

// Keeps order and duplicates, so a list compares equal only if the entities come in the expected
// sequence.
inline std::vector<int> CreationIndices(const std::vector<TestEntity*>& entities) {
    std::vector<int> result;
    for (const TestEntity* e : entities) {
        result.push_back(e->creationIndex());
    }
    return result;
}

} // namespace EcsTest
