/*
 * Reads the shared sample bodies into typed records and checks what their accessors return,
 * without any network traffic. The first three tests go from JSON text to record, while the last
 * two fill records by hand to reach cases the samples do not hold. Null, absent and empty JSON
 * members are the main concern, because callers see them as empty optionals or empty lists.
 */
#include "framework/web/NotionRecords.h"

#include <gtest/gtest.h>

#include "framework/web/NotionPropertyRecords.h"
#include "tests/framework/web/NotionSamples.h"

namespace Tolv::Framework::Utils::Notion {
namespace {

using Samples::QuestDefinitions;
using Samples::QuestProperties;

// The first page fills all the declared properties and also carries one called Unlisted, which the
// record type does not declare and which must not disturb the read. The second page leaves out
// Tags, Due and Owner, sets Tier and Key to null, and has empty lists for Name and Description.
TEST(NotionRecords, QueryResponseReadsEveryTypedProperty) {
    const auto response =
        Engine::FromJsonText<DatabaseQueryResponse<QuestProperties>>(Samples::QUERY_BODY);
    // Stops the test here on a wrong count, since the code below indexes both pages.
    ASSERT_EQ(response.results.size(), 2U)
        << "only the pages of this response, no further cursor pages";

    const Page<QuestProperties>& first = response.results[0];
    EXPECT_EQ(first.id, "p1");
    EXPECT_EQ(first.created_time, "2021-05-15T08:00:00.000Z");
    EXPECT_EQ(first.last_edited_time, "2021-05-16T08:00:00.000Z");
    const QuestProperties& quest = first.properties;
    EXPECT_EQ(quest.Name.type, "title");
    EXPECT_EQ(quest.Name.id, "title");
    EXPECT_EQ(quest.Name.Value(), "https://example.org/quest")
        << "an empty title content falls back to its link";
    // The sample holds two text parts for this property, and the value is that of the first one
    // alone.
    EXPECT_EQ(quest.Description.Value(), "Bring meat");
    EXPECT_EQ(quest.Reward.Value(), 1.5F);
    EXPECT_EQ(quest.Reward.ToString(), "1.5");
    EXPECT_TRUE(quest.Active.Value());
    EXPECT_EQ(quest.Active.ToString(), "true");
    // Tested before the lines below dereference it, because a null select gives an empty value.
    ASSERT_TRUE(quest.Tier.Value());
    EXPECT_EQ(quest.Tier.Value()->name, "Gold");
    EXPECT_EQ(quest.Tier.Value()->color, "yellow");
    ASSERT_EQ(quest.Tags.Value().size(), 2U);
    EXPECT_EQ(quest.Tags.Value()[1].name, "meat");
    ASSERT_TRUE(quest.Due.date);
    EXPECT_EQ(quest.Due.date->start, "2021-06-01");
    // The sample sends null for the end, which reads as no value rather than as an empty string.
    EXPECT_FALSE(quest.Due.date->end);
    // The text sits one level deeper here, in the string member of the formula object.
    EXPECT_EQ(quest.Key.Value(), "quest_1");
    ASSERT_EQ(quest.Owner.Value().size(), 1U);
    EXPECT_EQ(quest.Owner.Value()[0].name, "Ada");
    EXPECT_EQ(quest.Owner.Value()[0].type, "person");
    ASSERT_TRUE(quest.Owner.Value()[0].person);
    EXPECT_EQ(quest.Owner.Value()[0].person->email, "ada@example.org");

    const QuestProperties& sparse = response.results[1].properties;
    EXPECT_FALSE(response.results[1].created_time) << "members a response lacks stay empty";
    EXPECT_FALSE(sparse.Name.Value()) << "an empty title list has no value";
    EXPECT_FALSE(sparse.Description.Value());
    // A whole number is printed without a decimal point, although it is stored as a float.
    EXPECT_EQ(sparse.Reward.ToString(), "3");
    EXPECT_EQ(sparse.Active.ToString(), "false");
    EXPECT_FALSE(sparse.Tier.Value());
    EXPECT_FALSE(sparse.Key.Value());
    // The page has no Tags member at all, and the list is still usable and empty.
    EXPECT_TRUE(sparse.Tags.Value().empty());
    EXPECT_FALSE(sparse.Due.date);
    EXPECT_TRUE(sparse.Owner.Value().empty());
}

// The properties of a database describe columns, so Tier holds the options to choose from and not
// a chosen one.
TEST(NotionRecords, DatabaseReadsTitleAndPropertyDefinitions) {
    const auto database = Engine::FromJsonText<Database<QuestDefinitions>>(Samples::DATABASE_BODY);
    EXPECT_EQ(database.id, Samples::DATABASE_ID);
    EXPECT_EQ(database.last_edited_time, "2021-05-14T11:30:00.000Z");
    ASSERT_EQ(database.title.size(), 1U);
    const Text& title = database.title[0];
    EXPECT_EQ(title.type, "text");
    EXPECT_EQ(title.plain_text, "Quests");
    EXPECT_FALSE(title.href);
    ASSERT_TRUE(title.annotations);
    EXPECT_TRUE(title.annotations->italic);
    EXPECT_FALSE(title.annotations->bold);
    EXPECT_EQ(title.annotations->color, "default");
    EXPECT_EQ(Text::TextContent::ToText(title.text), "Quests");

    const QuestDefinitions& definitions = database.properties;
    EXPECT_EQ(definitions.Name.type, "title");
    // This sample entry has plain_text but no text object, so the value has to come from
    // plain_text.
    EXPECT_EQ(definitions.Notes.Value(), "Free text");
    ASSERT_TRUE(definitions.Tier.select);
    ASSERT_EQ(definitions.Tier.select->options.size(), 2U);
    EXPECT_EQ(definitions.Tier.select->options[1].name, "Silver");
    // An empty options list is still a definition: the optional is set and the list inside it has
    // no entries.
    ASSERT_TRUE(definitions.Tags.multi_select);
    EXPECT_TRUE(definitions.Tags.multi_select->options.empty());
}

TEST(NotionRecords, UsersReadPeopleAndBots) {
    const auto users = Engine::FromJsonText<DatabaseUsers>(Samples::USERS_BODY);
    ASSERT_EQ(users.results.size(), 2U);
    EXPECT_EQ(users.results[0].avatar_url, "https://example.org/ada.png");
    EXPECT_EQ(users.results[0].person->email, "ada@example.org");
    EXPECT_EQ(users.results[1].type, "bot");
    // The bot entry has no person member, while its avatar_url is an explicit null. Both end up as
    // empty optionals.
    EXPECT_FALSE(users.results[1].person);
    EXPECT_FALSE(users.results[1].avatar_url);
}

// Each row is checked twice, directly through ToText and through a title with a single entry, so
// the two paths cannot drift apart. Empty and absent content are treated alike. When there is no
// link either, the result is an empty optional, not an empty string.
TEST(NotionRecords, TextContentAndTitleFallbacks) {
    using Content = Text::TextContent;
    const struct {
        const char* what;
        std::optional<Content> content;
        OptionalText expected;
    } cases[] = {
        {"content", Content{"Quest", "https://l"}, "Quest"},
        {"empty content falls back to the link", Content{"", "https://l"}, "https://l"},
        {"absent content falls back to the link", Content{std::nullopt, "https://l"}, "https://l"},
        {"empty content without link", Content{"", std::nullopt}, std::nullopt},
        {"no content record", std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Content::ToText(c.content), c.expected) << c.what;
        TitleProperty title;
        title.title.push_back(Text{});
        title.title[0].text = c.content;
        EXPECT_EQ(title.Value(), c.expected) << c.what;
    }
    // With no entries there is nothing to take a first element from, and the value must be empty.
    EXPECT_FALSE(TitleProperty{}.Value()) << "no title entries";
}

// The text is the shortest form that names the float. 0.1F must give "0.1", without the extra
// digits that show up when its stored value is printed in full.
TEST(NotionRecords, NumberAndCheckboxTextForms) {
    const struct {
        float number;
        const char* text;
    } numbers[] = {{0.0F, "0"}, {3.0F, "3"}, {1.5F, "1.5"}, {0.1F, "0.1"}, {-2.25F, "-2.25"}};
    for (const auto& c : numbers) {
        NumberProperty property;
        property.number = c.number;
        EXPECT_EQ(property.ToString(), c.text);
    }
    CheckboxProperty checkbox;
    // A checkbox that was never filled counts as unchecked.
    EXPECT_EQ(checkbox.ToString(), "false");
    checkbox.checkbox = true;
    EXPECT_EQ(checkbox.ToString(), "true");
}

} // namespace
} // namespace Tolv::Framework::Utils::Notion
