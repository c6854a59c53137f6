#include "engine/ecs/FlatKeyMap.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace {

// A hash that puts every key into one of eight homes, so probe chains overlap and removal has to
// shift entries back across wrapped chains.
struct CrowdedHash {
    std::size_t operator()(int key) const noexcept { return static_cast<std::size_t>(key % 8); }
};

TEST(EcsFlatKeyMap, AgreesWithAnOrderedMapUnderMixedInsertsAndRemovals) {
    Engine::Ecs::detail::FlatKeyMap<int, int, CrowdedHash> table;
    std::map<int, int> reference;
    std::uint32_t state = 12345;
    auto next = [&state] {
        state = state * 1664525U + 1013904223U;
        return state >> 8;
    };
    for (int step = 0; step < 20000; ++step) {
        const int key = static_cast<int>(next() % 300);
        const std::size_t found = table.Find(key);
        ASSERT_EQ(found != table.npos, reference.count(key) == 1) << "step " << step;
        if (found != table.npos) {
            ASSERT_EQ(table.ValueAt(found), reference[key]);
            if (next() % 2 == 0) {
                table.EraseAt(found);
                reference.erase(key);
            } else {
                std::size_t holder = 0;
                ASSERT_FALSE(table.Insert(key, -1, holder)) << "step " << step;
                ASSERT_EQ(holder, found);
                ASSERT_EQ(table.ValueAt(found), reference[key]);
            }
        } else {
            std::size_t slot = 0;
            ASSERT_TRUE(table.Insert(key, step, slot));
            reference[key] = step;
        }
        ASSERT_EQ(table.Count(), reference.size());
    }
    for (const auto& [key, value] : reference) {
        const std::size_t found = table.Find(key);
        ASSERT_NE(found, table.npos);
        EXPECT_EQ(table.ValueAt(found), value);
    }
    std::size_t holder = 0;
    const int present = reference.begin()->first;
    EXPECT_FALSE(table.Insert(present, -1, holder));
    EXPECT_EQ(table.ValueAt(holder), reference.begin()->second);
}

// Integer keys keep their order in the table; keys that share their low bits (multiples of a
// large power of two) would pile onto one home and make the table switch to mixing them.
TEST(EcsFlatKeyMap, OrderedAndPatternedIntegerKeysAreAllFoundAfterReKeying) {
    for (const int stride : {1, 4096, -65536}) {
        Engine::Ecs::detail::FlatKeyMap<int, int> table;
        std::size_t slot = 0;
        constexpr int COUNT = 3000;
        for (int i = 0; i < COUNT; ++i) {
            ASSERT_TRUE(table.Insert(i * stride, i, slot)) << stride << " " << i;
        }
        for (int i = 0; i < COUNT; ++i) { // move every key, as an index does on replace
            table.EraseAt(table.Find(i * stride));
            ASSERT_TRUE(table.Insert(i * stride + COUNT * stride + 7, i, slot));
        }
        ASSERT_EQ(table.Count(), static_cast<std::size_t>(COUNT));
        for (int i = 0; i < COUNT; ++i) {
            EXPECT_EQ(table.Find(i * stride), table.npos);
            const std::size_t found = table.Find(i * stride + COUNT * stride + 7);
            ASSERT_NE(found, table.npos) << stride << " " << i;
            EXPECT_EQ(table.ValueAt(found), i);
        }
    }
}

// Text keys are found by their own text and by a view of a copy of it, through growth (in a table
// told beforehand how many keys it takes, and in one that is not) and removal.
TEST(EcsFlatKeyMap, TextKeysSurviveGrowthAndRemoval) {
    for (const bool reserved : {false, true}) {
        SCOPED_TRACE(reserved ? "reserved" : "grown");
        Engine::Ecs::detail::FlatKeyMap<std::string, int> table;
        auto name = [](int i) { return "unit-" + std::to_string(i) + "-with-a-long-identifier"; };
        if (reserved) {
            table.Reserve(500);
        }
        const std::size_t capacity = table.Capacity();
        std::size_t slot = 0;
        for (int i = 0; i < 500; ++i) {
            ASSERT_TRUE(table.Insert(name(i), i, slot));
        }
        EXPECT_EQ(table.Capacity() == capacity, reserved);
        table.Reserve(10); // fewer than it holds: changes nothing
        for (int i = 0; i < 500; i += 2) {
            table.EraseAt(table.Find(name(i)));
        }
        for (int i = 0; i < 600; ++i) {
            const std::string text = name(i);
            const std::size_t found = table.Find(text);
            EXPECT_EQ(found != table.npos, i % 2 == 1 && i < 500) << i;
            EXPECT_EQ(table.FindText(std::string_view(text)), found) << i;
        }
        table.Clear();
        EXPECT_TRUE(table.IsEmpty());
        EXPECT_EQ(table.Find(name(1)), table.npos);
        EXPECT_EQ(table.FindText(name(1)), table.npos);
    }
}

// Every byte of a text counts in its hash, at every length and through every branch of the word
// reads (none, one to three bytes, half words, overlapping words, sixteen-byte rounds): changing
// any one byte changes the hash, and a table of views finds each text of every length.
TEST(EcsFlatKeyMap, TextHashWeighsEveryByteAtEveryLength) {
    const Engine::Ecs::detail::TextHash hash;
    std::vector<std::string> texts;
    for (std::size_t length = 0; length <= 70; ++length) {
        std::string text;
        for (std::size_t i = 0; i < length; ++i) {
            text.push_back(static_cast<char>('a' + (i * 7) % 26));
        }
        const std::size_t whole = hash(text);
        for (std::size_t i = 0; i < length; ++i) {
            std::string changed = text;
            changed[i] = static_cast<char>(changed[i] ^ 0x20);
            EXPECT_NE(hash(changed), whole) << "length " << length << ", byte " << i;
        }
        texts.push_back(std::move(text));
    }
    Engine::Ecs::detail::FlatKeyMap<std::string_view, std::size_t> table;
    std::size_t slot = 0;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        ASSERT_TRUE(table.Insert(std::string_view(texts[i]), i, slot));
    }
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const std::size_t found = table.Find(std::string(texts[i]));
        ASSERT_NE(found, table.npos) << i;
        EXPECT_EQ(table.ValueAt(found), i);
    }
}

} // namespace
