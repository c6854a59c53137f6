// An entity list is printed straight from the entities, a run of entities of one context at a
// time: whatever the runs, the text is that of the list's component maps.

#include "framework/serialization/EntityText.h"
#include "framework/serialization/EntitySerializationExtensions.h"

#include "tests/framework/serialization/TestContext.h"

#include <gtest/gtest.h>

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

} // namespace
