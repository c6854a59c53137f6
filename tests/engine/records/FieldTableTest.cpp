/*
 * Exercises field tables: a type lists its members in TOLV_FIELDS, and the engine writes, reads,
 * copies and looks them up through that list. UnitRecord mixes the kinds of entry, so most tests
 * run on it, while small local types cover copying and pointer fields. A read fills an existing
 * object from JSON and then runs its OnAfterRead hook, which derives further members from what was
 * read. Failed reads throw a JsonReadError whose text starts with the path to the bad value, if it
 * has one.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/records/FieldTable.h"

namespace {

// The gaps between the values show that JSON holds the enumerator's number, not its position:
// Archer is written as 3, not 1.
enum class UnitKind { Hero = 0, Archer = 3, Giant = 7 };

// Has no field table, and so no JSON form; UnitRecord can list a pointer to it only as a derived
// field.
struct Opaque {
    int value = 0;
};

// The element type of UnitRecord's levels, so errors and round trips pass through a nested table.
// It has no after-read hook.
struct LevelRow {
    double requiredXp = 0;
    Engine::Vector2 boardSize;

    TOLV_FIELDS(LevelRow, TOLV_FIELD(requiredXp), TOLV_FIELD(boardSize))
};

class UnitRecord {
public:
    int level = 1;
    float speed = 0.1f;
    std::optional<std::string> bundleId;
    Engine::Vector3 position;
    Engine::Vector2Int cell;
    UnitKind kind = UnitKind::Hero;
    std::vector<LevelRow> levels;
    std::vector<std::string> tagList;  // filled from `tags` after reading
    std::unique_ptr<Opaque> notCopied; // derived, no JSON form, not copyable
    // Counts the runs of the hook. It is neither written to JSON nor read from it, so a number in
    // the text cannot disturb the count.
    int afterReadCalls = 0;

    const std::string& Tags() const { return tags; }

private:
    std::string tags; // read from JSON only

    // Splits tags at the commas. For "a,b" the first comma is at 1, giving "a"; the search from 2
    // finds none, so the rest, "b", is added and the loop ends. Empty tags give an empty list,
    // "a,,b" keeps an empty middle entry, and a comma at the very end adds nothing.
    void OnAfterRead() {
        ++afterReadCalls;
        // The same object can be read more than once, and the entries of an earlier read would
        // otherwise pile up.
        tagList.clear();
        std::size_t start = 0;
        while (start < tags.size()) {
            const auto comma = tags.find(',', start);
            // Without a further comma the count is far larger than the text, and substr cuts it to
            // what is left.
            tagList.push_back(tags.substr(start, comma - start));
            if (comma == std::string::npos) {
                break;
            }
            start = comma + 1;
        }
    }

public:
    // The order of this list is the order of the written members. bundleId goes by another name in
    // JSON, tags is read but not written, and the derived entries are neither.
    TOLV_FIELDS(UnitRecord, TOLV_FIELD(level), TOLV_FIELD(speed),
                TOLV_FIELD_NAMED(bundleId, "bundle_id"), TOLV_FIELD(position), TOLV_FIELD(cell),
                TOLV_FIELD(kind), TOLV_FIELD(levels), TOLV_FIELD_JSON_ONLY(tags),
                TOLV_FIELD_DERIVED(tagList), TOLV_FIELD_DERIVED(notCopied),
                TOLV_FIELD_EX(afterReadCalls, "afterReadCalls", Engine::FieldFlags::ReadOnly))
};

} // namespace

TEST(FieldTable, WritesFieldsInDeclarationOrderWithJsonNamesAndNulls) {
    UnitRecord unit;
    unit.position = {1.5f, -2, 0.1f};
    unit.cell = {3, -4};
    unit.kind = UnitKind::Archer;
    unit.levels.push_back({12.5, {9, 16}});
    // Set so that a written derived field would show up in the text below.
    unit.tagList = {"never", "written"};

    EXPECT_EQ(
        Engine::ToJsonText(unit),
        R"({"level":1,"speed":0.1,"bundle_id":null,"position":{"x":1.5,"y":-2.0,"z":0.1},)"
        R"("cell":{"x":3,"y":-4},"kind":3,"levels":[{"requiredXp":12.5,"boardSize":{"x":9.0,"y":16.0}}]})");
}

TEST(FieldTable, ReadsByJsonNameAndKeepsDefaultsOfMissingMembers) {
    UnitRecord unit;
    // Members left out, here level, speed and the x and z of position, keep what the object held.
    // Unknown members and those of fields that are not read are passed over; had 99 been read, the
    // hook would have left 100.
    Engine::FromJsonText(R"({"bundle_id":"com.example","kind":7,"tags":"a,b","position":{"y":2},)"
                         R"("unknown":[1,2,3],"tagList":["ignored"],"afterReadCalls":99})",
                         unit);
    EXPECT_EQ(unit.level, 1);
    EXPECT_FLOAT_EQ(unit.speed, 0.1f);
    EXPECT_EQ(unit.bundleId, "com.example");
    EXPECT_EQ(unit.kind, UnitKind::Giant);
    EXPECT_EQ(unit.position, Engine::Vector3(0, 2, 0)); // vectors read back by member name
    EXPECT_EQ(unit.Tags(), "a,b");
    EXPECT_EQ(unit.tagList, (std::vector<std::string>{"a", "b"})); // derived, from the hook
    EXPECT_EQ(unit.afterReadCalls, 1); // read-only for tools, still not read: no Read flag

    // Reads into the object already filled above: an explicit null empties the optional, where a
    // missing member would have left it alone.
    Engine::FromJsonText(R"({"bundle_id":null})", unit);
    EXPECT_FALSE(unit.bundleId.has_value());
}

TEST(FieldTable, RoundTripOfWrittenFields) {
    UnitRecord unit;
    unit.level = 42;
    // A third has no exact decimal form, so the exact comparison below holds only if enough digits
    // are written.
    unit.speed = 1.0f / 3.0f;
    unit.bundleId = "id";
    unit.position = {1e-7f, 3.4e38f, -0.0f};
    unit.levels = {{1, {1, 2}}, {2.25, {3, 4}}};
    const auto back = Engine::FromJson<UnitRecord>(Engine::ToJson(unit));
    EXPECT_EQ(back.level, 42);
    EXPECT_EQ(back.speed, unit.speed);
    EXPECT_EQ(back.bundleId, unit.bundleId);
    EXPECT_EQ(back.position, unit.position);
    ASSERT_EQ(back.levels.size(), 2u);
    EXPECT_EQ(back.levels[1].boardSize, Engine::Vector2(3, 4));
}

TEST(FieldTable, WrongKindsNameTheirPath) {
    struct Case {
        const char* text;
        const char* message;
    };
    // A path joins member names with dots and puts list positions in brackets, counted from 0: the
    // empty first row is accepted, so the error lies in levels[1]. A wrong kind at the top has no
    // path in front.
    const Case cases[] = {
        {R"({"level":"three"})", "level: expected an integer, found a string"},
        {R"({"level":2.5})", "level: number 2.5 is not an integer in range"},
        {R"({"level":3000000000})", "level: number 3000000000 is out of range"},
        {R"({"levels":[{},{"boardSize":{"x":true}}]})",
         "levels[1].boardSize.x: expected a number, found a boolean"},
        {R"({"position":[1,2,3]})",
         "position: expected an object with \"x\" and \"y\", found an array"},
        {R"([1])", "expected an object, found an array"},
    };
    for (const auto& c : cases) {
        UnitRecord unit;
        try {
            Engine::FromJsonText(c.text, unit);
            // Reached only when the read did not throw.
            ADD_FAILURE() << c.text << " was accepted";
        } catch (const Engine::JsonReadError& error) {
            EXPECT_STREQ(error.what(), c.message) << c.text;
        }
    }
    UnitRecord unit;
    Engine::FromJsonText(R"({"level":3.0})", unit); // a whole number written as a float
    EXPECT_EQ(unit.level, 3);
}

TEST(FieldTable, NamesFlagsAndByNameAccess) {
    const auto& table = Engine::Fields<UnitRecord>();
    EXPECT_EQ(table.Name(), "UnitRecord");
    ASSERT_EQ(table.Fields().size(), 11u);
    EXPECT_EQ(table.Fields()[2].Name(), "bundleId");
    EXPECT_EQ(table.Fields()[2].JsonName(), "bundle_id");
    // Both lookups must give the same entry, not merely equal ones.
    EXPECT_EQ(table.FindByJsonName("bundle_id"), table.Find("bundleId"));

    const auto* tags = table.Find("tags");
    ASSERT_NE(tags, nullptr);
    EXPECT_TRUE(tags->IsReadFromJson());
    EXPECT_FALSE(tags->IsWrittenToJson());
    EXPECT_TRUE(tags->IsPrivate());
    const auto* derived = table.Find("notCopied");
    ASSERT_NE(derived, nullptr);
    EXPECT_FALSE(derived->HasJsonForm());
    EXPECT_FALSE(derived->IsCopyable());
    EXPECT_TRUE(table.Find("afterReadCalls")->IsReadOnly());
    EXPECT_TRUE(table.HasAfterReadHook());
    EXPECT_FALSE(Engine::Fields<LevelRow>().HasAfterReadHook());

    UnitRecord unit;
    ASSERT_NE(Engine::GetField<int>(unit, "level"), nullptr);
    *Engine::GetField<int>(unit, "level") = 7;
    EXPECT_EQ(unit.level, 7);
    // The type asked for must match the field's own; an int is not converted to float. A wrong
    // type and an unknown name both give null instead of throwing.
    EXPECT_EQ(Engine::GetField<float>(unit, "level"), nullptr); // wrong type
    EXPECT_EQ(Engine::GetField<int>(unit, "missing"), nullptr);

    EXPECT_TRUE(Engine::SetFieldJson(unit, "position", Engine::Json{{"x", 4}}));
    EXPECT_EQ(unit.position.x, 4.0f);
    EXPECT_EQ(Engine::GetFieldJson(unit, "kind"), Engine::Json(0));
    // A field without a JSON form is refused with false, while a value of the wrong kind for a
    // field that has one throws, as the next line shows.
    EXPECT_FALSE(Engine::SetFieldJson(unit, "notCopied", 1));
    EXPECT_THROW(Engine::SetFieldJson(unit, "level", "x"), Engine::JsonReadError);
}

// Derived fields stay out of JSON but are still copied where their type allows it. The shared
// pointer is copied, so both holders end up with one vector; the unique pointer is skipped and
// stays null in the target.
TEST(FieldTable, ShallowCopySharesObjectsAndSkipsUncopyable) {
    struct Holder {
        std::shared_ptr<std::vector<int>> shared = std::make_shared<std::vector<int>>();
        std::unique_ptr<int> owned;
        int plain = 0;
        TOLV_FIELDS(Holder, TOLV_FIELD_DERIVED(shared), TOLV_FIELD_DERIVED(owned),
                    TOLV_FIELD(plain))
    };
    Holder from;
    from.plain = 5;
    from.owned = std::make_unique<int>(1);
    // Starts with a vector of its own, so equal pointers afterwards prove that the copy replaced
    // it.
    Holder to;
    Engine::CopyFields(from, to);
    EXPECT_EQ(to.plain, 5);
    EXPECT_EQ(to.shared, from.shared);
    EXPECT_EQ(to.owned, nullptr);
}

TEST(FieldTable, UniquePointerFieldsAreNullOrObject) {
    struct Outer {
        std::unique_ptr<LevelRow> row;
        std::shared_ptr<LevelRow> shared;
        TOLV_FIELDS(Outer, TOLV_FIELD(row), TOLV_FIELD(shared))
    };
    Outer outer;
    EXPECT_EQ(Engine::ToJsonText(outer), R"({"row":null,"shared":null})");
    // Both pointers are null here, so the read has to create the objects before filling them.
    Engine::FromJsonText(R"({"row":{"requiredXp":2},"shared":{"requiredXp":3}})", outer);
    ASSERT_NE(outer.row, nullptr);
    EXPECT_EQ(outer.row->requiredXp, 2);
    ASSERT_NE(outer.shared, nullptr);
    EXPECT_EQ(outer.shared->requiredXp, 3);
}
