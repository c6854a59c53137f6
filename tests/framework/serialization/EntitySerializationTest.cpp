/*
 * Takes entities to their JSON form and back. ToComponentMap copies an entity's components into a
 * map under their names, and ToComponentMapList does so for several entities in creation order. In
 * the other direction, DeserializeComponent, DeserializeEntity and DeserializeGroup build records
 * and entities in a given context. That context's own tables decide which index and record type
 * belong to a name, so one map can be read differently in another context. The fixture gives each
 * test a fresh context, and results are mostly compared as written text.
 */
#include "framework/serialization/EntitySerializationExtensions.h"

#include "engine/ecs/Matcher.h"
#include "engine/records/JsonReadError.h"
#include "tests/framework/serialization/TestContext.h"

#include <gtest/gtest.h>

#include <optional>
#include <typeindex>

namespace {

using namespace SerializationTest;
using Tolv::EntityUtilities::ComponentMap;
using Tolv::EntityUtilities::ComponentMapList;
using Tolv::EntityUtilities::ComponentTypeList;
using Tolv::EntityUtilities::EntitySerializationExtensions;
using L = TestComponentsLookup;

// Comparing written text also pins the order of names and members, not just their values.
std::string Text(const ComponentMap& map) {
    return Engine::ToJsonText(map);
}
std::string Text(const ComponentMapList& list) {
    return Engine::ToJsonText(list);
}

ComponentMap MapOf(const char* json) {
    return Engine::FromJsonText<ComponentMap>(json);
}

class EntitySerializationTest : public ::testing::Test {
protected:
    // An entity with every kind, added out of index order.
    TestEntity& Full() {
        TestEntity& entity = *context.CreateEntity();
        context.Add<PlaceComponent>(entity, L::Place).value = {1.0F, 2.5F, -3.0F};
        context.Add<HiddenComponent>(entity, L::Hidden);
        auto& amount = context.Add<AmountComponent>(entity, L::Amount);
        amount.value = 3;
        amount.ratio = 0.1F;
        // The text is left unset, so maps of this entity also cover a null member.
        context.Add<LabelComponent>(entity, L::Label);
        return entity;
    }

    TestContext context;
};

TEST_F(EntitySerializationTest, AMapListsComponentsInIndexOrderWithFlagsAsEmptyObjects) {
    // The float 0.1 is written in its short form, not as the longer digits it would have as a
    // double. Label's tagList, which the reading test below fills, does not appear in the output.
    EXPECT_EQ(Text(EntitySerializationExtensions::ToComponentMap(Full())),
              R"({"Amount":{"value":3,"ratio":0.1},"Hidden":{},"Label":{"text":null},)"
              R"("Place":{"value":{"x":1.0,"y":2.5,"z":-3.0}}})");
}

TEST_F(EntitySerializationTest, ATypeListPicksComponentsWhateverItsOrder) {
    struct Case {
        const char* description;
        ComponentTypeList types;
        const char* expected;
    };
    // An empty list means no filter, but a list that matches nothing gives an empty map. Callers
    // that build the list at run time must keep these two apart.
    const Case cases[] = {
        {"empty list writes all", {}, R"(["Amount","Hidden","Label","Place"])"},
        {"listed in reverse, written by index",
         {typeid(PlaceComponent), typeid(HiddenComponent)},
         R"(["Hidden","Place"])"},
        {"a type of another context is ignored",
         {typeid(int), typeid(AmountComponent)},
         R"(["Amount"])"},
        {"none listed present", {typeid(int)}, "[]"},
    };
    TestEntity& entity = Full();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.description);
        // An array keeps the names in the order in which the map yields them, so the dump shows
        // that order.
        Engine::Json names = Engine::Json::array();
        for (const auto& [name, value] :
             EntitySerializationExtensions::ToComponentMap(entity, c.types)) {
            names.push_back(name);
        }
        EXPECT_EQ(names.dump(), c.expected);
    }
}

