#include "framework/serialization/SavedEntityReader.h"

#include "engine/core/EngineLog.h"
#include "engine/ecs/Matcher.h"
#include "engine/ecs/PrimaryEntityIndex.h"
#include "framework/serialization/EntitySerializationExtensions.h"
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

// A list read straight from its text is kept as the text and read in one pass; one read from its
// document is a list of maps. Both must bring back the same entities with the same error lines,
// whatever the text holds: repeated kinds (the last value counts, even null or a bad one), values
// that do not fit, null maps and values, escaped and unknown names, keys held already.
TEST(SavedEntityListText, ReadsAsTheSameEntitiesAndErrorsAsItsListOfMaps) {
    using Tolv::EntityUtilities::EntitySerializationExtensions;
    const ComponentTypeList kinds{typeid(AmountComponent), typeid(LabelComponent),
                                  typeid(PlaceComponent)};
    const std::vector<std::string> texts = {
        R"([{"Amount":{"value":1,"ratio":0.5},"Label":{"text":"a","tags":"x,y"}},
            {"Place":{"value":{"x":1.25,"y":-2,"z":3e2}},"Amount":{"value":-7}}])",
        R"([{"Amount":{"value":1},"Amount":{"value":2}}, {"Amount":"bad","Amount":{"value":3}},
            {"Amount":{"value":4},"Amount":"bad"}, {"Amount":{"value":5},"Amount":null},
            {"Amount":null,"Amount":{"value":6}}, {"Amount":{"value":7},"Label":{"text":"b"},
            "Amount":{"value":8}}])",
        R"([null, {}, {"Amount":null}, {"Hidden":{}}, {"Unknown":[[{"deep":[1,{"a":null}]}]]},
            {"Am\u006funt":{"value":9},"La\"bel":{"text":"c"}}, {"Place":{"value":{"x":"far"}},
            "Amount":{"value":10}}, {"Amount":{"value":11},"Place":{"value":{"y":2}}}])",
        R"([{"Label":{"text":"gate"},"Amount":{"value":1}}, {"Amount":{"value":2},
            "Label":{"text":"gate"}}, {"Label":{"text":"gate","text":"tower"}},
            {"Amount":{"value":3.5}}, {"Amount":{"value":4,"value":"four"}},
            {"Amount":{"value":12345678901234567890}}])",
        "[]",
        "null",
    };
    Engine::EngineLog::SetMainThread();
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        const auto readWith = [&](const ComponentMapList& list, std::vector<std::string>& lines) {
            TestContext context;
            context.AddEntityIndex(
                std::make_unique<Engine::Ecs::PrimaryEntityIndex<TestEntity, std::string>>(
                    "Labels", context.GetGroup(Engine::Ecs::Matcher::AllOf({L::Label})),
                    Engine::Ecs::KeyFunction<TestEntity, std::string>(
                        [](TestEntity&, Engine::Ecs::IComponent* component) {
                            return static_cast<LabelComponent*>(component)->text.value_or("");
                        })));
            const auto subscription = Engine::EngineLog::Subscribe(
                [&](const Engine::LogEntry& entry) { lines.push_back(entry.message); });
            const auto read = SavedEntityReader::ReadList(context, list, kinds, "test list");
            return Engine::ToJsonText(EntitySerializationExtensions::ToComponentMapList(read));
        };
        const auto kept = Engine::FromJsonText<ComponentMapList>(text);
        const auto maps = Engine::FromJson<ComponentMapList>(Engine::ParseJson(text));
        EXPECT_EQ(kept.IsText(), text != "null");
        EXPECT_FALSE(maps.IsText());
        EXPECT_EQ(kept.size(), maps.size());
        std::vector<std::string> keptLines;
        std::vector<std::string> mapsLines;
        EXPECT_EQ(readWith(kept, keptLines), readWith(maps, mapsLines));
        EXPECT_EQ(keptLines, mapsLines);
        // The maps made from the text are the maps read from the document, and print alike.
        EXPECT_TRUE(kept == maps);
        EXPECT_EQ(Engine::ToJsonText(kept), Engine::ToJsonText(maps));
    }
}

TEST(SavedEntityListText, CopiesShareTheTextAndAListMovedFromOrChangedHoldsMaps) {
    auto list = Engine::FromJsonText<ComponentMapList>(R"([{"Amount":{"value":1}}, null])");
    ASSERT_TRUE(list.IsText());
    const ComponentMapList copy = list;
    EXPECT_EQ(copy.Text(), list.Text());
    ComponentMapList moved = std::move(list);
    EXPECT_TRUE(moved.IsText());
    EXPECT_FALSE(list.IsText()); // NOLINT(bugprone-use-after-move): a moved-from list is empty
    EXPECT_TRUE(list.empty());   // NOLINT(bugprone-use-after-move)
    moved.push_back({{"Amount", {{"value", 3}}}});
    EXPECT_FALSE(moved.IsText());
    ASSERT_EQ(moved.size(), 3U);
    EXPECT_EQ(Engine::ToJsonText(moved), R"([{"Amount":{"value":1}},{},{"Amount":{"value":3}}])");
    EXPECT_EQ(Engine::ToJsonText(copy), R"([{"Amount":{"value":1}},{}])");
}

// A list read from a text given to be shared keeps that text itself, not a copy of it.
TEST(SavedEntityListText, AListReadFromASharedTextKeepsThatText) {
    const auto text = std::make_shared<const std::string>(R"([{"Amount":{"value":1}}, null])");
    const auto list = Engine::FromJsonText<ComponentMapList>(text);
    ASSERT_TRUE(list.IsText());
    EXPECT_EQ(list.Source(), text);
    EXPECT_EQ(list.Text().data(), text->data());
    EXPECT_EQ(Engine::ToJsonText(list), R"([{"Amount":{"value":1}},{}])");
}

// Text a list of maps read from the text declines (a list holding a number) is declined as
// well, and the record's document then reports the fault as it always did.
TEST(SavedEntityListText, TextThatIsNotAListOfMapsIsDeclined) {
    for (const char* text : {R"([{"Amount":{"value":1}}, 3])", R"({"Amount":{}})", R"(["a"])",
                             R"([{"Amount":}])", R"([{"Amount":{"value":1}})"}) {
        SCOPED_TRACE(text);
        ComponentMapList list;
        Engine::JsonCursor cursor(text);
        EXPECT_FALSE(list.ReadText(cursor));
        EXPECT_FALSE(list.IsText());
        EXPECT_ANY_THROW(Engine::FromJsonText<ComponentMapList>(text));
    }
}

} // namespace
