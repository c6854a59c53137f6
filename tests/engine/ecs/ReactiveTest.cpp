/*
 * Follows a component change from the group event to the system that reacts to it. A collector
 * records the entities of the events it listens to and retains each one once; a reactive system
 * takes that record when it executes, filters it and passes the rest to React. Retain counts are
 * read throughout, because an entity that is still retained cannot be reused by its context, and a
 * count left too high would keep it out of use. The tests also cover exceptions, two contexts
 * feeding one system, and a collector that outlives its context.
 */
#include "tests/engine/ecs/TestContext.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace EcsTest {
namespace {

using Ecs::GroupEvent;
using Ecs::Matcher;

// Reacts to Health being added or replaced; records what it saw.
class HealthSystem : public Ecs::ReactiveSystem<TestEntity> {
public:
    explicit HealthSystem(TestContext& context)
        : ReactiveSystem(context, {Matcher::AllOf({Index::Health}).Added()}) {}

    std::vector<std::vector<int>> batches; // creation indices per React call
    // The size of the collector's record as seen from inside React; 0 means it was emptied
    // beforehand.
    std::vector<std::size_t> recordDuringReact;
    std::vector<int> retainsDuringReact;
    // An optional hook that runs after the observations above are stored, so a test can change
    // entities or throw without disturbing what was recorded for that call.
    std::function<void(std::vector<TestEntity*>&)> duringReact;

protected:
    bool Filter(TestEntity& e) override { return e.hasHealth(); }
    void React(std::vector<TestEntity*>& entities) override {
        batches.push_back(CreationIndices(entities));
        recordDuringReact.push_back(collector().Count());
        for (TestEntity* e : entities) {
            retainsDuringReact.push_back(e->RetainCount());
        }
        if (duringReact) {
            duringReact(entities);
        }
    }
};

TEST(EcsCollector, RecordsEachEntityOnceInOrderFromItsCreationOn) {
    TestContext context;
    TestEntity* before = context.CreateEntity();
    before->AddHealth(1);
    // The three collectors share one matcher and differ only in the event they listen to. All are
    // created after `before` got its Health.
    auto added = context.CreateCollector(Matcher::AllOf({Index::Health}), GroupEvent::Added);
    auto removed = context.CreateCollector(Matcher::AllOf({Index::Health}), GroupEvent::Removed);
    auto both =
        context.CreateCollector(Matcher::AllOf({Index::Health}), GroupEvent::AddedOrRemoved);
    EXPECT_EQ(added->Count(), 0U); // what happened before is not recorded

    TestEntity* a = context.CreateEntity();
    TestEntity* b = context.CreateEntity();
    b->AddHealth(1);
    a->AddHealth(1);
    b->ReplaceHealth(2); // a replace counts as an add
    a->ReplaceHealth(2);
    // First recorded here, as its Health was added before the collectors existed; hence it comes
    // last in the expected order.
    before->ReplaceHealth(2);
    b->RemoveHealth();

    // Creation indices are 0 for `before`, 1 for a and 2 for b. b got Health first, so the order
    // is 2, 1, 0. Later changes do not move an entity, and b stays recorded although it no longer
    // has Health.
    EXPECT_EQ(CreationIndices(added->GetCollectedEntities()), (std::vector<int>{2, 1, 0}));
    EXPECT_EQ(CreationIndices(removed->GetCollectedEntities()),
              (std::vector<int>{2})); // no removed on replace
    EXPECT_EQ(CreationIndices(both->GetCollectedEntities()), (std::vector<int>{2, 1, 0}));
    EXPECT_EQ(b->RetainCount(), 3); // each collector holds it once

    added->Deactivate(); // stops and forgets
    a->ReplaceHealth(3);
    EXPECT_EQ(added->Count(), 0U);
    added->Activate();
    // Only changes made after activation count; the replace made while inactive is not caught up
    // on.
    a->ReplaceHealth(4);
    EXPECT_EQ(added->Count(), 1U);
}

TEST(EcsReactiveSystem, FiltersWhenItRunsAndEmptiesTheRecordBeforeReacting) {
    TestContext context;
    HealthSystem system(context);
    TestEntity* a = context.CreateEntity();
    TestEntity* b = context.CreateEntity();
    a->AddHealth(1);
    b->AddHealth(1);
    // b stays in the record, since the collector listens for adds only. Whether it still has
    // Health is asked when the system runs.
    b->RemoveHealth(); // fails the filter when the system runs

    system.duringReact = [](std::vector<TestEntity*>& entities) {
        entities[0]->ReplaceHealth(9);
    }; // recorded for the next run
    system.Execute();
    // Without this reset the second run would record the entity again, and the third would not
    // find an empty record.
    system.duringReact = nullptr;

    EXPECT_EQ(system.batches, (std::vector<std::vector<int>>{{0}}));
    // The record was already empty when React began, which is why the replace made inside it is
    // kept for the next run instead of being wiped.
    EXPECT_EQ(system.recordDuringReact, (std::vector<std::size_t>{0}));
    EXPECT_EQ(system.retainsDuringReact,
              (std::vector<int>{1})); // held by the system during the call
    EXPECT_EQ(a->RetainCount(), 1);   // afterwards: by the collector only (the new record)
    EXPECT_EQ(b->RetainCount(), 0);

    system.Execute();
    // This run handled the change made inside the first React.
    EXPECT_EQ(system.batches.size(), 2U);
    system.Execute(); // nothing recorded: React is not called
    EXPECT_EQ(system.batches.size(), 2U);
}

TEST(EcsReactiveSystem, ReleasesTheEntitiesWhenReactThrows) {
    TestContext context;
    HealthSystem system(context);
    TestEntity* a = context.CreateEntity();
    a->AddHealth(1);
    system.duringReact = [](std::vector<TestEntity*>&) {
        throw std::runtime_error("subscriber failed");
    };

    EXPECT_THROW(system.Execute(), std::runtime_error);
    EXPECT_EQ(a->RetainCount(), 0);
    EXPECT_EQ(system.collector().Count(), 0U); // the change is dropped for good
    system.duringReact = nullptr;
    system.Execute();
    // The batch was stored before the hook threw, so the count is 1 from the failed run; the last
    // Execute found nothing to hand over.
    EXPECT_EQ(system.batches.size(), 1U);
}

TEST(EcsReactiveSystem, ReleasesTheRecordWhenFilterThrows) {
    TestContext context;
    class PickySystem : public Ecs::ReactiveSystem<TestEntity> {
    public:
        explicit PickySystem(TestContext& c)
            : ReactiveSystem(c, {Matcher::AllOf({Index::Health}).Added()}) {}
        bool reacted = false;

    protected:
        bool Filter(TestEntity& e) override {
            if (e.health().value == 2) {
                throw std::runtime_error("bad entity");
            }
            return true;
        }
        void React(std::vector<TestEntity*>&) override { reacted = true; }
    } system(context);
    std::vector<TestEntity*> made;
    // The filter accepts 1, throws on 2 and does not get to 3, so the test covers an entity
    // already accepted, the one being examined and one still waiting.
    for (int value : {1, 2, 3}) {
        made.push_back(context.CreateEntity());
        made.back()->AddHealth(value);
    }

    EXPECT_THROW(system.Execute(), std::runtime_error);
    EXPECT_FALSE(system.reacted);
    EXPECT_EQ(system.collector().Count(), 0U);
    // All three must be released, whichever stage they had reached.
    for (TestEntity* e : made) {
        EXPECT_EQ(e->RetainCount(), 0);
    }
}

TEST(EcsReactiveSystem, EntityHeldByACollectorIsNotRecycled) {
    TestContext context;
    // Has no filter of its own, so the entity reaches React although its Health is gone and it is
    // disabled.
    class RemovedSystem : public Ecs::ReactiveSystem<TestEntity> {
    public:
        explicit RemovedSystem(TestContext& c)
            : ReactiveSystem(c, {Matcher::AllOf({Index::Health}).Removed()}) {}
        std::vector<TestEntity*> seen;
        std::vector<bool> enabled;

    protected:
        void React(std::vector<TestEntity*>& entities) override {
            for (TestEntity* e : entities) {
                seen.push_back(e);
                enabled.push_back(e->IsEnabled());
            }
        }
    } system(context);

    TestEntity* doomed = context.CreateEntity();
    doomed->AddHealth(1);
    // Destroying the entity takes its Health away, which raises the removed event and makes the
    // collector retain it.
    doomed->Destroy();
    TestEntity* next = context.CreateEntity();
    EXPECT_NE(next, doomed); // still held by the collector

    system.Execute();
    ASSERT_EQ(system.seen, std::vector<TestEntity*>{doomed});
    // The pointer may still be used inside React, but the entity is no longer enabled.
    EXPECT_EQ(system.enabled, std::vector<bool>{false});
    EXPECT_EQ(context.CreateEntity(), doomed); // released: reusable now
}

// A second entity type, so that the two contexts have only the base Entity in common.
class OtherEntity : public Ecs::Entity {};

TEST(EcsMultiReactiveSystem, ReactsToCollectorsOfTwoContextsInOneList) {
    TestContext first("First");
    const std::vector<std::string> otherNames{"Health", "Name", "Position", "Marked"};
    // Creation indices start at 100 here, which tells these entities apart from those of the first
    // context.
    Ecs::Context<OtherEntity> second(Index::Total, 100, Ecs::ContextInfo{"Second", otherNames, {}});

    class BothSystem : public Ecs::MultiReactiveSystem<Ecs::Entity> {
    public:
        BothSystem(TestContext& a, Ecs::Context<OtherEntity>& b)
            : MultiReactiveSystem(MakeCollectors(a, b)) {}
        std::vector<std::string> seen;

    protected:
        // Only what the base Entity offers can be used, because the list mixes entities of both
        // types.
        bool Filter(Ecs::Entity& e) override { return e.HasComponent(Index::Position); }
        void React(std::vector<Ecs::Entity*>& entities) override {
            for (Ecs::Entity* e : entities) {
                // Writes context name, creation index and retain count, such as "Second:100:1".
                seen.push_back(e->contextInfo().name + ":" + std::to_string(e->creationIndex()) +
                               ":" + std::to_string(e->RetainCount()));
            }
        }

    private:
        // Static because it runs while the base class is still to be constructed, before there is
        // an object to call it on. The collectors are added one by one, since a unique_ptr cannot
        // be copied out of an initializer list.
        static std::vector<std::unique_ptr<Ecs::ICollector>>
        MakeCollectors(TestContext& a, Ecs::Context<OtherEntity>& b) {
            std::vector<std::unique_ptr<Ecs::ICollector>> collectors;
            collectors.push_back(a.CreateCollector(Matcher::AllOf({Index::Position})));
            collectors.push_back(b.CreateCollector({Matcher::AllOf({Index::Position}).Added(),
                                                    Matcher::AllOf({Index::Health}).Added()}));
            return collectors;
        }
    } system(first, second);

    first.CreateEntity()->AddPosition(1, 1);
    OtherEntity* other = second.CreateEntity();
    auto* position = other->CreateComponent<PositionComponent>(Index::Position);
    other->AddComponent(Index::Position, position);
    other->AddComponent(Index::Health,
                        std::make_unique<HealthComponent>()); // recorded twice, handed once
    // Recorded through its Health but turned away by the filter, so it must be released without
    // having been handed to React.
    OtherEntity* noPosition = second.CreateEntity();
    noPosition->AddComponent(Index::Health, std::make_unique<HealthComponent>());

    system.Execute();
    // A count of 1 for the second entity shows that two matching triggers still retain it once.
    // The order follows the list of collectors.
    EXPECT_EQ(system.seen, (std::vector<std::string>{"First:0:1", "Second:100:1"}));
    EXPECT_EQ(other->RetainCount(), 0);
    EXPECT_EQ(noPosition->RetainCount(), 0);
}

TEST(EcsCollector, OutlivingItsContextIsSafe) {
    std::unique_ptr<Ecs::Collector<TestEntity>> collector;
    {
        TestContext context;
        collector = context.CreateCollector(Matcher::AllOf({Index::Health}));
        context.CreateEntity()->AddHealth(1);
        EXPECT_EQ(collector->Count(), 1U);
    }
    // The context's end emptied and switched off the collector, so no pointer to a destroyed
    // entity remains in it.
    EXPECT_EQ(collector->Count(), 0U);
    EXPECT_FALSE(collector->IsActive());
    collector.reset(); // releases nothing of the gone context
}

} // namespace
} // namespace EcsTest
