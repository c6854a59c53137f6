// The ordered maps find their entries by scanning while small and through a table of positions
// once large; both forms, and every switch between them as entries come and go, must find each
// key where it stands and keep the order of first insertion.

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "engine/records/Json.h"
#include "engine/records/OrderedMap.h"

namespace {

using Reference = std::vector<std::pair<std::string, int>>;

Reference::iterator FindIn(Reference& reference, const std::string& key) {
    return std::find_if(reference.begin(), reference.end(),
                        [&](const auto& entry) { return entry.first == key; });
}

// Inserts, assigns and erases at random over a few dozen keys, so that the maps grow past the
// scanned size and shrink back below it many times; after each step every key is looked up.
template <class Step, class Check>
void Churn(Step step, Check check) {
    std::mt19937 random(8);
    Reference reference;
    for (int round = 0; round < 3000; ++round) {
        // Grow for a while, then shrink for a while.
        const bool growing = (round / 150) % 2 == 0;
        const std::string key = "key_" + std::to_string(random() % 40);
        const int value = static_cast<int>(random() % 1000);
        const bool erase = growing ? random() % 4 == 0 : random() % 4 != 0;
        auto it = FindIn(reference, key);
        if (erase) {
            if (it != reference.end()) {
                reference.erase(it);
            }
        } else if (it != reference.end()) {
            it->second = value;
        } else {
            reference.emplace_back(key, value);
        }
        step(erase, key, value);
        check(reference);
    }
}

TEST(KeyIndex, OrderedMapFindsEveryKeyAcrossGrowthAndErases) {
    Engine::OrderedMap<std::string, int> map;
    Churn(
        [&](bool erase, const std::string& key, int value) {
            if (erase) {
                map.erase(key);
            } else {
                map.insert_or_assign(key, value);
            }
        },
        [&](const Reference& reference) {
            ASSERT_EQ(map.size(), reference.size());
            ASSERT_TRUE(std::equal(map.begin(), map.end(), reference.begin(), reference.end()));
            for (int k = 0; k < 40; ++k) {
                const std::string key = "key_" + std::to_string(k);
                const bool present = std::any_of(reference.begin(), reference.end(),
                                                 [&](const auto& e) { return e.first == key; });
                ASSERT_EQ(map.contains(key), present) << key;
                if (present) {
                    ASSERT_EQ(map.find(key)->first, key);
                }
            }
        });
}

TEST(KeyIndex, JsonObjectsFindEveryMemberAcrossGrowthAndErases) {
    Engine::Json object = Engine::Json::object();
    Churn(
        [&](bool erase, const std::string& key, int value) {
            if (erase) {
                object.erase(key);
            } else {
                object[key] = value;
            }
        },
        [&](const Reference& reference) {
            ASSERT_EQ(object.size(), reference.size());
            auto it = object.begin();
            for (const auto& [key, value] : reference) {
                ASSERT_EQ(it.key(), key);
                ASSERT_EQ(it.value(), value);
                ++it;
            }
            for (int k = 0; k < 40; ++k) {
                const std::string key = "key_" + std::to_string(k);
                const auto found = object.find(key);
                const bool present = std::any_of(reference.begin(), reference.end(),
                                                 [&](const auto& e) { return e.first == key; });
                ASSERT_EQ(found != object.end(), present) << key;
                if (present) {
                    ASSERT_EQ(found.key(), key);
                }
            }
        });
    // A copy and a range erase keep finding what they hold.
    Engine::Json copy = object;
    EXPECT_EQ(copy, object);
    auto& members = copy.get_ref<Engine::Json::object_t&>();
    while (members.size() > 3) {
        members.erase(members.begin(), members.begin() + 2);
        for (const auto& [key, value] : members) {
            ASSERT_EQ(members.find(key)->second, value);
        }
    }
}

} // namespace
