#include "framework/serialization/SavedEntityReader.h"

#include "engine/ecs/Matcher.h"
#include "engine/ecs/PrimaryEntityIndex.h"
#include "tests/framework/serialization/TestContext.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace SerializationTest;
using Tolv::EntityUtilities::ComponentMapList;
using Tolv::EntityUtilities::ComponentTypeList;
using Tolv::EntityUtilities::SavedEntityReader;
using L = TestComponentsLookup;

// The test context with labels filed by their text, one entity per text.
class SavedEntityReaderTest : public ::testing::Test {
protected:
    SavedEntityReaderTest() {
        context.AddEntityIndex(std::make_unique<Labels>(
            "Labels", context.GetGroup(Engine::Ecs::Matcher::AllOf({L::Label})),
            Engine::Ecs::KeyFunction<TestEntity, std::string>(
                [](TestEntity&, Engine::Ecs::IComponent* component) {
                    return static_cast<LabelComponent*>(component)->text.value_or("");
                })));
    }

    std::vector<TestEntity*> Read(const char* text, const ComponentTypeList& kinds) {
        return SavedEntityReader::ReadList(context, Engine::FromJsonText<ComponentMapList>(text),
                                           kinds, "test list");
    }

    using Labels = Engine::Ecs::PrimaryEntityIndex<TestEntity, std::string>;
    TestContext context;
    const ComponentTypeList all{typeid(AmountComponent), typeid(HiddenComponent),
                                typeid(LabelComponent), typeid(PlaceComponent)};
};

TEST_F(SavedEntityReaderTest, AnEntityThatCannotBeReadIsLeftOutWholeAndTheRestComeBackFresh) {
    const auto read = Read(R"([{"Amount":{"value":1},"Place":{"value":{"x":1}}},
                               {"Amount":{"value":2,"ratio":9},"Place":{"value":{"x":"far"}}},
                               {"Amount":{"value":3},"Place":{"value":{"y":2}}},
                               {"Amount":"three"},
                               {"Amount":{"value":4}}])",
                           all);
    ASSERT_EQ(read.size(), 3U);
    EXPECT_EQ(context.Count(), 3U);
    EXPECT_EQ(read[0]->GetComponent<AmountComponent>(L::Amount).value, 1);
    // The left-out entity's instances went back as spares; what is read later starts from the
    // record's defaults, never from the values they were left with.
    const auto& third = read[1]->GetComponent<AmountComponent>(L::Amount);
    EXPECT_EQ(third.value, 3);
    EXPECT_EQ(third.ratio, 0.0F);
    EXPECT_EQ(read[1]->GetComponent<PlaceComponent>(L::Place).value,
              (Engine::Vector3{0.0F, 2.0F, 0.0F}));
    EXPECT_EQ(read[2]->GetComponent<AmountComponent>(L::Amount).ratio, 0.0F);
    EXPECT_FALSE(read[2]->HasComponent(L::Place));
}

TEST_F(SavedEntityReaderTest, AnEntityWhoseKeyIsHeldAlreadyIsLeftOutAndNothingOfItStays) {
    const auto read = Read(R"([{"Label":{"text":"gate"},"Amount":{"value":1}},
                               {"Amount":{"value":2},"Label":{"text":"gate"},"Hidden":{}},
                               {"Label":{"text":"tower"},"Amount":{"value":3}}])",
                           all);
    ASSERT_EQ(read.size(), 2U);
    EXPECT_EQ(context.Count(), 2U);
    auto& labels = context.GetEntityIndex<Labels>("Labels");
    EXPECT_EQ(labels.GetEntity("gate"), read[0]);
    EXPECT_EQ(labels.GetEntity("tower"), read[1]);
    EXPECT_EQ(read[1]->GetComponent<AmountComponent>(L::Amount).value, 3);
    EXPECT_EQ(context.GetGroup(Engine::Ecs::Matcher::AllOf({L::Hidden})).Count(), 0U);
}

TEST_F(SavedEntityReaderTest, OnlyTheListsKindsAreReadAndAnEntityWithNoneIsLeftOut) {
    const auto read = Read(R"([{"Amount":{"value":1},"Hidden":{},"Unknown":{"a":1}},
                               {"Hidden":{}},
                               {"Amount":{"value":2},"Amount":{"value":5}}])",
                           {typeid(AmountComponent)});
    ASSERT_EQ(read.size(), 2U);
    EXPECT_EQ(read[0]->GetComponentIndices(), std::vector<int>{L::Amount});
    EXPECT_EQ(read[1]->GetComponent<AmountComponent>(L::Amount).value, 5)
        << "a repeated member holds its last value, as in the document";
}

TEST_F(SavedEntityReaderTest, MapsReadFromATextKeepWhatTheyNeedOfItAndMembersMayComeInAnyOrder) {
    // The maps outlive the text they were read from, and copies of them outlive the maps.
    ComponentMapList copy;
    {
        std::string text = R"([{"Amount":{"value":1},"Label":{"text":"a label past sixteen bytes"}},
                               {"Label":{"text":"second"},"Amount":{"value":2}},
                               {"Unknown":{"value":9},"Amount":{"value":3},"Hidden":{}}])";
        ComponentMapList list = Engine::FromJsonText<ComponentMapList>(text);
        text.assign(text.size(), ' ');
        copy = list;
    }
    const auto read = SavedEntityReader::ReadList(context, copy, all, "test list");
    ASSERT_EQ(read.size(), 3U);
    auto& labels = context.GetEntityIndex<Labels>("Labels");
    EXPECT_EQ(labels.GetEntity("a label past sixteen bytes"), read[0]);
    EXPECT_EQ(labels.GetEntity("second"), read[1]);
    EXPECT_EQ(read[1]->GetComponent<AmountComponent>(L::Amount).value, 2);
    EXPECT_EQ(read[2]->GetComponent<AmountComponent>(L::Amount).value, 3);
    EXPECT_EQ(read[2]->GetComponentIndices(), (std::vector<int>{L::Amount, L::Hidden}));
}

} // namespace
