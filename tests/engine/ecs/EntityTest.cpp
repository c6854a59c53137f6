/*
 * Drives entities and contexts through creation, component changes, destruction and reuse, then
 * compares the outcome with expected values, recorded event lines or error kinds. Destroyed entity
 * objects and removed components go back to their context and are handed out again, so many tests
 * compare addresses to tell a recycled object from a new one. Each test builds its own context,
 * which keeps pools and creation indices from leaking between tests. Observers and owners are
 * plain locals that store what they saw, and the assertions read them after the call returns.
 */
#include "tests/engine/ecs/TestContext.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace EcsTest {
namespace {

using Ecs::EcsErrorKind;
using Ecs::EcsException;

// Records an entity's own events, reading the component values while the call runs.
class EntityRecorder : public Ecs::IEntityObserver {
public:
    void OnComponentAdded(Ecs::Entity&, int index, Ecs::IComponent*) override {
        lines.push_back("added #" + std::to_string(index));
    }
    void OnComponentRemoved(Ecs::Entity& e, int index, Ecs::IComponent*) override {
        // The suffix shows whether the entity was still enabled at the moment of the call. The
        // destroy test expects lines without it, which pins removal events to before the entity is
        // disabled.
        lines.push_back("removed #" + std::to_string(index) + (e.IsEnabled() ? "" : " (disabled)"));
    }
    void OnComponentReplaced(Ecs::Entity&, int index, Ecs::IComponent*, Ecs::IComponent*) override {
        lines.push_back("replaced #" + std::to_string(index));
    }
    void OnEntityDestroyed(Ecs::Entity&) override { lines.push_back("destroyed"); }
    std::vector<std::string> lines;
};

TEST(EcsContext, CreationIndexRisesFromTheStartValueAndRestartsOnReset) {
    Ecs::Context<TestEntity> context(Index::Total, 5, MakeInfo("Test"));
    EXPECT_EQ(context.CreateEntity()->creationIndex(), 5);
    TestEntity* second = context.CreateEntity();
    EXPECT_EQ(second->creationIndex(), 6);
    second->Destroy();
    // The index is a running counter, not a number tied to the object: 6 is not given out again
    // although its entity is gone.
    EXPECT_EQ(context.CreateEntity()->creationIndex(), 7); // a reused object gets a new index too
    // Entities 5 and 7 are still alive here, so the reset has to clear them as well as rewind the
    // counter to the start value of 5, not to 0.
    context.Reset();
    EXPECT_EQ(context.Count(), 0U);
    EXPECT_EQ(context.CreateEntity()->creationIndex(), 5);
    EXPECT_EQ(context.ToString(), "Test");
}

TEST(EcsContext, DescriptionMustDescribeEveryComponentKind) {
    Ecs::ContextInfo tooFewNames = MakeInfo("Test");
    // Shortens only the view by one entry; the names it refers to stay as they are.
    tooFewNames.componentNames = tooFewNames.componentNames.first(Index::Total - 1);
    Ecs::ContextInfo tooFewTypes = MakeInfo("Test");
    tooFewTypes.componentTypes = tooFewTypes.componentTypes.first(Index::Total - 1);
    Ecs::ContextInfo noTypes = MakeInfo("Test");
    // An empty list means no types were given and is accepted, while a list that is merely one
    // short is refused.
    noTypes.componentTypes = {};

    EXPECT_EQ(ErrorKindOf([&] { Ecs::Context<TestEntity> c(Index::Total, 0, tooFewNames); }),
              EcsErrorKind::ContextDescriptionMismatch);
    EXPECT_EQ(ErrorKindOf([&] { Ecs::Context<TestEntity> c(Index::Total, 0, tooFewTypes); }),
              EcsErrorKind::ContextDescriptionMismatch);
    EXPECT_NO_THROW(Ecs::Context<TestEntity>(Index::Total, 0, noTypes)); // types are optional
}

TEST(EcsEntity, ComponentsAndIndicesComeInAscendingIndexOrder) {
    TestContext context;
    TestEntity* e = context.CreateEntity();
    // Added from the highest index down to the lowest, so the ascending results below cannot come
    // from the order of the adds.
    e->SetMarked(true);
    e->AddPosition(1, 2);
    e->AddHealth(10);

    EXPECT_EQ(e->GetComponentIndices(),
              (std::vector<int>{Index::Health, Index::Position, Index::Marked}));
    std::vector<Ecs::IComponent*> components = e->GetComponents();
    ASSERT_EQ(components.size(), 3U);
    EXPECT_EQ(components[0], &e->health());
    EXPECT_EQ(components[1], &e->position());
    EXPECT_TRUE(e->HasComponents({Index::Health, Index::Marked}));
    EXPECT_FALSE(e->HasComponents({Index::Health, Index::Name}));
    EXPECT_TRUE(e->HasAnyComponent({Index::Name, Index::Marked}));
    EXPECT_FALSE(e->HasAnyComponent({Index::Name}));
    e->AddName("gold");
    // Name prints its value after an equals sign while the other kinds print only their names, and
    // it lands between Health and Position although it was added last.
    EXPECT_EQ(e->ToString(), "Entity_0(Health, Name=gold, Position, Marked)");
}

// A context of many kinds, whose entities hold a few at a time: the rows grow as an entity takes
// more, and a removal moves another component into the place it leaves.
TEST(EcsEntity, ManyKindsInAnyOrderKeepEachComponentAtItsIndex) {
    constexpr int KINDS = 60;
    std::vector<std::string> names;
    std::vector<Ecs::ComponentType> types;
    for (int i = 0; i < KINDS; ++i) {
        names.push_back("K" + std::to_string(i));
        // Every kind uses the same record type, so a component can carry its own index in its
        // value and a mix-up between indices shows as a wrong number.
        types.push_back(Ecs::ComponentType::Of<HealthComponent>("HealthComponent"));
    }
    Ecs::Context<TestEntity> context(KINDS, 0, Ecs::ContextInfo{"Wide", names, types});
    TestEntity* e = context.CreateEntity();
    std::map<int, Ecs::IComponent*> expected;
    // Probes all the indices, absent ones included, so a stale entry left behind by a removal is
    // caught too. A failing ASSERT leaves only this lambda; the test itself carries on, and the
    // trace names the step that failed.
    const auto check = [&](const std::string& step) {
        SCOPED_TRACE(step);
        std::vector<int> indices;
        for (int i = 0; i < KINDS; ++i) {
            const auto found = expected.find(i);
            ASSERT_EQ(e->FindComponent(i), found != expected.end() ? found->second : nullptr) << i;
            if (found != expected.end()) {
                indices.push_back(i);
                EXPECT_EQ(e->GetComponent<HealthComponent>(i).value, i);
            }
        }
        EXPECT_EQ(e->GetComponentIndices(), indices);
        EXPECT_EQ(e->ComponentCount(), static_cast<int>(expected.size()));
    };
    const auto add = [&](int i) {
        auto* component = e->CreateComponent<HealthComponent>(i);
        // Set on each add because an instance that comes from the pool still holds the value of
        // its earlier use.
        component->value = i;
        e->AddComponent(i, component);
        expected[i] = component;
    };
    // Every kind, in an order that is neither rising nor falling: the row grows through each length.
    for (int step = 0; step < KINDS; ++step) {
        // 37 and 60 share no factor, so the steps reach each index exactly once: 0, 37, 14, 51,
        // 28, 5 and so on.
        add(step * 37 % KINDS);
    }
    check("all added");
    // Takes out 0, 3, 6 up to 57, twenty in all, and leaves forty whose places may have shifted.
    for (int i = 0; i < KINDS; i += 3) { // the first, some in the middle, and the last-but-one
        e->RemoveComponent(i);
        expected.erase(i);
    }
    check("every third removed");
    // 59 is not a multiple of three, so it is still present and this is a true replacement; 0 and
    // 30 were removed above and are plain adds.
    auto* replacement = e->CreateComponent<HealthComponent>(59);
    replacement->value = 59;
    e->ReplaceComponent(59, replacement);
    // The model has to follow the new instance, since the check compares addresses and not just
    // values.
    expected[59] = replacement;
    add(0);
    add(30);
    check("replaced and added again");
    e->Destroy();
    TestEntity* reused = context.CreateEntity();
    ASSERT_EQ(reused, e); // the destroyed object, with the row it grew
    // With an empty model the check demands null at all sixty indices, so nothing from the
    // object's former life may show through.
    expected.clear();
    check("reused");
    // Highest index first, then a low one, so the row is again filled out of order, this time in
    // an object that has lived before.
    add(KINDS - 1);
    add(1);
    check("reused and filled");
}

TEST(EcsContext, AContextHoldsAtMost255Kinds) {
    // As many names as kinds, so the refusal can only come from the limit on kinds and not from a
    // short description.
    const std::vector<std::string> names(256, "Kind");
    EXPECT_EQ(ErrorKindOf([&] {
                  Ecs::Context<TestEntity> c(256, 0, Ecs::ContextInfo{"Huge", names, {}});
              }),
              EcsErrorKind::ContextDescriptionMismatch);
    const std::vector<std::string> most(255, "Kind");
    Ecs::Context<TestEntity> largest(255, 0, Ecs::ContextInfo{"Largest", most, {}});
    TestEntity* e = largest.CreateEntity();
    // Indices start at zero, so 254 is the last valid one in a context of 255 kinds.
    auto* component = e->CreateComponent<HealthComponent>(254);
    e->AddComponent(254, component);
    EXPECT_EQ(e->FindComponent(254), component);
}

TEST(EcsEntity, MisusesThrowTheirKind) {
    TestContext context;
    TestEntity* e = context.CreateEntity();
    e->AddHealth(1);
    TestEntity* destroyed = context.CreateEntity();
    destroyed->Destroy();

    // The calls run later, in the loop, and share the same two entities. A refused call must
    // therefore leave its entity unchanged, or the cases after it would start from a different
    // state.
    const std::vector<std::pair<std::function<void()>, EcsErrorKind>> cases{
        {[&] { e->AddHealth(2); }, EcsErrorKind::ComponentAlreadyPresent},
        {[&] { e->RemovePosition(); }, EcsErrorKind::ComponentMissing},
        {[&] { (void)e->position(); }, EcsErrorKind::ComponentMissing},
        {[&] { e->AddComponent(Index::Name, static_cast<Ecs::IComponent*>(nullptr)); },
         EcsErrorKind::ComponentMissing},
        {[&] { (void)e->GetComponent(Index::Total); }, EcsErrorKind::ComponentIndexOutOfRange},
        {[&] { e->RemoveComponent(-1); }, EcsErrorKind::ComponentIndexOutOfRange},
        {[&] { destroyed->AddHealth(1); }, EcsErrorKind::EntityNotEnabled},
        {[&] { destroyed->ReplaceHealth(1); }, EcsErrorKind::EntityNotEnabled},
        {[&] { destroyed->Destroy(); }, EcsErrorKind::EntityNotEnabled},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        // Adds the position in the table to a failure message, as the lambdas have no names of
        // their own.
        SCOPED_TRACE(i);
        EXPECT_EQ(ErrorKindOf(cases[i].first), cases[i].second);
    }
    EXPECT_EQ(e->health().value, 1); // a refused add changes nothing
}

TEST(EcsEntity, ReplaceKeepsThePreviousComponentIntactWhileListenersRun) {
    TestContext context;
    Ecs::Group<TestEntity>& group = context.GetGroup(Ecs::Matcher::AllOf({Index::Health}));
    TestEntity* e = context.CreateEntity();
    e->AddHealth(10);
    // Kept for its address, which later shows where the replaced instance went and when it was
    // handed out again.
    HealthComponent* first = &e->health();

    struct Check : Ecs::IGroupObserver<TestEntity> {
        void OnEntityAdded(Ecs::Group<TestEntity>&, TestEntity&, int, Ecs::IComponent*) override {}
        void OnEntityRemoved(Ecs::Group<TestEntity>&, TestEntity&, int, Ecs::IComponent*) override {
        }
        void OnEntityUpdated(Ecs::Group<TestEntity>&, TestEntity& entity, int,
                             Ecs::IComponent* previous, Ecs::IComponent* current) override {
            previousValue = static_cast<HealthComponent*>(previous)->value;
            currentValue = static_cast<HealthComponent*>(current)->value;
            // Counted before the create call below, because that call would itself take an
            // instance out of a pool that had one.
            poolSizeDuringCall = entity.GetComponentPool(Index::Health).Count();
            // A component taken from the pool now must not be the one being replaced.
            spareDuringCall = entity.CreateComponent(Index::Health);
        }
        void OnGroupDetached(Ecs::Group<TestEntity>&) override {}
        // The starting values differ from what the test expects (10, 20 and 0), so the test fails
        // if the update call never comes.
        int previousValue = -1;
        int currentValue = -1;
        std::size_t poolSizeDuringCall = 99;
        Ecs::IComponent* spareDuringCall = nullptr;
    } check;
    group.AddObserver(&check);

    // The new value goes into another instance, the listeners run with both at hand, and only then
    // does the old instance go to the pool. Pooling it earlier would let a listener's create call
    // receive it and overwrite the value still being reported.
    e->ReplaceHealth(20);
    // The observer is a local that goes away before the context does, so it is taken off while the
    // group still exists.
    group.RemoveObserver(&check);

    EXPECT_EQ(check.previousValue, 10);
    EXPECT_EQ(check.currentValue, 20);
    EXPECT_EQ(check.poolSizeDuringCall, 0U);
    EXPECT_NE(check.spareDuringCall, first);
    // Afterwards the previous instance is back in the pool, still with its last values, and the
    // next add takes it.
    ASSERT_EQ(context.GetComponentPool(Index::Health).Count(), 1U);
    // A different entity receives the instance, since the pool belongs to the context and is
    // shared by its entities.
    TestEntity* other = context.CreateEntity();
    auto* reused = other->CreateComponent<HealthComponent>(Index::Health);
    EXPECT_EQ(reused, first);
    // The pool does not clear what it takes back, so whoever creates a component has to set the
    // fields it relies on.
    EXPECT_EQ(reused->value, 10);
}

TEST(EcsEntity, ReplaceAddsWhenAbsentAndRemovesWhenGivenNothing) {
    TestContext context;
    TestEntity* e = context.CreateEntity();
    EntityRecorder recorder;
    e->AddObserver(&recorder);

    // No position is present yet, so this is reported as an add; the same call on the next line
    // finds one and is reported as a replacement.
    e->ReplacePosition(1, 1);
    e->ReplacePosition(2, 2);
    e->ReplaceComponent(Index::Position, static_cast<Ecs::IComponent*>(nullptr));
    e->ReplaceComponent(Index::Position, static_cast<Ecs::IComponent*>(nullptr)); // nothing to do

    EXPECT_EQ(recorder.lines, (std::vector<std::string>{"added #2", "replaced #2", "removed #2"}));
    // The second position could not reuse the first, which was still in place during the
    // replacement. That makes two instances: one came back on the replacement, the other on the
    // removal.
    EXPECT_EQ(context.GetComponentPool(Index::Position).Count(), 2U);
    e->RemoveObserver(&recorder);
}

TEST(EcsEntity, FlagsShareOneInstanceWhenThePoolIsEmpty) {
    TestContext context;
    TestEntity* a = context.CreateEntity();
    TestEntity* b = context.CreateEntity();
    a->SetMarked(true);
    b->SetMarked(true);
    EXPECT_EQ(a->GetComponent(Index::Marked), &TestEntity::markedComponent);
    EXPECT_EQ(b->GetComponent(Index::Marked), &TestEntity::markedComponent);
    // Both entities give back the same shared instance, so the pool ends up with two entries
    // holding one address. Pool entries are therefore not always distinct objects.
    a->SetMarked(false);
    b->SetMarked(false);
    Ecs::ComponentPool& pool = context.GetComponentPool(Index::Marked);
    EXPECT_EQ(pool.Count(), 2U);
    // Each add takes one entry from the pool before falling back on the shared instance, so two
    // adds empty it.
    a->SetMarked(true);
    b->SetMarked(true);
    EXPECT_TRUE(pool.IsEmpty());
}

TEST(EcsEntity, DestroyRemovesEveryComponentInAscendingOrderThenDisables) {
    TestContext context;
    Ecs::Group<TestEntity>& group =
        context.GetGroup(Ecs::Matcher::AnyOf({Index::Health, Index::Marked}));
    TestEntity* e = context.CreateEntity();
    // Added as 3, 2, 0, so the ascending removal order expected below is not simply the order of
    // the adds or its reverse by luck of a single kind.
    e->SetMarked(true);
    e->AddPosition(0, 0);
    e->AddHealth(3);
    EntityRecorder recorder;
    e->AddObserver(&recorder);
    // Attached after the adds, so its lines hold only what the destruction causes.
    GroupRecorder groupRecorder(group);

    e->Destroy();

    EXPECT_EQ(recorder.lines,
              (std::vector<std::string>{"removed #0", "removed #2", "removed #3", "destroyed"}));
    // The group lost the entity when its last matching component went.
    EXPECT_EQ(groupRecorder.lines, (std::vector<std::string>{"removed 0 #3"}));
    EXPECT_FALSE(e->IsEnabled());
    EXPECT_EQ(e->ComponentCount(), 0);
    EXPECT_EQ(context.Count(), 0U);
    EXPECT_FALSE(context.HasEntity(e));
    EXPECT_EQ(context.GetComponentPool(Index::Health).Count(), 1U);
}

TEST(EcsEntity, RetainIsTrackedPerOwner) {
    TestContext context;
    TestEntity* e = context.CreateEntity();
    // Owners are told apart by address alone; the integers only supply distinct addresses and
    // their values play no part.
    int ownerA = 0;
    int ownerB = 0;
    e->Retain(&ownerA);
    e->Retain(&ownerB);
    // Counts just the two owners added here: an entity that is alive in its context but retained
    // by nobody reports 0, as seen further down.
    EXPECT_EQ(e->RetainCount(), 2);
    EXPECT_EQ(ErrorKindOf([&] { e->Retain(&ownerA); }), EcsErrorKind::OwnerAlreadyRetains);
    e->Release(&ownerA);
    EXPECT_EQ(ErrorKindOf([&] { e->Release(&ownerA); }), EcsErrorKind::OwnerDoesNotRetain);
    EXPECT_TRUE(e->IsRetainedBy(&ownerB));
    EXPECT_FALSE(e->IsRetainedBy(&ownerA));
    e->Release(&ownerB);
    EXPECT_EQ(e->RetainCount(), 0);

    // More owners than fit inside the entity, released in a mixed order.
    int owners[7] = {};
    for (int& owner : owners) {
        e->Retain(&owner);
    }
    EXPECT_EQ(ErrorKindOf([&] { e->Retain(&owners[6]); }), EcsErrorKind::OwnerAlreadyRetains);
    // Releases the second, last, first and a middle owner, leaving 2, 3 and 5, so a release must
    // not disturb the owners that stay.
    for (int i : {1, 6, 0, 4}) {
        e->Release(&owners[i]);
    }
    EXPECT_EQ(e->RetainCount(), 3);
    for (int i : {2, 3, 5}) {
        EXPECT_TRUE(e->IsRetainedBy(&owners[i]));
    }
    EXPECT_EQ(ErrorKindOf([&] { e->Release(&owners[4]); }), EcsErrorKind::OwnerDoesNotRetain);
    e->TransferRetain(&owners[5], &ownerA);
    EXPECT_TRUE(e->IsRetainedBy(&ownerA));
    EXPECT_FALSE(e->IsRetainedBy(&owners[5]));
    // Each refused transfer breaks a single rule, so the error kind is unambiguous. Here the giver
    // does hold the entity but the receiver already does too; in the next one the receiver is free
    // but the giver has passed its hold on.
    EXPECT_EQ(ErrorKindOf([&] { e->TransferRetain(&owners[2], &ownerA); }),
              EcsErrorKind::OwnerAlreadyRetains);
    EXPECT_EQ(ErrorKindOf([&] { e->TransferRetain(&owners[5], &ownerB); }),
              EcsErrorKind::OwnerDoesNotRetain);
}

TEST(EcsEntity, DestroyedEntityIsReusedOnlyOnceNobodyHoldsIt) {
    TestContext context;
    TestEntity* held = context.CreateEntity();
    int owner = 0;
    held->Retain(&owner);
    held->Destroy();
    // Destroyed but still held: the context tracks it apart from the live entities and may not
    // hand it out yet.
    EXPECT_EQ(context.RetainedEntityCount(), 1U);

    TestEntity* fresh = context.CreateEntity();
    EXPECT_NE(fresh, held);
    held->Release(&owner);
    EXPECT_EQ(context.RetainedEntityCount(), 0U);
    // The other entity is still alive, so the released object is the only free one and has to come
    // back, enabled and without components.
    EXPECT_EQ(context.CreateEntity(), held);
    EXPECT_TRUE(held->IsEnabled());
    EXPECT_EQ(held->ComponentCount(), 0);
}

// Placed entity objects (the default) and factory-made ones behave alike: each object keeps its
// own component row through many lives, destroyed objects are reused before new ones are made,
// and entities made after a chunk filled up do not disturb the earlier ones.
TEST(EcsContext, PlacedAndFactoryMadeEntitiesKeepTheirOwnComponentsAcrossReuse) {
    for (const bool onHeap : {false, true}) {
        TestContext context("Test", onHeap);
        std::vector<TestEntity*> entities;
        for (int i = 0; i < 300; ++i) {
            TestEntity* e = context.CreateEntity();
            // The values come from the loop counter, so an entity that ends up with another's row
            // shows the wrong number.
            e->AddHealth(i);
            e->AddPosition(i, -i);
            entities.push_back(e);
        }
        for (int i = 0; i < 300; i += 2) {
            entities[static_cast<std::size_t>(i)]->Destroy();
        }
        // Exactly as many as were destroyed, 150, so the object count stays at 300 only if every
        // free object is reused before a new one is made.
        for (int i = 0; i < 150; ++i) {
            context.CreateEntity()->AddName("again " + std::to_string(i));
        }
        EXPECT_EQ(context.EntityObjectCount(), 300U) << onHeap;
        for (int i = 1; i < 300; i += 2) {
            const TestEntity* e = entities[static_cast<std::size_t>(i)];
            ASSERT_EQ(e->health().value, i) << onHeap;
            ASSERT_EQ(e->position().y, -i) << onHeap;
            ASSERT_FALSE(e->hasName()) << onHeap;
        }
        // The order of reuse is left open; it is enough that each destroyed object is alive again
        // and holds a name and nothing from its first life.
        for (int i = 0; i < 300; i += 2) {
            const TestEntity* e = entities[static_cast<std::size_t>(i)];
            ASSERT_TRUE(e->IsEnabled()) << onHeap;
            ASSERT_EQ(e->GetComponentIndices(), std::vector<int>{Index::Name}) << onHeap;
        }
    }
}

// Components made for an index - typed, untyped through the description, or of a larger record
// type than the index was first made with - all stay intact and recycle through the pool.
TEST(EcsContext, ComponentsOfEveryMakingSurviveRecycling) {
    struct WidePosition : PositionComponent {
        long long extra[8] = {};
    };
    TestContext context;
    TestEntity* a = context.CreateEntity();
    TestEntity* b = context.CreateEntity();
    TestEntity* c = context.CreateEntity();
    a->AddPosition(1, 2);
    auto* untyped = static_cast<PositionComponent*>(b->CreateComponent(Index::Position));
    // Checks the real type of what the description produced before the lines below write through
    // the unchecked cast.
    ASSERT_NE(dynamic_cast<PositionComponent*>(static_cast<Ecs::IComponent*>(untyped)), nullptr);
    untyped->x = 3;
    untyped->y = 4;
    b->AddComponent(Index::Position, untyped);
    auto* wide = c->CreateComponent<WidePosition>(Index::Position);
    wide->x = 5;
    // Writes the last element, so an instance given only the room of the smaller record would
    // spill into memory that is not its own.
    wide->extra[7] = 99;
    c->AddComponent(Index::Position, wide);

    EXPECT_EQ(a->position().x + a->position().y, 3);
    EXPECT_EQ(b->position().x + b->position().y, 7);
    EXPECT_EQ(static_cast<WidePosition&>(c->position()).extra[7], 99);

    c->RemovePosition();
    // The instance this entity held until now goes to the pool in exchange, which is why the count
    // below is 1 and not 0.
    a->ReplacePosition(6, 7); // takes the wide instance from the pool, keeps working through it
    EXPECT_EQ(a->position().x, 6);
    EXPECT_EQ(context.GetComponentPool(Index::Position).Count(), 1U);
}

// The context destroys every component instance it made exactly once when it goes, whether the
// instance sits in the index's chunks (here a record whose component part is not at its start)
// or on the heap (a second record type at the same index).
TEST(EcsContext, DestroysEveryComponentItMadeOnce) {
    // Static because the member functions of a local class cannot use the enclosing function's
    // ordinary locals.
    static int alive = 0;
    struct Tracked {
        Tracked() { ++alive; }
        // With copying ruled out, each increment stands for one instance built in its own right.
        Tracked(const Tracked&) = delete;
        Tracked& operator=(const Tracked&) = delete;
        ~Tracked() { --alive; }
        long long padding = 0;
    };
    struct Offset : Tracked, Ecs::IComponent {};
    struct Other : Ecs::IComponent, Tracked {
        long long more[4] = {};
    };
    {
        TestContext context;
        for (int i = 0; i < 100; ++i) {
            TestEntity* e = context.CreateEntity();
            // Ten of the hundred entities get one record type and ninety the other, all at the
            // same index, so both have to be destroyed correctly side by side.
            if (i % 10 == 0) {
                e->AddComponent(Index::Position, e->CreateComponent<Other>(Index::Position));
            } else {
                e->AddComponent(Index::Position, e->CreateComponent<Offset>(Index::Position));
            }
        }
        for (TestEntity* e : context.GetEntities()) {
            if (e->creationIndex() % 3 == 0) {
                e->Destroy(); // its instance waits in the pool
            }
        }
        // Creation indices 0, 3, 6 up to 99 are destroyed, 34 entities, yet no instance is
        // deleted: removal only moves it to the pool.
        EXPECT_EQ(alive, 100);
    }
    // The context is gone with its block, taking 34 pooled and 66 attached instances along. A
    // missed one would leave the count above zero, and one destroyed twice would push it below.
    EXPECT_EQ(alive, 0);
}

TEST(EcsEntityHandle, TellsWhenItsTargetWasDestroyedOrRecycled) {
    TestContext context;
    TestEntity* target = context.CreateEntity();
    Ecs::EntityHandle<TestEntity> handle(target);
    ASSERT_TRUE(handle.IsAlive());
    EXPECT_EQ(handle.Get(), target);
    EXPECT_EQ(handle.CreationIndex(), 0);

    target->Destroy();
    EXPECT_FALSE(handle);
    // The object itself still exists for reuse, but the handle stops giving it out as soon as the
    // entity is destroyed.
    EXPECT_EQ(handle.Get(), nullptr);

    TestEntity* recycled = context.CreateEntity();
    ASSERT_EQ(recycled, target); // the same object now serves as another entity
    // The address matches and the object is enabled again, so neither is enough to judge by; the
    // handle must also notice that this is a later entity.
    EXPECT_FALSE(handle.IsAlive());
    // Stays true after the target is gone, which tells a handle that lost its entity from one that
    // never had any.
    EXPECT_TRUE(handle.WasSet());
    Ecs::EntityHandle<TestEntity> current(recycled);
    EXPECT_TRUE(current.IsAlive());
    // Both were made from the same object, but they stand for different entities and so must not
    // compare equal.
    EXPECT_FALSE(current == handle);
    EXPECT_FALSE(Ecs::EntityHandle<TestEntity>().IsAlive());
}

} // namespace
} // namespace EcsTest