TEST_F(EntitySerializationTest, AListFollowsCreationIndexAndDropsEmptyMaps) {
    std::vector<TestEntity*> made;
    for (int i = 0; i < 8; ++i) {
        made.push_back(context.CreateEntity());
    }
    // Destroying these leaves the entities with creation indexes 3, 5 and 7. They then get their
    // components in the order 7, 3, 5, so the order of adding differs from the order of creation.
    for (int i : {0, 1, 2, 4, 6}) {
        made[static_cast<std::size_t>(i)]->Destroy();
    }
    for (int i : {7, 3, 5}) {
        context.Add<AmountComponent>(*made[static_cast<std::size_t>(i)], L::Amount).value = i;
    }
    TestEntity& hiddenOnly = *context.CreateEntity(); // creation index 8
    context.Add<HiddenComponent>(hiddenOnly, L::Hidden);

    // The input order is 7, 8, 3, 5 by creation index. The output is 3, 5, 7: it is sorted, and
    // entity 8 is dropped because it has none of the listed types.
    const std::vector<TestEntity*> scrambled = {made[7], &hiddenOnly, made[3], made[5]};
    const ComponentTypeList amounts = {typeid(AmountComponent)};
    EXPECT_EQ(
        Text(EntitySerializationExtensions::ToComponentMapList(scrambled, amounts)),
        R"([{"Amount":{"value":3,"ratio":0.0}},{"Amount":{"value":5,"ratio":0.0}},{"Amount":{"value":7,"ratio":0.0}}])");

    // A group, whose join order is 7, 3, 5 here, writes the same; a group none of whose
    // entities has a listed component writes nothing.
    auto& group = context.GetGroup(Engine::Ecs::Matcher::AllOf({L::Amount}));
    EXPECT_EQ(Text(EntitySerializationExtensions::ToComponentMapList(group, amounts)),
              Text(EntitySerializationExtensions::ToComponentMapList(scrambled, amounts)));
    auto& hidden = context.GetGroup(Engine::Ecs::Matcher::AllOf({L::Hidden}));
    // The group has one entity, but its filtered map is empty, so the list is empty too and does
    // not hold an empty object.
    EXPECT_TRUE(EntitySerializationExtensions::ToComponentMapList(hidden, {typeid(PlaceComponent)})
                    .empty());
}

TEST_F(EntitySerializationTest, ComponentIndicesAreFoundByExactName) {
    // Names are case-sensitive and are those of the lookup table, not of the record types. An
    // unknown or empty name gives -1, not an error.
    const std::pair<const char*, int> cases[] = {
        {"Amount", L::Amount}, {"Hidden", L::Hidden},  {"Place", L::Place},
        {"place", -1},         {"PlaceComponent", -1}, {"", -1},
    };
    // The second round asks for the same names again, so an answer remembered from the first,
    // found or not, is checked as well.
    for (int round = 0; round < 2; ++round) {
        for (const auto& [name, index] : cases) {
            EXPECT_EQ(EntitySerializationExtensions::GetComponentIndex(context, name), index)
                << name;
        }
    }

    // Another context of the same name but other components has its own table.
    const std::vector<std::string> otherNames = {"Place", "Amount"};
    Engine::Ecs::Context<TestEntity> other(2, 0, Engine::Ecs::ContextInfo{"Test", otherNames, {}});
    EXPECT_EQ(EntitySerializationExtensions::GetComponentIndex(other, "Place"), 0);
    EXPECT_EQ(EntitySerializationExtensions::GetComponentIndex(other, "Hidden"), -1);
    // Asking the first context again shows that the lookups in the other one did not replace its
    // table, although both are called "Test".
    EXPECT_EQ(EntitySerializationExtensions::GetComponentIndex(context, "Place"), L::Place);

    // A context made where one of the same name was before (its name table at the same address)
    // is not answered from the old one's table.
    const std::vector<std::string> firstNames = {"Place", "Amount"};
    const std::vector<std::string> laterNames = {"Hidden", "Amount", "Place"};
    // The optional builds both contexts in the same storage. Lookup data remembered by address or
    // by context name alone would still answer 0 for "Place" after the second emplace, where 2 is
    // right.
    std::optional<Engine::Ecs::Context<TestEntity>> reused;
    reused.emplace(2, 0, Engine::Ecs::ContextInfo{"Reused", firstNames, {}});
    EXPECT_EQ(EntitySerializationExtensions::GetComponentIndex(*reused, "Place"), 0);
    EXPECT_EQ(EntitySerializationExtensions::GetComponentIndex(*reused, "Hidden"), -1);
    reused.reset();
    reused.emplace(3, 0, Engine::Ecs::ContextInfo{"Reused", laterNames, {}});
    EXPECT_EQ(EntitySerializationExtensions::GetComponentIndex(*reused, "Place"), 2);
    EXPECT_EQ(EntitySerializationExtensions::GetComponentIndex(*reused, "Hidden"), 0);
    EXPECT_EQ(EntitySerializationExtensions::GetComponentIndex(*reused, "Amount"), 1);
}

