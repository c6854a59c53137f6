/*
 * Takes one string-keyed map through inserts, updates and erases, then checks order, values,
 * lookups and size against the entries that should remain.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/records/OrderedMap.h"

TEST(OrderedMap, KeepsFirstInsertionOrderAcrossUpdatesAndErases) {
    Engine::OrderedMap<std::string, int> map;
    map["c"] = 1;
    map["a"] = 2;
    map.insert_or_assign("b", 3);
    map.insert_or_assign("c", 10); // keeps its place
    EXPECT_FALSE(map.try_emplace("a", 99).second);
    EXPECT_EQ(map.erase("a"), 1u);
    EXPECT_EQ(map.erase("a"), 0u);
    map["d"] = 4;

    std::string keys;
    int sum = 0;
    for (const auto& [key, value] : map) {
        keys += key;
        sum += value;
    }
    EXPECT_EQ(keys, "cbd");
    // The reassigned c counts 10, b 3 and d 4; c's old value of 1 would give 8.
    EXPECT_EQ(sum, 17);
    EXPECT_EQ(map.at("d"), 4); // index still right after the erase moved entries
    EXPECT_EQ(map.find("b")->second, 3);
    EXPECT_TRUE(map.find("a") == map.end());
    EXPECT_THROW(map.at("a"), std::out_of_range);
    EXPECT_EQ(map.size(), 3u);
}
