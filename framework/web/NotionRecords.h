#pragma once

// The plain records of the document-database service's JSON: public fields named exactly as
// the service's members and read by member name. Members a record lacks are ignored; fields a
// response lacks stay empty (an absent text or nested record is none, an absent list is empty).

#include <optional>
#include <string>
#include <vector>

#include "engine/records/FieldTable.h"

namespace Tolv::Framework::Utils::Notion {

/// A text of the service that may be absent (null or missing in the JSON).
using OptionalText = std::optional<std::string>;

// The fields every record with an id carries, listed again by each derived record's table.
#define TOLV_NOTION_ID_OBJECT_FIELDS                                                               \
    TOLV_FIELD(id), TOLV_FIELD(created_time), TOLV_FIELD(last_edited_time)
// The fields of Property, listed again by each derived record's table.
#define TOLV_NOTION_PROPERTY_FIELDS TOLV_FIELD(type), TOLV_FIELD(id)

/// A rich-text entry: titles, texts and captions are lists of these.
struct Text {
    struct TextContent {
        OptionalText content;
        OptionalText link;

        /// The content, or the link when the content is empty or absent.
        OptionalText ToText() const;
        /// As ToText; none for an absent content record.
        static OptionalText ToText(const std::optional<TextContent>& textContent);

        TOLV_FIELDS(TextContent, TOLV_FIELD(content), TOLV_FIELD(link))
    };

    struct Annotations {
        // Declared, so that clang can make one inside Text before Text is complete.
        Annotations() {}

        bool bold = false;
        bool italic = false;
        bool strikethrough = false;
        bool underline = false;
        bool code = false;
        OptionalText color;

        TOLV_FIELDS(Annotations, TOLV_FIELD(bold), TOLV_FIELD(italic), TOLV_FIELD(strikethrough),
                    TOLV_FIELD(underline), TOLV_FIELD(code), TOLV_FIELD(color))
    };

    OptionalText type;
    std::optional<TextContent> text;
    std::optional<Annotations> annotations;
    OptionalText plain_text;
    OptionalText href;

    TOLV_FIELDS(Text, TOLV_FIELD(type), TOLV_FIELD(text), TOLV_FIELD(annotations),
                TOLV_FIELD(plain_text), TOLV_FIELD(href))
};

struct IDObject {
    OptionalText id;
    OptionalText created_time;
    OptionalText last_edited_time;

    TOLV_FIELDS(IDObject, TOLV_NOTION_ID_OBJECT_FIELDS)
};

/// The description of a database; T is the caller's record of its properties, one field per
/// property named as the property.
template <class T>
struct Database : IDObject {
    std::vector<Text> title;
    T properties{};

    TOLV_FIELDS(Database, TOLV_NOTION_ID_OBJECT_FIELDS, TOLV_FIELD(title), TOLV_FIELD(properties))
};

/// One row of a database; T as for Database.
template <class T>
struct Page : IDObject {
    T properties{};

    TOLV_FIELDS(Page, TOLV_NOTION_ID_OBJECT_FIELDS, TOLV_FIELD(properties))
};

/// The pages one query response holds (only that response: further pages are not fetched).
template <class T>
struct DatabaseQueryResponse {
    std::vector<Page<T>> results;

    TOLV_FIELDS(DatabaseQueryResponse, TOLV_FIELD(results))
};

struct Date {
    OptionalText start;
    OptionalText end;

    TOLV_FIELDS(Date, TOLV_FIELD(start), TOLV_FIELD(end))
};

struct Property {
    OptionalText type;
    OptionalText id;

    TOLV_FIELDS(Property, TOLV_NOTION_PROPERTY_FIELDS)
};

struct OptionEntry {
    OptionalText id;
    OptionalText name;
    OptionalText color;

    TOLV_FIELDS(OptionEntry, TOLV_FIELD(id), TOLV_FIELD(name), TOLV_FIELD(color))
};

struct Options {
    std::vector<OptionEntry> options;

    TOLV_FIELDS(Options, TOLV_FIELD(options))
};

struct Person {
    OptionalText email;

    TOLV_FIELDS(Person, TOLV_FIELD(email))
};

struct UserObject : Property {
    OptionalText name;
    OptionalText avatar_url;
    std::optional<Person> person;

    TOLV_FIELDS(UserObject, TOLV_NOTION_PROPERTY_FIELDS, TOLV_FIELD(name), TOLV_FIELD(avatar_url),
                TOLV_FIELD(person))
};

/// The users of the workspace.
struct DatabaseUsers {
    std::vector<UserObject> results;

    TOLV_FIELDS(DatabaseUsers, TOLV_FIELD(results))
};

} // namespace Tolv::Framework::Utils::Notion
