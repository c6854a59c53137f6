#include "framework/serialization/DictionaryExtensions.h"
#include "framework/serialization/EntityConverter.h"

#include "tests/framework/serialization/TestContext.h"

#include <gtest/gtest.h>

#include <map>
#include <ranges>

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

} // namespace
