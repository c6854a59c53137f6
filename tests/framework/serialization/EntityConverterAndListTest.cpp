#include "framework/serialization/ComponentMap.h"
#include "framework/serialization/DictionaryExtensions.h"
#include "framework/serialization/EntityConverter.h"

#include "tests/framework/serialization/TestContext.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <map>
#include <ranges>
#include <string>

namespace {

using SerializationTest::TestContext;
using SerializationTest::TestEntity;
using Tolv::EntityUtilities::EntityConverter;

TEST(EntityConverter, WritesOnlyTheCreationIndex) {
    TestContext context;
    context.CreateEntity();
    TestEntity& entity = *context.CreateEntity();
    context.Add<SerializationTest::AmountComponent>(
        entity, SerializationTest::TestComponentsLookup::Amount);

    EXPECT_EQ(EntityConverter<TestEntity>::WriteJson(entity).dump(), R"({"index":1})");
    Engine::Ecs::EntityHandle<TestEntity> handle(&entity);
    entity.Destroy();
    EXPECT_EQ(EntityConverter<TestEntity>::WriteJson(handle).dump(), R"({"index":1})");

    EXPECT_TRUE(EntityConverter<TestEntity>::CanConvert(typeid(TestEntity)));
    EXPECT_TRUE(EntityConverter<TestEntity>::CanConvert(typeid(Engine::Ecs::Entity)));
    EXPECT_FALSE(EntityConverter<TestEntity>::CanConvert(typeid(int)));
    EXPECT_FALSE(EntityConverter<TestEntity>::CanRead());
    EXPECT_TRUE(EntityConverter<TestEntity>::CanWrite());
    try {
        EntityConverter<TestEntity>::ReadJson(Engine::Json::object());
        FAIL() << "no error";
    } catch (const std::logic_error& error) {
        EXPECT_STREQ(error.what(),
                     "Unnecessary because CanRead is false. The type will skip the converter.");
    }
}

TEST(DictionaryExtensions, AppendsKeysAndValuesToTheCallersBuffers) {
    const std::map<std::string, int> timers = {{"a", 1}, {"b", 2}};
    std::vector<std::string> keys = {"kept"};
    std::vector<int> values;
    EXPECT_EQ(&DictionaryExtensions::ToList(std::views::keys(timers), keys), &keys);
    DictionaryExtensions::ToList(std::views::values(timers), values);
    DictionaryExtensions::ToList(std::vector<int>{3}, values);
    EXPECT_EQ(keys, (std::vector<std::string>{"kept", "a", "b"}));
    EXPECT_EQ(values, (std::vector<int>{1, 2, 3}));
}

// A list's maps laid out as the map before them are checked by their strings and numbers only: a
// byte of any value at any place of such a map, before or after one of the same layout, leaves the
// list kept as its text exactly where the JSON library's parser takes the list, and refused where
// it refuses it.
TEST(ComponentMapListText, MapsLaidOutAlikeAreCheckedAsEachAlone) {
    using Tolv::EntityUtilities::ComponentMapList;
    const std::string model =
        R"({"ConfigId":{"value":"unit_3"},"Id":{"value":"9b2d7f4e-0c1a-4e8b-a3f6-100000000003"},)"
        R"("Unit":{},"Flag":true,"Position":{"value":{"x":1.25,"y":-0.5,"z":0}},)"
        R"("List":[12,"a",null,-3e2]})";
    const auto check = [](const std::string& list, bool deep = false) {
        SCOPED_TRACE(list);
        Engine::JsonCursor cursor(list);
        ComponentMapList read;
        const bool kept = read.ReadText(cursor) && cursor.AtEnd();
        ASSERT_EQ(kept, !deep && nlohmann::json::accept(list));
        if (kept) {
            ASSERT_EQ(read.Text(), list);
            ASSERT_EQ(read.size(), 3U);
        }
    };
    for (std::size_t place = 0; place < model.size(); ++place) {
        for (int byte = 1; byte < 256; ++byte) {
            std::string variant = model;
            variant[place] = static_cast<char>(byte);
            check("[" + model + "," + variant + "," + model + "]");
            check("[" + variant + "," + model + "," + variant + "]");
        }
    }
    // Values of other lengths and kinds in the same layout, spaces where the layout has none, a
    // container where it has a number, and a map cut short.
    const std::string other =
        R"({"ConfigId":{"value":"unit_12345678901234567890"},"Id":{"value":"\u00e9\"x"},)"
        R"("Unit":{},"Flag":true,"Position":{"value":{"x":-0.125,"y":1e300,"z":false}},)"
        R"("List":[0.5,"é",null,7]})";
    check("[" + model + "," + other + "," + model + "]");
    check("[" + model + ", " + model + " ," + model + "]");
    // Nesting within the limit, and past it: the number stands four levels deep in the list.
    for (const std::size_t levels : {3, 252, 253}) {
        std::string nested = model;
        nested.replace(nested.find("1.25"), 4,
                       std::string(levels, '[') + "1" + std::string(levels, ']'));
        check("[" + model + "," + nested + "," + model + "]", levels + 4 > 256);
    }
    check("[" + model + "," + model + "," + model.substr(0, model.size() - 1) + "]");
}

} // namespace