TEST_F(EntitySerializationTest, AComponentIsReadIntoANewRecordAndConverted) {
    // The comma-separated "tags" text is split into tagList after reading, which replaces the list
    // given in the JSON. The unknown member "extra" is skipped without an error.
    auto label = EntitySerializationExtensions::DeserializeComponent(
        context, L::Label,
        Engine::Json::parse(R"({"text":"castle","tags":"a,b","tagList":["ignored"],"extra":1})"));
    ASSERT_NE(label, nullptr);
    auto& typed = dynamic_cast<LabelComponent&>(*label);
    EXPECT_EQ(typed.text, "castle");
    EXPECT_EQ(typed.tagList, (std::vector<std::string>{"a", "b"}));

    auto amount = EntitySerializationExtensions::DeserializeComponent(
        context, L::Amount, Engine::Json::parse(R"({"ratio":0.5})"));
    EXPECT_EQ(dynamic_cast<AmountComponent&>(*amount).value, 0)
        << "missing members keep the record's defaults";

    // A null value means no component and gives a null pointer, so callers must check before using
    // the result. An empty object, as for the flag below, does make a component.
    EXPECT_EQ(EntitySerializationExtensions::DeserializeComponent(context, L::Amount,
                                                                  Engine::Json(nullptr)),
              nullptr);
    auto flag = EntitySerializationExtensions::DeserializeComponent(context, L::Hidden,
                                                                    Engine::Json::object());
    EXPECT_NE(dynamic_cast<HiddenComponent*>(flag.get()), nullptr);
}

TEST_F(EntitySerializationTest, AValueThatDoesNotFitNamesTheComponent) {
    try {
        EntitySerializationExtensions::DeserializeComponent(
            context, L::Place, Engine::Json::parse(R"({"value":{"x":"far"}})"));
        FAIL() << "no error";
    } catch (const Engine::JsonReadError& error) {
        // Searching backwards from position 0 can match only at the start, so this tests for a
        // prefix. The path begins with the component's name and may go on below "value" to the
        // member that failed.
        EXPECT_EQ(error.Path().rfind("Place.value", 0), 0U) << error.what();
    }
}

TEST_F(EntitySerializationTest, AnEntityGetsEveryKnownComponentAndIsSeenAtOnce) {
    // The group is made before the entity exists, so it can contain the entity only if adding the
    // components informs the groups.
    auto& placed = context.GetGroup(Engine::Ecs::Matcher::AllOf({L::Place}));
    TestEntity* entity = EntitySerializationExtensions::DeserializeEntity(
        context,
        MapOf(
            R"({"Unknown":{"a":1},"Hidden":{},"Label":null,"Place":{"value":{"x":4,"y":5,"z":6}}})"));
    ASSERT_NE(entity, nullptr);
    EXPECT_TRUE(placed.ContainsEntity(entity));
    // "Unknown" has no index in this context and "Label" is null, so both are passed over and only
    // two components are added.
    EXPECT_EQ(entity->GetComponentIndices(), (std::vector<int>{L::Hidden, L::Place}));
    EXPECT_EQ(entity->GetComponent<PlaceComponent>(L::Place).value,
              (Engine::Vector3{4.0F, 5.0F, 6.0F}));
}

TEST_F(EntitySerializationTest, AnUnreadableMemberStopsTheEntityAfterTheComponentsBeforeIt) {
    // Components are added in the order of the map, not by index: Hidden comes after Amount by
    // index but is already in place when Amount fails.
    EXPECT_THROW(EntitySerializationExtensions::DeserializeEntity(
                     context, MapOf(R"({"Hidden":{},"Amount":{"value":"three"},"Place":{}})")),
                 Engine::JsonReadError);
    auto entities = context.GetEntities();
    // The half-built entity stays in the context after the error. A caller that wants all or
    // nothing has to remove it.
    ASSERT_EQ(entities.size(), 1U);
    EXPECT_EQ(entities[0]->GetComponentIndices(), std::vector<int>{L::Hidden});
}

