#include "tests/engine/ecs/TestContext.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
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

TEST(EcsEntityIndex, SetsFollowAModelThroughGrowingAndShrinking) {
    // Entities named "a", "b" or "a,b" (filed under both), joining, leaving and renamed at random
    // while the sets grow past the size at which they start their slot table, shrink below the
    // one at which they drop it, and grow again: each set holds its model's members in filing
    // order.
    TestContext context;
    auto split = [](TestEntity&, Ecs::IComponent* c, std::vector<std::string>& keys) {
        std::stringstream text(static_cast<NameComponent*>(c)->value);
        for (std::string key; std::getline(text, key, ',');) {
            keys.push_back(key);
        }
    };
    Ecs::EntityIndex<TestEntity, std::string> tags(
        "Tags", context.GetGroup(Matcher::AllOf({Index::Name})), split);
    const Ecs::EntitySet<TestEntity>& as = tags.GetEntities("a");
    const Ecs::EntitySet<TestEntity>& bs = tags.GetEntities("b");
    const char* const names[] = {"a", "b", "a,b"};
    std::vector<TestEntity*> live;
    std::vector<TestEntity*> modelA;
    std::vector<TestEntity*> modelB;
    auto drop = [](std::vector<TestEntity*>& model, TestEntity* e) {
        model.erase(std::remove(model.begin(), model.end(), e), model.end());
    };
    auto file = [&](TestEntity* e, const std::string& name) {
        if (name != "b") {
            modelA.push_back(e);
        }
        if (name != "a") {
            modelB.push_back(e);
        }
    };
    std::mt19937 random(11);
    int step = 0;
    for (const std::size_t target : {150U, 3U, 80U, 0U, 40U}) {
        while (live.size() != target && step < 20000) {
            ++step;
            const bool grow = live.size() < target;
            const unsigned roll = random() % 10;
            if (live.empty() || (grow ? roll < 7 : roll < 2)) {
                TestEntity* e = context.CreateEntity();
                const std::string name = names[random() % 3];
                e->AddName(name);
                file(e, name);
                live.push_back(e);
            } else if (roll < 8) {
                const auto at = static_cast<std::ptrdiff_t>(random() % live.size());
                TestEntity* gone = live[static_cast<std::size_t>(at)];
                live.erase(live.begin() + at);
                drop(modelA, gone);
                drop(modelB, gone);
                gone->Destroy();
                ASSERT_FALSE(as.Contains(gone) || bs.Contains(gone));
            } else {
                TestEntity* renamed = live[random() % live.size()];
                const std::string name = names[random() % 3];
                drop(modelA, renamed);
                drop(modelB, renamed);
                renamed->ReplaceName(name);
                file(renamed, name);
            }
            ASSERT_EQ(as.ToVector(), modelA) << "after step " << step;
            ASSERT_EQ(std::vector<TestEntity*>(bs.begin(), bs.end()), modelB)
                << "after step " << step;
            ASSERT_EQ(as.Count(), modelA.size());
            ASSERT_EQ(bs.IsEmpty(), modelB.empty());
            for (TestEntity* e : live) {
                ASSERT_EQ(as.Contains(e), e->name().value != "b");
                ASSERT_EQ(bs.Contains(e), e->name().value != "a");
            }
        }
        ASSERT_EQ(live.size(), target);
    }
    EXPECT_EQ(&tags.GetEntities("a"), &as);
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
