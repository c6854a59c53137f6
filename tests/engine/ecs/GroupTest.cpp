/*
 * Drives entities through a small test context and checks what a group reports: its members, their
 * order, its events and its single entity. Adding, replacing or removing a component is what moves
 * an entity in or out of a group, so the tests change components first and then read the group
 * back. Events are checked through observers: the shared recorder, or one that unregisters itself
 * while it is being called.
 */
#include "tests/engine/ecs/TestContext.h"

#include <gtest/gtest.h>

namespace EcsTest {
namespace {

using Ecs::Matcher;

TEST(EcsGroup, OneGroupPerMatcherFilledWithTheEntitiesThatAlreadyMatch) {
    TestContext context;
    TestEntity* early = context.CreateEntity();
    early->AddHealth(1);
    Ecs::Group<TestEntity>& group = context.GetGroup(Matcher::AllOf({Index::Health}));
    // Names and repeated indices do not make a new matcher, so this lookup must return the same
    // group object.
    EXPECT_EQ(&context.GetGroup(Named(Matcher::AllOf({Index::Health, Index::Health}))), &group);
    // With a single index, any-of selects the same entities as all-of, yet it is another matcher
    // and gets its own group.
    EXPECT_NE(&context.GetGroup(Matcher::AnyOf({Index::Health})), &group);
    EXPECT_EQ(group.GetEntities(), std::vector<TestEntity*>{early});
}

TEST(EcsGroup, KeepsJoinOrderWhenMembersLeave) {
    TestContext context;
    Ecs::Group<TestEntity>& group = context.GetGroup(Matcher::AllOf({Index::Health}));
    std::vector<TestEntity*> made;
    for (int i = 0; i < 40; ++i) {
        made.push_back(context.CreateEntity());
    }
    // Join in an order unlike creation order.
    for (int i = 39; i >= 0; --i) {
        made[static_cast<std::size_t>(i)]->AddHealth(i);
    }
    // The model of the group's order: 39 leaves at once, then 38, 37, 35, 34 and so on stay, down
    // to 2 and 1. That is 26 of the 40, since 14 of the numbers from 0 to 39 divide by 3.
    std::vector<int> expected;
    for (int i = 39; i >= 0; --i) {
        if (i % 3 == 0) {
            made[static_cast<std::size_t>(i)]->RemoveHealth(); // leaves
        } else if (i % 3 == 1) {
            made[static_cast<std::size_t>(i)]->ReplaceHealth(-i); // stays in place
            expected.push_back(i);
        } else {
            expected.push_back(i);
        }
    }
    made[38]->RemoveHealth();
    // The front is 38, because 39 was left out above.
    expected.erase(expected.begin());
    made[38]->AddHealth(0); // rejoins at the end
    expected.push_back(38);

    // made[0] has left the group, so any leftover of the old contents would show in the
    // comparison.
    std::vector<TestEntity*> into{made[0], made[0]}; // emptied before filling
    group.GetEntities(into);
    EXPECT_EQ(CreationIndices(into), expected);
    EXPECT_EQ(group.Count(), expected.size());
    std::vector<int> walked;
    for (TestEntity* e : group.Iterate()) {
        walked.push_back(e->creationIndex());
    }
    EXPECT_EQ(walked, expected);
}

TEST(EcsGroup, ReplaceWhileMatchingRaisesUpdatedOnlyAndRemovedOnlyOnLeaving) {
    TestContext context;
    Ecs::Group<TestEntity>& group =
        context.GetGroup(Matcher::AllOf({Index::Health}).NoneOf({Index::Marked}));
    GroupRecorder recorder(group);
    TestEntity* e = context.CreateEntity();

    e->AddHealth(1);
    e->ReplaceHealth(2);
    e->ReplaceHealth(3);
    e->AddPosition(0, 0); // not in the matcher: nothing
    e->SetMarked(true);   // none-of component: leaves
    e->ReplaceHealth(4);  // not a member: nothing
    e->SetMarked(false);  // joins again
    e->RemoveHealth();

    // The number after # is the component whose change caused the event, which need not be a
    // required one: setting Marked (3) makes the entity leave, and clearing it lets the entity
    // join again.
    EXPECT_EQ(recorder.lines,
              (std::vector<std::string>{"added 0 #0", "updated 0 #0", "updated 0 #0",
                                        "removed 0 #3", "added 0 #3", "removed 0 #0"}));
}

TEST(EcsGroup, SingleEntityIsNoneOneOrAnError) {
    TestContext context;
    // Named so that the error text can say Marked; a bare matcher would print the index 3.
    Ecs::Group<TestEntity>& group = context.GetGroup(Named(Matcher::AllOf({Index::Marked})));
    EXPECT_EQ(group.GetSingleEntity(), nullptr);
    TestEntity* a = context.CreateEntity();
    a->SetMarked(true);
    EXPECT_EQ(group.GetSingleEntity(), a);
    context.CreateEntity()->SetMarked(true);
    try {
        (void)group.GetSingleEntity();
        ADD_FAILURE() << "expected an error";
    } catch (const Ecs::EcsException& error) {
        EXPECT_EQ(error.Kind(), Ecs::EcsErrorKind::SeveralEntitiesInGroup);
        EXPECT_NE(error.Message().find("AllOf(Marked)"), std::string::npos);
    }
}

TEST(EcsGroup, WalkSurvivesMembersLeavingAndJoining) {
    TestContext context;
    Ecs::Group<TestEntity>& group = context.GetGroup(Matcher::AllOf({Index::Health}));
    for (int i = 0; i < 100; ++i) {
        context.CreateEntity()->AddHealth(i);
    }
    int visited = 0;
    for (TestEntity* e : group.Iterate()) {
        ++visited;
        e->Destroy();                            // leaves during the walk
        // Each visit adds a new member, so a walk that took in late joiners would not end.
        context.CreateEntity()->AddHealth(1000); // joins during the walk: not visited
    }
    EXPECT_EQ(visited, 100);
    EXPECT_EQ(group.Count(), 100U);
    for (TestEntity* e : group.Iterate()) {
        EXPECT_EQ(e->health().value, 1000);
    }
}

TEST(EcsGroup, ObserverRemovedDuringDispatchIsNotCalledAgain) {
    TestContext context;
    Ecs::Group<TestEntity>& group = context.GetGroup(Matcher::AllOf({Index::Health}));
    struct Remover : Ecs::IGroupObserver<TestEntity> {
        void OnEntityAdded(Ecs::Group<TestEntity>& g, TestEntity&, int, Ecs::IComponent*) override {
            ++calls;
            // Takes out an observer still waiting for its turn in the same event, and then the one
            // being called.
            g.RemoveObserver(other);
            g.RemoveObserver(this);
        }
        void OnEntityRemoved(Ecs::Group<TestEntity>&, TestEntity&, int, Ecs::IComponent*) override {
        }
        void OnEntityUpdated(Ecs::Group<TestEntity>&, TestEntity&, int, Ecs::IComponent*,
                             Ecs::IComponent*) override {}
        void OnGroupDetached(Ecs::Group<TestEntity>&) override {}
        Ecs::IGroupObserver<TestEntity>* other = nullptr;
        int calls = 0;
    } first, second;
    first.other = &second;
    group.AddObserver(&first);
    group.AddObserver(&second);

    context.CreateEntity()->AddHealth(1);
    // The second entity shows that both removals last beyond the event in which they were made.
    context.CreateEntity()->AddHealth(2);
    EXPECT_EQ(first.calls, 1);
    EXPECT_EQ(second.calls, 0);
}

} // namespace
} // namespace EcsTest