TEST_F(EntitySerializationTest, AListReadBackWritesTheSameText) {
    Full();
    TestEntity& second = *context.CreateEntity();
    context.Add<LabelComponent>(second, L::Label).text = "second";
    const ComponentMapList written =
        EntitySerializationExtensions::ToComponentMapList(context.GetEntities());
    const std::string text = Text(written);

    // A new context starts counting creation indexes from 0, so the restored entities get the same
    // indexes and the lists can match.
    TestContext restored;
    auto entities = EntitySerializationExtensions::DeserializeGroup(
        restored, Engine::FromJsonText<ComponentMapList>(text));
    ASSERT_EQ(entities.size(), 2U);
    EXPECT_EQ(entities[0]->creationIndex(), 0);
    EXPECT_EQ(entities[1]->GetComponent<LabelComponent>(L::Label).text, "second");
    EXPECT_EQ(Text(EntitySerializationExtensions::ToComponentMapList(entities)), text);
}

TEST_F(EntitySerializationTest, AMapHoldsCopiesThatLaterChangesToTheEntityDoNotReach) {
    TestEntity& entity = Full();
    const ComponentMap map = EntitySerializationExtensions::ToComponentMap(entity);
    // The text is taken before the changes and the destruction. If the map pointed at the entity's
    // own components, the later text would show 99 and "changed" or read destroyed records.
    const std::string before = Text(map);
    entity.GetComponent<AmountComponent>(L::Amount).value = 99;
    entity.GetComponent<LabelComponent>(L::Label).text = "changed";
    entity.Destroy();
    EXPECT_EQ(Text(map), before);

    // A copy of the map holds copies of its own.
    ComponentMap copy = map;
    EXPECT_EQ(Text(copy), before);
    ASSERT_NE(copy.at("Amount").Component(), nullptr);
    // The pointers differ because copying a map also copies its component records, so neither map
    // depends on the other's lifetime.
    EXPECT_NE(copy.at("Amount").Component(), map.at("Amount").Component());
}

TEST_F(EntitySerializationTest, AMapWrittenFromAnEntityIsReadWithoutJsonInBetween) {
    TestEntity& source = Full();
    source.GetComponent<LabelComponent>(L::Label).text = "castle";
    const ComponentMap map = EntitySerializationExtensions::ToComponentMap(source);

    TestContext restored;
    TestEntity* entity = EntitySerializationExtensions::DeserializeEntity(restored, map);
    EXPECT_EQ(entity->GetComponentIndices(), source.GetComponentIndices());
    EXPECT_EQ(entity->GetComponent<AmountComponent>(L::Amount).value, 3);
    EXPECT_EQ(entity->GetComponent<LabelComponent>(L::Label).text, "castle");
    // The entity gets a record of its own, not the one in the map, so the map stays whole and can
    // be read again, as it is below.
    EXPECT_NE(entity->FindComponent(L::Amount), map.at("Amount").Component());
    EXPECT_EQ(Text(EntitySerializationExtensions::ToComponentMap(*entity)), Text(map));

    // Into a context whose kind of that name is another record type: read from the copy's JSON
    // form, which does not fit it.
    const std::vector<std::string> names = {"Amount"};
    const std::vector<Engine::Ecs::ComponentType> types = {
        Engine::Ecs::ComponentType::Of<PlaceComponent>("PlaceComponent")};
    // Here "Amount" stands for PlaceComponent, so the copied record cannot be used directly. Its
    // JSON form has the number 3 under "value", where the place needs an object with coordinates,
    // and reading it throws.
    Engine::Ecs::Context<TestEntity> other(1, 0, Engine::Ecs::ContextInfo{"Other", names, types});
    EXPECT_THROW(EntitySerializationExtensions::DeserializeEntity(other, map),
                 Engine::JsonReadError);
}

TEST(EntitySerializationRecords, AComponentWithoutARegisteredRecordIsAnError) {
    // The context knows the name and type of this component, but no record description exists for
    // it, and both writing and reading need one.
    struct Unregistered final : Engine::Ecs::IComponent {};
    const std::vector<std::string> names = {"Unregistered"};
    const std::vector<Engine::Ecs::ComponentType> types = {
        Engine::Ecs::ComponentType::Of<Unregistered>("UnregisteredComponent")};
    Engine::Ecs::Context<TestEntity> context(1, 0, Engine::Ecs::ContextInfo{"Other", names, types});
    TestEntity& entity = *context.CreateEntity();
    entity.AddComponent(0, std::make_unique<Unregistered>());
    EXPECT_THROW(EntitySerializationExtensions::ToComponentMap(entity), std::logic_error);
    // An empty object has no member that could fail to fit, so the error comes from the missing
    // record and not from the data. It is a logic_error, unlike the JsonReadError used for values
    // that do not fit.
    EXPECT_THROW(
        EntitySerializationExtensions::DeserializeComponent(context, 0, Engine::Json::object()),
        std::logic_error);
}

} // namespace
