/*
 * Supplies fixed JSON replies and the record types they are parsed into, shared by the record
 * tests and the client tests. The records stand for what a caller would declare for its own
 * database: one type for row values, one for column definitions. Expected values in both test
 * files are taken from these texts, so an edit here usually needs a matching edit there.
 */
#pragma once

// Response bodies in the service's format, and the caller records they are read into.

#include "framework/web/NotionPropertyRecords.h"

namespace Tolv::Framework::Utils::Notion::Samples {

/// The properties of a quest database row.
struct QuestProperties {
    // The member names equal the keys in QUERY_BODY, capitals included. "Unlisted" is in the body
    // but deliberately has no member here.
    TitleProperty Name;
    TextProperty Description;
    NumberProperty Reward;
    CheckboxProperty Active;
    SelectProperty Tier;
    MultiSelectProperty Tags;
    DateProperty Due;
    // In the sample this is a formula whose result is a string, or null in the second row.
    FormulaStringProperty Key;
    PeopleProperty Owner;

    // Names all nine members above. A new member belongs in both places.
    TOLV_FIELDS(QuestProperties, TOLV_FIELD(Name), TOLV_FIELD(Description), TOLV_FIELD(Reward),
                TOLV_FIELD(Active), TOLV_FIELD(Tier), TOLV_FIELD(Tags), TOLV_FIELD(Due),
                TOLV_FIELD(Key), TOLV_FIELD(Owner))
};

/// The property definitions of the quest database.
struct QuestDefinitions {
    // A plain Property is enough for this column, because the tests look at nothing but its type.
    Property Name;
    TextPropertyDefinition Notes;
    SelectPropertyDefinition Tier;
    MultiSelectPropertyDefinition Tags;

    TOLV_FIELDS(QuestDefinitions, TOLV_FIELD(Name), TOLV_FIELD(Notes), TOLV_FIELD(Tier),
                TOLV_FIELD(Tags))
};

// Must stay equal to the id inside DATABASE_BODY: the tests compare the two and also build request
// paths from this constant.
inline constexpr const char* DATABASE_ID = "d9824bdc-8445-4327-be8b-5b47500af6ce";

// Covers the variants a definition can show: a null link and href, a single annotation set to
// true, a text column with plain_text alone, a select with two options and a multi-select with
// none.
inline constexpr const char* DATABASE_BODY = R"({
  "object": "database",
  "id": "d9824bdc-8445-4327-be8b-5b47500af6ce",
  "created_time": "2021-05-13T10:00:00.000Z",
  "last_edited_time": "2021-05-14T11:30:00.000Z",
  "title": [{"type": "text", "text": {"content": "Quests", "link": null},
             "annotations": {"bold": false, "italic": true, "strikethrough": false, "underline": false,
                             "code": false, "color": "default"},
             "plain_text": "Quests", "href": null}],
  "properties": {
    "Name": {"id": "title", "type": "title", "title": {}},
    "Notes": {"id": "n%3D", "type": "text", "text": [{"type": "text", "plain_text": "Free text"}]},
    "Tier": {"id": "t1", "type": "select",
             "select": {"options": [{"id": "g", "name": "Gold", "color": "yellow"},
                                    {"id": "s", "name": "Silver", "color": "gray"}]}},
    "Tags": {"id": "t2", "type": "multi_select", "multi_select": {"options": []}}
  }
})";

// The first row is complete and the second is sparse, with nulls, empty lists and missing keys.
// The first title has empty content but a link, which triggers the fallback to the link. The end
// of the body announces a further page, so that a test can show that a query still sends one
// request.
inline constexpr const char* QUERY_BODY = R"({
  "object": "list",
  "results": [
    {"object": "page", "id": "p1", "created_time": "2021-05-15T08:00:00.000Z",
     "last_edited_time": "2021-05-16T08:00:00.000Z",
     "properties": {
       "Name": {"id": "title", "type": "title",
                "title": [{"type": "text", "text": {"content": "", "link": "https://example.org/quest"},
                           "plain_text": "", "href": "https://example.org/quest"}]},
       "Description": {"id": "d", "type": "rich_text",
                       "rich_text": [{"type": "text", "text": {"content": "Bring meat", "link": null},
                                      "plain_text": "Bring meat", "href": null},
                                     {"type": "text", "plain_text": "second"}]},
       "Reward": {"id": "r", "type": "number", "number": 1.5},
       "Active": {"id": "a", "type": "checkbox", "checkbox": true},
       "Tier": {"id": "s", "type": "select", "select": {"id": "g", "name": "Gold", "color": "yellow"}},
       "Tags": {"id": "t", "type": "multi_select",
                "multi_select": [{"id": "x", "name": "daily", "color": "red"},
                                 {"id": "y", "name": "meat", "color": "blue"}]},
       "Due": {"id": "u", "type": "date", "date": {"start": "2021-06-01", "end": null}},
       "Key": {"id": "f", "type": "formula", "formula": {"type": "string", "string": "quest_1"}},
       "Owner": {"id": "o", "type": "people",
                 "people": [{"object": "user", "id": "u1", "type": "person", "name": "Ada",
                             "avatar_url": null, "person": {"email": "ada@example.org"}}]},
       "Unlisted": {"id": "z", "type": "url", "url": "https://example.org"}
     }},
    {"object": "page", "id": "p2",
     "properties": {
       "Name": {"id": "title", "type": "title", "title": []},
       "Description": {"id": "d", "type": "rich_text", "rich_text": []},
       "Reward": {"id": "r", "type": "number", "number": 3},
       "Active": {"id": "a", "type": "checkbox", "checkbox": false},
       "Tier": {"id": "s", "type": "select", "select": null},
       "Key": {"id": "f", "type": "formula", "formula": null}
     }}
  ],
  "next_cursor": "p3",
  "has_more": true
})";

// One person with an avatar and an email, and one bot with neither. The client tests also compare
// this text character by character with a log line and use it as a stock reply, so its spacing
// matters there.
inline constexpr const char* USERS_BODY = R"({
  "object": "list",
  "results": [
    {"object": "user", "id": "u1", "type": "person", "name": "Ada",
     "avatar_url": "https://example.org/ada.png", "person": {"email": "ada@example.org"}},
    {"object": "user", "id": "b1", "type": "bot", "name": "Helper", "avatar_url": null, "bot": {}}
  ],
  "next_cursor": null,
  "has_more": false
})";

// Valid JSON that has neither an id nor a title. Read as a database it therefore gives a record
// with those members empty, not a parse failure.
inline constexpr const char* ERROR_BODY =
    R"({"object": "error", "status": 404, "code": "object_not_found", "message": "Could not find database."})";

} // namespace Tolv::Framework::Utils::Notion::Samples
