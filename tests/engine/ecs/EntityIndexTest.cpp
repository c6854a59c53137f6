#include "tests/engine/ecs/TestContext.h"

#include <gtest/gtest.h>

#include <sstream>

namespace EcsTest {
namespace {

using Ecs::Matcher;
using NameIndex = Ecs::PrimaryEntityIndex<TestEntity, std::string>;
using HealthIndex = Ecs::EntityIndex<TestEntity, int>;

std::string NameOf(TestEntity&, Ecs::IComponent* component) {
    return static_cast<NameComponent*>(component)->value;
}

int HealthOf(TestEntity&, Ecs::IComponent* component) {
    return static_cast<HealthComponent*>(component)->value;
}

struct IndexedContext : ::testing::Test {
    IndexedContext() {
        context.AddEntityIndex(std::make_unique<NameIndex>(
            "Name", context.GetGroup(Matcher::AllOf({Index::Name})), NameOf));
        context.AddEntityIndex(std::make_unique<HealthIndex>(
            "Health", context.GetGroup(Matcher::AllOf({Index::Health})), HealthOf));
    }
    NameIndex& names() { return context.GetEntityIndex<NameIndex>("Name"); }
    HealthIndex& healths() { return context.GetEntityIndex<HealthIndex>("Health"); }
    TestContext context;
};

TEST_F(IndexedContext, PrimaryIndexFindsOneEntityPerKeyAndReKeysOnReplace) {
    TestEntity* gold = context.CreateEntity();
    gold->AddName("gold");
    EXPECT_EQ(names().GetEntity("gold"), gold);
    EXPECT_EQ(names().GetEntity("gems"), nullptr);

    gold->ReplaceName("gems");
    EXPECT_EQ(names().GetEntity("gold"), nullptr);
    EXPECT_EQ(names().GetEntity("gems"), gold);

    gold->Destroy();
    EXPECT_EQ(names().GetEntity("gems"), nullptr);
    EXPECT_EQ(names().Count(), 0U);
}

TEST_F(IndexedContext, PrimaryIndexRefusesASecondEntityUnderAKey) {
    context.CreateEntity()->AddName("gold");
    TestEntity* other = context.CreateEntity();
    other->AddName("gems");
    for (auto change : {+[](TestEntity* e) { e->ReplaceName("gold"); },
                        +[](TestEntity* e) {
                            e->RemoveName();
                            e->AddName("gold");
                        }}) {
        try {
            change(other);
            ADD_FAILURE() << "expected an error";
        } catch (const Ecs::EcsException& error) {
            EXPECT_EQ(error.Kind(), Ecs::EcsErrorKind::IndexKeyTaken);
            EXPECT_NE(error.Message().find("'gold'"), std::string::npos);
        }
    }
    EXPECT_EQ(names().GetEntity("gold")->creationIndex(), 0);
}

TEST_F(IndexedContext, ManyPerKeyIndexKeepsTheSameLiveSetUnderAMissedKey) {
    const Ecs::EntitySet<TestEntity>& fives = healths().GetEntities(5);
    EXPECT_TRUE(fives.IsEmpty());
    EXPECT_EQ(healths().KeyCount(), 1U); // the miss keeps an empty set under the key

    TestEntity* a = context.CreateEntity();
    TestEntity* b = context.CreateEntity();
    b->AddHealth(5);
    a->AddHealth(5);
    EXPECT_EQ(&healths().GetEntities(5), &fives);
    EXPECT_EQ(fives.ToVector(), (std::vector<TestEntity*>{b, a}));

    b->ReplaceHealth(6); // re-keyed with the component it is handed
    EXPECT_EQ(fives.ToVector(), std::vector<TestEntity*>{a});
    EXPECT_EQ(healths().GetEntities(6).ToVector(), std::vector<TestEntity*>{b});
    a->Destroy();
    EXPECT_TRUE(fives.IsEmpty());
}

TEST_F(IndexedContext, KeyFunctionsGetTheComponentTheEventHandsOver) {
    std::vector<int> seen;
    context.AddEntityIndex(
        std::make_unique<HealthIndex>("Seen", context.GetGroup(Matcher::AllOf({Index::Health})),
                                      [&seen](TestEntity&, Ecs::IComponent* c) {
                                          seen.push_back(static_cast<HealthComponent*>(c)->value);
                                          return static_cast<HealthComponent*>(c)->value;
                                      }));
    TestEntity* e = context.CreateEntity();
    e->AddHealth(1);
    e->ReplaceHealth(2); // the previous (still intact) to unfile, then the new one
    e->RemoveHealth();   // the removed one
    EXPECT_EQ(seen, (std::vector<int>{1, 1, 2, 2}));
}

TEST(EcsEntityIndex, OneEntityUnderSeveralKeys) {
    TestContext context;
    // "a,b" files the entity under "a" and "b".
    auto split = [](TestEntity&, Ecs::IComponent* c, std::vector<std::string>& keys) {
        std::stringstream text(static_cast<NameComponent*>(c)->value);
        for (std::string key; std::getline(text, key, ',');) {
            keys.push_back(key);
        }
    };
    Ecs::Group<TestEntity>& named = context.GetGroup(Matcher::AllOf({Index::Name}));
    Ecs::EntityIndex<TestEntity, std::string> tags("Tags", named, split);
    NameIndex cells("Cells", named, split);

    TestEntity* e = context.CreateEntity();
    e->AddName("a,b");
    EXPECT_TRUE(tags.GetEntities("a").Contains(e));
    EXPECT_TRUE(tags.GetEntities("b").Contains(e));
    EXPECT_EQ(cells.GetEntity("b"), e);
    e->ReplaceName("b,c");
    EXPECT_FALSE(tags.GetEntities("a").Contains(e));
    EXPECT_TRUE(tags.GetEntities("c").Contains(e));
    EXPECT_EQ(cells.GetEntity("a"), nullptr);
    EXPECT_EQ(cells.GetEntity("c"), e);
    EXPECT_THROW(context.CreateEntity()->AddName("x,c"), Ecs::EcsException);
}

TEST(EcsEntityIndex, IndexMadeLaterFilesTheGroupsMembers) {
    TestContext context;
    TestEntity* e = context.CreateEntity();
    e->AddName("early");
    NameIndex index("Name", context.GetGroup(Matcher::AllOf({Index::Name})), NameOf);
    EXPECT_EQ(index.GetEntity("early"), e);
    index.Deactivate();
    EXPECT_EQ(index.GetEntity("early"), nullptr);
    index.Activate();
    EXPECT_EQ(index.GetEntity("early"), e);
}

TEST_F(IndexedContext, IndicesAreRegisteredAndFetchedByName) {
    EXPECT_EQ(ErrorKindOf([&] {
                  context.AddEntityIndex(std::make_unique<NameIndex>(
                      "Name", context.GetGroup(Matcher::AllOf({Index::Name})), NameOf));
              }),
              Ecs::EcsErrorKind::IndexNameTaken);
    EXPECT_EQ(ErrorKindOf([&] { (void)context.GetEntityIndex("Nothing"); }),
              Ecs::EcsErrorKind::IndexNotFound);
    EXPECT_EQ(ErrorKindOf([&] { (void)context.GetEntityIndex<HealthIndex>("Name"); }),
              Ecs::EcsErrorKind::IndexWrongType);
    EXPECT_TRUE(context.HasEntityIndex(std::string_view("Health")));
    EXPECT_EQ(context.GetEntityIndex("Name").name(), "Name");
}

} // namespace
} // namespace EcsTest
