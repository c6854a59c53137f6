#pragma once

// Typed property records for the caller's properties record T of Database<T> and Page<T>: one
// per kind of database property, each with the service's member for its value and, where it
// has one, a read-only Value() and a text form.

#include <optional>
#include <string>
#include <vector>

#include "framework/web/NotionRecords.h"

namespace Tolv::Framework::Utils::Notion {

struct TitleProperty : Property {
    std::vector<Text> title;

    /// The first entry's text (its content, or its link when the content is empty); none when
    /// the list is empty or the first entry has no text.
    OptionalText Value() const;

    TOLV_FIELDS(TitleProperty, TOLV_NOTION_PROPERTY_FIELDS, TOLV_FIELD(title))
};

struct TextProperty : Property {
    std::vector<Text> rich_text;

    /// The first entry's plain text; none when the list is empty.
    OptionalText Value() const;

    TOLV_FIELDS(TextProperty, TOLV_NOTION_PROPERTY_FIELDS, TOLV_FIELD(rich_text))
};

struct TextPropertyDefinition : Property {
    std::vector<Text> text;

    /// The first entry's plain text; none when the list is empty.
    OptionalText Value() const;

    TOLV_FIELDS(TextPropertyDefinition, TOLV_NOTION_PROPERTY_FIELDS, TOLV_FIELD(text))
};

struct SelectProperty : Property {
    std::optional<OptionEntry> select;

    const std::optional<OptionEntry>& Value() const { return select; }

    TOLV_FIELDS(SelectProperty, TOLV_NOTION_PROPERTY_FIELDS, TOLV_FIELD(select))
};

struct MultiSelectProperty : Property {
    std::vector<OptionEntry> multi_select;

    const std::vector<OptionEntry>& Value() const { return multi_select; }

    TOLV_FIELDS(MultiSelectProperty, TOLV_NOTION_PROPERTY_FIELDS, TOLV_FIELD(multi_select))
};

struct SelectPropertyDefinition : Property {
    std::optional<Options> select;

    TOLV_FIELDS(SelectPropertyDefinition, TOLV_NOTION_PROPERTY_FIELDS, TOLV_FIELD(select))
};

struct MultiSelectPropertyDefinition : Property {
    std::optional<Options> multi_select;

    TOLV_FIELDS(MultiSelectPropertyDefinition, TOLV_NOTION_PROPERTY_FIELDS,
                TOLV_FIELD(multi_select))
};

struct NumberProperty : Property {
    float number = 0.0F;

    float Value() const { return number; }
    /// The number in its shortest round-trip text ("1.5", "3").
    std::string ToString() const;

    TOLV_FIELDS(NumberProperty, TOLV_NOTION_PROPERTY_FIELDS, TOLV_FIELD(number))
};

struct CheckboxProperty : Property {
    bool checkbox = false;

    bool Value() const { return checkbox; }
    /// "true" or "false".
    std::string ToString() const;

    TOLV_FIELDS(CheckboxProperty, TOLV_NOTION_PROPERTY_FIELDS, TOLV_FIELD(checkbox))
};

struct DateProperty : Property {
    std::optional<Date> date;

    TOLV_FIELDS(DateProperty, TOLV_NOTION_PROPERTY_FIELDS, TOLV_FIELD(date))
};

struct FormulaStringProperty : Property {
    struct FormulaString {
        OptionalText type;
        OptionalText string;

        TOLV_FIELDS(FormulaString, TOLV_FIELD(type), TOLV_FIELD(string))
    };

    std::optional<FormulaString> formula;

    /// The formula's string; none when the formula is absent.
    OptionalText Value() const;

    TOLV_FIELDS(FormulaStringProperty, TOLV_NOTION_PROPERTY_FIELDS, TOLV_FIELD(formula))
};

struct PeopleProperty : Property {
    std::vector<UserObject> people;

    const std::vector<UserObject>& Value() const { return people; }

    TOLV_FIELDS(PeopleProperty, TOLV_NOTION_PROPERTY_FIELDS, TOLV_FIELD(people))
};

} // namespace Tolv::Framework::Utils::Notion
