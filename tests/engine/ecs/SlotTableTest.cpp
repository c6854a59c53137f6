#include "engine/ecs/SlotTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

using Engine::Ecs::detail::SlotTable;

struct SlotPattern {
    std::string name;
    // The slot of the i-th member to be filed.
    std::function<std::uint32_t(std::uint32_t i)> slot;
};

// Members filed in slot order with every kind of spacing (dense, every 4th, 64th or 1000th slot,
// a dense block and then one far slot, and at random), then removed, filed again and looked up at
// random: the table agrees with an ordered map after every step, also about slots it never held.
// Each pattern runs on a fresh table and on one readied for its first members, as a set that
// starts its table over the members it holds.
TEST(EcsSlotTable, AgreesWithAMapForEverySpacingOfSlots) {
    const std::vector<SlotPattern> patterns{
        {"dense", [](std::uint32_t i) { return i; }},
        {"every 4th", [](std::uint32_t i) { return i * 4; }},
        {"every 64th", [](std::uint32_t i) { return i * 64 + 3; }},
        {"every 1000th", [](std::uint32_t i) { return i * 1000; }},
        {"a block, then far", [](std::uint32_t i) { return i < 1500 ? i : 1000000 + i; }},
        {"random", [](std::uint32_t i) { return (i * 2654435761U) % 5000000U; }},
    };
    for (const SlotPattern& pattern : patterns) {
        for (const bool prepared : {false, true}) {
            SCOPED_TRACE(pattern.name + (prepared ? ", readied" : ""));
            SlotTable table;
            std::map<std::uint32_t, std::uint32_t> model;
            std::mt19937 random(5);
            std::vector<std::uint32_t> slots;
            for (std::uint32_t i = 0; i < 3000; ++i) {
                slots.push_back(pattern.slot(i));
            }
            if (prepared) {
                constexpr std::size_t FIRST = 40;
                table.Prepare(*std::max_element(slots.begin(), slots.begin() + FIRST), FIRST);
                EXPECT_EQ(table.Count(), 0U);
            }
            for (std::uint32_t step = 0; step < 20000; ++step) {
                // Filing runs ahead in slot order at first, then the steps mix at random.
                const std::uint32_t slot =
                    step < slots.size() ? slots[step] : slots[random() % slots.size()];
                const bool held = model.count(slot) == 1;
                ASSERT_EQ(table.Find(slot), held ? model[slot] : SlotTable::npos)
                    << "step " << step;
                if (held && random() % 2 == 0) {
                    ASSERT_TRUE(table.Erase(slot));
                    model.erase(slot);
                } else if (held) {
                    ASSERT_FALSE(table.Insert(slot, step));
                    table.SetPlace(slot, step);
                    model[slot] = step;
                } else {
                    ASSERT_TRUE(table.Insert(slot, step));
                    model[slot] = step;
                }
                ASSERT_EQ(table.Count(), model.size());
                ASSERT_EQ(table.Find(slot + 1),
                          model.count(slot + 1) == 1 ? model[slot + 1] : SlotTable::npos);
            }
            for (const auto& [slot, place] : model) {
                ASSERT_EQ(table.Find(slot), place);
            }
            ASSERT_FALSE(table.Erase(7777777));
            table.Clear();
            EXPECT_EQ(table.Count(), 0U);
            EXPECT_EQ(table.Find(slots.front()), SlotTable::npos);
            EXPECT_TRUE(table.Insert(slots.back(), 1));
            EXPECT_EQ(table.Find(slots.back()), 1U);
        }
    }
}

} // namespace
