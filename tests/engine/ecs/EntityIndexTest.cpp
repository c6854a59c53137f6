#include "tests/engine/ecs/TestContext.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <sstream>

namespace EcsTest {
namespace {

using Ecs::Matcher;
using NameIndex = Ecs::PrimaryEntityIndex<TestEntity, std::string>;
using NameViewIndex = Ecs::PrimaryEntityIndex<TestEntity, std::string_view>;
using HealthIndex = Ecs::EntityIndex<TestEntity, int>;

std::string NameOf(TestEntity&, Ecs::IComponent* component) {
    return static_cast<NameComponent*>(component)->value;
}

std::string_view NameViewOf(TestEntity&, Ecs::IComponent* component) {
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

// Members whose slots in the context are every n-th (other entities made between them, as a
// context that makes a few entities per unit has them) or bunched after a gap, filed, destroyed,
// refiled and made again at random in sets of thousands: each set keeps its model's members in
// filing order and answers membership for members and for the entities between them.
TEST(EcsEntityIndex, LargeSetsOfSpacedSlotsFollowAModel) {
    for (const int stride : {1, 4, 64}) {
        SCOPED_TRACE("every " + std::to_string(stride) + " slots");
        TestContext context;
        HealthIndex index("Health", context.GetGroup(Matcher::AllOf({Index::Health})), HealthOf);
        const Ecs::EntitySet<TestEntity>& odd = index.GetEntities(1);
        std::vector<TestEntity*> model;
        std::vector<TestEntity*> between;
        auto make = [&] {
            TestEntity* e = context.CreateEntity();
            e->AddHealth(1);
            model.push_back(e);
            for (int other = 1; other < stride; ++other) {
                between.push_back(context.CreateEntity());
                between.back()->AddPosition(other, 0);
            }
        };
        for (int i = 0; i < 3000; ++i) {
            make();
        }
        std::mt19937 random(3);
        for (int step = 0; step < 6000; ++step) {
            const unsigned roll = random() % 4;
            TestEntity* e = model[random() % model.size()];
            if (roll == 0) {
                std::erase(model, e);
                e->Destroy();
            } else if (roll == 1) {
                std::erase(model, e);
                e->ReplaceHealth(2);
                e->ReplaceHealth(1); // filed again, at the end
                model.push_back(e);
            } else {
                make();
            }
            if (step % 500 == 0 || step == 5999) {
                ASSERT_EQ(odd.ToVector(), model) << "after step " << step;
                for (TestEntity* member : model) {
                    ASSERT_TRUE(odd.Contains(member));
                }
                for (TestEntity* other : between) {
                    ASSERT_FALSE(odd.Contains(other));
                }
            }
        }
        ASSERT_EQ(odd.Count(), model.size());
    }
}

// Members leaving a large set in the order they were filed, as when every member moves to another
// key in turn: the set steps over the blanks at its front and drops them as it needs room, with
// members leaving from its middle and the set draining and filling again on the way. Each set
// keeps its model's members in filing order and answers membership throughout.
TEST(EcsEntityIndex, LargeSetsWhoseMembersLeaveInFilingOrderFollowAModel) {
    for (const int stride : {1, 4}) {
        SCOPED_TRACE("every " + std::to_string(stride) + " slots");
        TestContext context;
        HealthIndex index("Health", context.GetGroup(Matcher::AllOf({Index::Health})), HealthOf);
        std::vector<TestEntity*> models[2];
        std::vector<TestEntity*> all;
        for (int i = 0; i < 2000; ++i) {
            TestEntity* e = context.CreateEntity();
            e->AddHealth(0);
            models[0].push_back(e);
            all.push_back(e);
            for (int other = 1; other < stride; ++other) {
                context.CreateEntity()->AddPosition(i, other);
            }
        }
        auto check = [&](int step) {
            for (int key = 0; key < 2; ++key) {
                const Ecs::EntitySet<TestEntity>& set = index.GetEntities(key);
                ASSERT_EQ(set.ToVector(), models[key]) << "key " << key << ", step " << step;
                ASSERT_EQ(set.Count(), models[key].size());
                for (TestEntity* e : all) {
                    ASSERT_EQ(set.Contains(e), e->IsEnabled() && e->health().value == key)
                        << "key " << key << ", step " << step;
                }
            }
        };
        auto move = [&](TestEntity* e, int to) {
            std::erase(models[1 - to], e);
            e->ReplaceHealth(to);
            models[to].push_back(e);
        };
        std::mt19937 random(5);
        for (int step = 0; step < 8; ++step) {
            const int from = step % 2;
            // Every member moves over in filing order, but step 3 leaves a few behind and step
            // 5 also takes members from the middle of the set being emptied.
            const std::vector<TestEntity*> moving = models[from];
            for (std::size_t i = 0; i < moving.size(); ++i) {
                if (step == 3 && i >= moving.size() - 20) {
                    break;
                }
                if (!moving[i]->IsEnabled()) {
                    continue; // destroyed on the way
                }
                move(moving[i], 1 - from);
                if (step == 5 && i % 7 == 0 && models[from].size() > 2) {
                    TestEntity* middle = models[from][random() % models[from].size()];
                    std::erase(models[from], middle);
                    middle->Destroy();
                }
                if (i % 499 == 0) {
                    check(step);
                }
            }
            check(step);
        }
    }
}

// A many-per-key index of text keys given views of its entities' own name texts answers every
// lookup as one that keeps copies, through adds, renames (to the same text by a new component
// too), removals and destroyed entities, with names past the small-string buffer whose text is
// freed or reused once a component goes back to its pool.
TEST(EcsEntityIndex, ATextIndexFiledByViewsAnswersAsOneFiledByCopies) {
    using TextIndex = Ecs::EntityIndex<TestEntity, std::string>;
    TestContext context;
    Ecs::Group<TestEntity>& named = context.GetGroup(Matcher::AllOf({Index::Name}));
    TextIndex copies("Copies", named, NameOf);
    TextIndex views("Views", named, NameViewOf);
    std::vector<std::string> names{"gold", "gems"};
    for (int i = 0; i < 4; ++i) {
        names.push_back("unit_config_with_a_long_name_" + std::to_string(i));
    }
    std::vector<TestEntity*> live;
    std::mt19937 random(9);
    for (int step = 0; step < 3000; ++step) {
        const unsigned roll = random() % 10;
        const std::string& name = names[random() % names.size()];
        if (live.empty() || roll < 3) {
            live.push_back(context.CreateEntity());
            live.back()->AddName(name);
        } else {
            const std::size_t at = random() % live.size();
            TestEntity* e = live[at];
            if (roll < 6) {
                e->hasName() ? e->ReplaceName(roll == 5 ? e->name().value : name)
                             : e->AddName(name);
            } else if (roll < 8) {
                if (e->hasName()) {
                    e->RemoveName();
                }
            } else {
                live.erase(live.begin() + static_cast<std::ptrdiff_t>(at));
                e->Destroy();
            }
        }
        for (const std::string& key : names) {
            ASSERT_EQ(views.GetEntities(key).ToVector(), copies.GetEntities(key).ToVector())
                << "step " << step << ", key " << key;
        }
    }
    EXPECT_EQ(views.KeyCount(), names.size());
}

// The size hint of a load reaches the indices whose groups the entities to be made would join,
// and no others; lookups answer as without it.
TEST(EcsEntityIndex, AReservedLoadReachesTheIndicesItsEntitiesJoin) {
    struct CountingIndex : Ecs::PrimaryEntityIndex<TestEntity, int> {
        using PrimaryEntityIndex::PrimaryEntityIndex;
        void ReserveKeys(std::size_t more) override {
            reserved += more;
            PrimaryEntityIndex::ReserveKeys(more);
        }
        std::size_t reserved = 0;
    };
    TestContext context;
    auto healths = std::make_unique<CountingIndex>(
        "Health", context.GetGroup(Matcher::AllOf({Index::Health})), HealthOf);
    auto both = std::make_unique<CountingIndex>(
        "Both", context.GetGroup(Matcher::AllOf({Index::Health, Index::Position})), HealthOf);
    CountingIndex& health = *healths;
    CountingIndex& healthAndPosition = *both;
    context.AddEntityIndex(std::move(healths));
    context.AddEntityIndex(std::move(both));

    const int kinds[] = {Index::Name, Index::Health};
    context.ReserveEntities(500, kinds);
    EXPECT_EQ(health.reserved, 500U);
    EXPECT_EQ(healthAndPosition.reserved, 0U); // the entities hold no position
    for (int i = 0; i < 500; ++i) {
        TestEntity* e = context.CreateEntity();
        e->AddName("n");
        e->AddHealth(i);
    }
    for (int i = 0; i < 500; ++i) {
        ASSERT_NE(health.GetEntity(i), nullptr);
        ASSERT_EQ(health.GetEntity(i)->health().value, i);
    }
    EXPECT_EQ(health.GetEntity(500), nullptr);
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

// An index that keeps views of its entities' own name texts answers every lookup as one that
// keeps copies, through adds, renames (to the same text too, by a new component), refused
// duplicates, removals and destroyed entities; the two run in twin contexts given the same
// changes. Half the names are past the small-string buffer, so their text lives on the heap and
// is freed or reused once a replaced or removed component goes back to its pool: a view kept a
// step too long sees different text (and the address checker sees the freed read).
TEST(EcsEntityIndex, ATextViewIndexAnswersAsACopyingOneThroughEveryChange) {
    struct Twin {
        TestContext context;
        NameIndex* copies = nullptr;
        NameViewIndex* views = nullptr;
        std::vector<TestEntity*> live;
    };
    Twin copying;
    Twin viewing;
    auto named = [](Twin& twin) -> Ecs::Group<TestEntity>& {
        return twin.context.GetGroup(Matcher::AllOf({Index::Name}));
    };
    copying.context.AddEntityIndex(std::make_unique<NameIndex>("Name", named(copying), NameOf));
    copying.copies = &copying.context.GetEntityIndex<NameIndex>("Name");
    viewing.context.AddEntityIndex(
        std::make_unique<NameViewIndex>("Name", named(viewing), NameViewOf));
    viewing.views = &viewing.context.GetEntityIndex<NameViewIndex>("Name");

    std::vector<std::string> names{"gold", "gems", "meat"};
    for (int i = 0; i < 5; ++i) {
        names.push_back("3f2b8c1e-9a0d-4c7e-8b21-5d6f7a8b9c0" + std::to_string(i));
    }
    std::mt19937 random(7);
    // Applies one change to a twin; says whether the index refused it.
    auto apply = [&names](Twin& twin, unsigned roll, std::size_t at, std::size_t name) {
        try {
            if (twin.live.empty() || roll < 3) {
                TestEntity* e = twin.context.CreateEntity();
                twin.live.push_back(e);
                e->AddName(names[name]);
            } else {
                TestEntity* e = twin.live[at % twin.live.size()];
                if (roll < 6) {
                    e->hasName() ? e->ReplaceName(roll == 5 ? e->name().value : names[name])
                                 : e->AddName(names[name]);
                } else if (roll < 8) {
                    if (e->hasName()) {
                        e->RemoveName();
                    }
                } else {
                    twin.live.erase(twin.live.begin() +
                                    static_cast<std::ptrdiff_t>(at % twin.live.size()));
                    e->Destroy();
                }
            }
        } catch (const Ecs::EcsException& error) {
            EXPECT_EQ(error.Kind(), Ecs::EcsErrorKind::IndexKeyTaken);
            return true;
        }
        return false;
    };
    auto creation = [](TestEntity* e) { return e == nullptr ? -1 : e->creationIndex(); };
    int refused = 0;
    for (int step = 0; step < 4000; ++step) {
        const unsigned roll = random() % 10;
        const std::size_t at = random();
        const std::size_t name = random() % names.size();
        const bool copyRefused = apply(copying, roll, at, name);
        ASSERT_EQ(apply(viewing, roll, at, name), copyRefused) << "step " << step;
        refused += copyRefused ? 1 : 0;
        ASSERT_EQ(viewing.views->Count(), copying.copies->Count()) << "step " << step;
        for (const std::string& key : names) {
            ASSERT_EQ(creation(viewing.views->GetEntity(key)),
                      creation(copying.copies->GetEntity(key)))
                << "step " << step << ", key " << key;
        }
    }
    EXPECT_GT(refused, 0);
}

// The key text of a viewed entry is the component's own: a replace by a component of the same
// text moves the view to the new component before the old one's text is reused by another entity,
// and an entity whose key field was changed in place (which no index follows) still leaves no
// entry behind when it is destroyed.
TEST(EcsEntityIndex, ATextViewIndexNeverKeepsTheTextOfAComponentThatLeft) {
    TestContext context;
    NameViewIndex index("Name", context.GetGroup(Matcher::AllOf({Index::Name})), NameViewOf);
    const std::string id = "3f2b8c1e-9a0d-4c7e-8b21-5d6f7a8b9c0d";
    const std::string other = "00000000-1111-4222-8333-444444444444";
    TestEntity* unit = context.CreateEntity();
    unit->AddName(id);
    unit->ReplaceName(id); // the first component goes back to its pool
    TestEntity* drop = context.CreateEntity();
    drop->AddName(other); // likely the pooled component, its text overwritten
    EXPECT_EQ(index.GetEntity(id), unit);
    EXPECT_EQ(index.GetEntity(other), drop);

    drop->name().value = "changed in place";
    drop->Destroy();
    EXPECT_EQ(index.Count(), 1U);
    EXPECT_EQ(index.GetEntity(other), nullptr);
    unit->RemoveName();
    EXPECT_EQ(index.Count(), 0U);
    EXPECT_EQ(index.GetEntity(id), nullptr);
    context.CreateEntity()->AddName(id);
    EXPECT_EQ(index.GetEntity(id)->creationIndex(), 2);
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
