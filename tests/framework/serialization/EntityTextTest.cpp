// An entity list is printed straight from the entities, a run of entities of one context at a
// time: whatever the runs, the text is that of the list's component maps.

#include "framework/serialization/EntityText.h"
#include "framework/serialization/EntitySerializationExtensions.h"

#include "data_model/generated/Contexts.h"
#include "engine/math/Vector2.h"
#include "tests/framework/serialization/TestContext.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

using SerializationTest::TestComponentsLookup;
using SerializationTest::TestContext;
using SerializationTest::TestEntity;
using Tolv::EntityUtilities::ComponentTypeList;
using Tolv::EntityUtilities::EntityListText;

// Entities with every mix of the context's components, and some with none.
void Fill(TestContext& context, int count) {
    for (int i = 0; i < count; ++i) {
        TestEntity& entity = *context.CreateEntity();
        if (i % 7 == 0) {
            continue;
        }
        if (i % 2 == 0) {
            auto& amount = context.Add<SerializationTest::AmountComponent>(
                entity, TestComponentsLookup::Amount);
            amount.value = i;
            amount.ratio = static_cast<float>(i) * 0.37F;
        }
        if (i % 3 == 0) {
            context.Add<SerializationTest::LabelComponent>(entity, TestComponentsLookup::Label)
                .text = "label \"" + std::to_string(i) + "\"";
        }
        if (i % 5 != 0) {
            context.Add<SerializationTest::PlaceComponent>(entity, TestComponentsLookup::Place)
                .value = {static_cast<float>(i) * -0.53F, 1.5F, 0.0F};
        }
    }
}

TEST(EntityListText, LongListsOfSeveralContextsPrintTheTextOfTheirComponentMaps) {
    // The two contexts' creation indices interleave for the first 100, then 500 of one context
    // follow: runs of one entity and runs longer than a run's limit.
    TestContext first;
    TestContext second;
    Fill(first, 600);
    Fill(second, 100);
    std::vector<Engine::Ecs::Entity*> entities;
    for (TestEntity* entity : second.GetEntities()) {
        entities.push_back(entity);
    }
    for (TestEntity* entity : first.GetEntities()) {
        entities.push_back(entity);
    }
    const ComponentTypeList all;
    const ComponentTypeList some{typeid(SerializationTest::PlaceComponent),
                                 typeid(SerializationTest::AmountComponent)};
    for (const ComponentTypeList* types : {&all, &some}) {
        const EntityListText list(entities, *types);
        const std::string text = Engine::ToJsonText(list);
        EXPECT_EQ(text, Engine::ToJsonText(list.ToMaps()));
        EXPECT_EQ(text, Engine::ToJson(list.ToMaps()).dump());
        EXPECT_GT(list.ToMaps().size(), 500U) << "most entities have a listed component";
    }
}

// The game's saved kinds print their texts, numbers, flags and vectors in place, and anything
// those cannot print as they are (a text to escape, a float that is not finite) through the field
// tables: either way the text is that of the component maps.
TEST(EntityListText, TheGamesKindsPrintEveryValueAsTheirComponentMapsDo) {
    constexpr float INF = std::numeric_limits<float>::infinity();
    const std::vector<std::string> texts = {"",
                                            "unit_1",
                                            "a\"b",
                                            "back\\slash",
                                            "tab\there",
                                            "\x01\x1f",
                                            "\u00e9t\u00e9",
                                            "9b2d7f4e-0c1a-4e8b-a3f6-100000000042",
                                            std::string(100, 'x'),
                                            std::string(40, 'y') + "\n" + std::string(40, 'z')};
    const std::vector<float> floats = {0.0F,
                                       -0.0F,
                                       0.37F,
                                       -0.53F,
                                       1e-3F,
                                       16777216.0F,
                                       1e-45F,
                                       3.4e38F,
                                       0.1F,
                                       123.456F,
                                       -INF,
                                       INF,
                                       std::numeric_limits<float>::quiet_NaN()};
    const std::vector<int> ints = {0, -1, 7, std::numeric_limits<int>::min(),
                                   std::numeric_limits<int>::max()};
    DataModel::Contexts contexts;
    DataModel::GameContext& game = contexts.game();
    std::mt19937 random(41);
    std::vector<Engine::Ecs::Entity*> entities;
    for (int i = 0; i < 400; ++i) {
        DataModel::GameEntity& entity = *game.CreateEntity();
        entities.push_back(&entity);
        const auto pick = [&](const auto& values) { return values[random() % values.size()]; };
        // Mostly the common sets of a save (a unit, a drop); now and then one kind more or
        // fewer, a flag, or a kind whose vector is printed by its field table.
        if (i % 9 != 3) {
            entity.AddConfigId(pick(texts));
        }
        if (i % 11 != 5) {
            entity.AddUniqueId(pick(texts) + std::to_string(i)); // ids are unique
        }
        entity.AddPosition({pick(floats), pick(floats), pick(floats)});
        if (i % 2 == 0) {
            entity.isUnit(true);
        } else {
            entity.AddCollectibleCurrency(pick(ints));
        }
        if (i % 13 == 0) {
            entity.AddDragging(Engine::Vector2{pick(floats), 2.5F}, Engine::Vector2{});
        }
    }
    const Tolv::EntityUtilities::ComponentTypeList kinds{
        typeid(DataModel::ConfigIdComponent),
        typeid(DataModel::UniqueIdComponent),
        typeid(DataModel::PositionComponent),
        typeid(DataModel::UnitComponent),
        typeid(DataModel::CollectibleCurrencyComponent),
        typeid(DataModel::DraggingComponent)};
    const EntityListText list(entities, kinds);
    const std::string text = Engine::ToJsonText(list);
    EXPECT_EQ(text, Engine::ToJsonText(list.ToMaps()));
    EXPECT_EQ(text, Engine::ToJson(list.ToMaps()).dump());
    EXPECT_NE(text.find(R"("Position":{"value":{"x":)"), std::string::npos);

    // A float's text is the field table's for every kind of float, drawn from all bit patterns.
    std::vector<Engine::Ecs::Entity*> many;
    for (int i = 0; i < 20000; ++i) {
        DataModel::GameEntity& entity = *game.CreateEntity();
        entity.AddPosition({std::bit_cast<float>(static_cast<std::uint32_t>(random())),
                            std::bit_cast<float>(static_cast<std::uint32_t>(random()) >> 4),
                            static_cast<float>(random() % 100000) / 1000.0F});
        many.push_back(&entity);
    }
    const EntityListText positions(many, kinds);
    EXPECT_EQ(Engine::ToJsonText(positions), Engine::ToJsonText(positions.ToMaps()));

    // A text that is not UTF-8 is the document's error, as it is for the maps.
    DataModel::GameEntity& notText = *game.CreateEntity();
    notText.AddUniqueId("bad \xff byte");
    entities.push_back(&notText);
    const EntityListText bad(entities, kinds);
    EXPECT_THROW(Engine::ToJsonText(bad), Engine::Json::type_error);
}

} // namespace
