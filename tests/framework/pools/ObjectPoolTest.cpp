/*
 * Pins down the generic pool: a last-in, first-out store that calls its factory when it runs empty
 * and its reset callback when an object comes back. The factories number what they make, so a
 * returned value tells whether it was reused or new.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/pools/ObjectPool.h"

using Tolv::Framework::Utils::ObjectPool;

namespace {

TEST(ObjectPoolTest, ReusesLastReturnedFirstAndCreatesOnlyWhenEmpty) {
    int created = 0;
    std::vector<int> reset;
    ObjectPool<int> pool([&] { return 100 + created++; }, [&](int& v) { reset.push_back(v); });

    EXPECT_EQ(pool.Get(), 100);
    pool.Pool(1);
    pool.Pool(2);
    EXPECT_EQ(reset, (std::vector<int>{1, 2}));
    EXPECT_EQ(pool.Get(), 2);
    EXPECT_EQ(pool.Get(), 1);
    // Both returned values are used up, so the factory runs a second time and gives 100 + 1.
    EXPECT_EQ(pool.Get(), 101);
    EXPECT_EQ(created, 2);
    pool.Pool(7); // never made by this pool: taken all the same
    EXPECT_EQ(pool.Get(), 7);
}

TEST(ObjectPoolTest, WarmCreatesExactlyThatManyWithoutReset) {
    int created = 0;
    int resets = 0;
    ObjectPool<std::unique_ptr<int>> pool([&] { return std::make_unique<int>(created++); },
                                          [&](std::unique_ptr<int>&) { ++resets; });
    pool.Warm(0);
    pool.Warm(-2);
    EXPECT_EQ(created, 0);
    pool.Warm(3);
    EXPECT_EQ(pool.Count(), 3u);
    // Warm made 0, 1 and 2 in that order, and the last one comes out first.
    for (int expected : {2, 1, 0}) {
        EXPECT_EQ(*pool.Get(), expected);
    }
    EXPECT_EQ(created, 3);
    EXPECT_EQ(resets, 0);
    EXPECT_EQ(*pool.Get(), 3) << "empty again: a fourth is made";
}

// The pool does not look for duplicates, so one return too many gives two users the same object.
TEST(ObjectPoolTest, PoolingTwiceHandsTheObjectOutTwice) {
    ObjectPool<std::string> pool([] { return std::string("new"); });
    pool.Pool("a");
    pool.Pool("a");
    EXPECT_EQ(pool.Get(), "a");
    EXPECT_EQ(pool.Get(), "a");
    EXPECT_EQ(pool.Get(), "new");
}

} // namespace
