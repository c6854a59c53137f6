/*
 * Reduces the service's nested records to a single text or none. List properties look at their
 * first entry only: a title goes through that entry's content record, the text properties take its
 * plain_text.
 */
#include "framework/web/NotionRecords.h"

#include "framework/web/NotionPropertyRecords.h"

namespace Tolv::Framework::Utils::Notion {

OptionalText Text::TextContent::ToText() const {
    // An empty content counts as absent: content "" with link "x" gives "x".
    if (content && !content->empty()) {
        return content;
    }
    // Returned as it stands, so an empty link comes back as empty text, not none.
    return link;
}

OptionalText Text::TextContent::ToText(const std::optional<TextContent>& textContent) {
    return textContent ? textContent->ToText() : std::nullopt;
}

namespace {
OptionalText FirstPlainText(const std::vector<Text>& texts) {
    return texts.empty() ? std::nullopt : texts.front().plain_text;
}
} // namespace

OptionalText TitleProperty::Value() const {
    return title.empty() ? std::nullopt : Text::TextContent::ToText(title.front().text);
}

OptionalText TextProperty::Value() const {
    return FirstPlainText(rich_text);
}

OptionalText TextPropertyDefinition::Value() const {
    return FirstPlainText(text);
}

std::string NumberProperty::ToString() const {
    return Engine::FloatToText(number);
}

std::string CheckboxProperty::ToString() const {
    return checkbox ? "true" : "false";
}

OptionalText FormulaStringProperty::Value() const {
    return formula ? formula->string : std::nullopt;
}

} // namespace Tolv::Framework::Utils::Notion
