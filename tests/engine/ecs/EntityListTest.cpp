// The member list behind groups, collectors and contexts, checked against a plain vector model:
// join order, membership and the first member must hold through any mix of joins and leaves, in
// whatever order members leave and whether or not a walk is open.

#include "engine/ecs/EntityList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

namespace {

struct Member {
    std::uint32_t slot = 0;
    std::uint32_t ContextSlot() const noexcept { return slot; }
};

using List = Engine::Ecs::EntityList<Member>;

void ExpectSame(const List& list, const std::vector<Member*>& model,
                const std::vector<Member>& all) {
    ASSERT_EQ(list.ToVector(), model);
    ASSERT_EQ(list.Count(), model.size());
    ASSERT_EQ(list.First(), model.empty() ? nullptr : model.front());
    for (const Member& m : all) {
        const bool in = std::find(model.begin(), model.end(), &m) != model.end();
        ASSERT_EQ(list.Contains(&m), in) << "slot " << m.slot;
    }
}

// Leaves drawn from the front, the back or anywhere, as contexts, collectors and groups see them.
TEST(EcsEntityList, MatchesAModelThroughJoinsAndLeavesInAnyOrder) {
    std::vector<Member> all(96);
    for (std::uint32_t i = 0; i < all.size(); ++i) {
        all[i].slot = i;
    }
    for (const int from : {0, 1, 2}) { // 0 front, 1 back, 2 anywhere
        List list;
        std::vector<Member*> model;
        std::mt19937 random(1234U + static_cast<unsigned>(from));
        for (int step = 0; step < 4000; ++step) {
            const bool join = model.empty() || random() % 100 < 52;
            if (join) {
                Member* m = &all[random() % all.size()];
                const bool fresh = std::find(model.begin(), model.end(), m) == model.end();
                ASSERT_EQ(list.Add(m), fresh);
                if (fresh) {
                    model.push_back(m);
                }
            } else {
                const std::size_t at = from == 0   ? 0
                                       : from == 1 ? model.size() - 1
                                                   : random() % model.size();
                ASSERT_TRUE(list.Remove(model[at]));
                ASSERT_FALSE(list.Remove(model[at]));
                model.erase(model.begin() + static_cast<std::ptrdiff_t>(at));
            }
            ExpectSame(list, model, all);
        }
    }
}

// During a walk leavers are skipped and joiners wait for the next walk; once the walk ends the
// list is the same as without one.
TEST(EcsEntityList, AWalkSkipsLeaversAndLeavesJoinersForTheNextWalk) {
    std::vector<Member> all(40);
    List list;
    std::vector<Member*> model;
    for (std::uint32_t i = 0; i < all.size(); ++i) {
        all[i].slot = i;
        if (i < 30) {
            list.Add(&all[i]);
            model.push_back(&all[i]);
        }
    }
    std::vector<Member*> visited;
    for (Member* m : list.Iterate()) {
        visited.push_back(m);
        if (m->slot % 3 == 0) {
            list.Remove(m); // the one being visited
            std::erase(model, m);
        }
        if (m->slot + 1 < 30 && m->slot % 3 == 1) {
            list.Remove(&all[m->slot + 1]); // one not visited yet
            std::erase(model, &all[m->slot + 1]);
        }
        if (m->slot < 10) {
            list.Add(&all[30 + m->slot]);
            model.push_back(&all[30 + m->slot]);
        }
    }
    std::vector<Member*> expected;
    for (std::uint32_t i = 0; i < 30; ++i) {
        if (i % 3 != 2) {
            expected.push_back(&all[i]);
        }
    }
    EXPECT_EQ(visited, expected);
    ExpectSame(list, model, all);
}

// Members that leave in the order they joined while new ones join behind them (a queue) do not
// make the list's storage grow: it is closed up instead.
TEST(EcsEntityList, AQueueOfMembersKeepsItsStorageSmall) {
    std::vector<Member> all(8);
    for (std::uint32_t i = 0; i < all.size(); ++i) {
        all[i].slot = i;
    }
    List list;
    for (int step = 0; step < 10000; ++step) {
        Member* m = &all[static_cast<std::size_t>(step) % all.size()];
        if (step >= 4) {
            list.Remove(&all[static_cast<std::size_t>(step - 4) % all.size()]);
        }
        list.Add(m);
    }
    std::vector<Member*> storage;
    list.TakeAll(storage); // hands over the entries, blanks included
    EXPECT_LE(storage.size(), 64U);
    EXPECT_EQ(std::count(storage.begin(), storage.end(), nullptr) + 4,
              static_cast<std::ptrdiff_t>(storage.size()));
    EXPECT_TRUE(list.IsEmpty());
}

} // namespace
