// Script texts of configuration records become script functions as soon as the record is read.

#include <string>

#include <gtest/gtest.h>

#include "data_model/generated/Contexts.h"
#include "framework/script/PrintTolvScriptFunction.h"
#include "framework/script/TolvScript.h"
#include "framework/serialization/ComponentRecords.h"

using namespace DataModel;

namespace {

using Tolv::Framework::Utils::TolvScript::TolvScript;

// Parses JSON literals into configuration records and checks which script functions the read
// leaves beside the plain fields. A test calls Read, which looks up the reader for the record type
// and fills a new record. That needs two things the fixture sets up before the test body runs: the
// constructed config member and the registration of Print.
class ConfigConversionTest : public ::testing::Test {
protected:
    // Has to come before a Read whose text calls #Print, because a function name that is not
    // registered makes the read throw.
    void SetUp() override { TolvScript::AddFunction<PrintTolvScriptFunction>("Print"); }

    ConfigContext config; // makes the Config record types known to the save format

    template <class T>
    static T Read(const char* json) {
        T record;
        // The result of Find is used without a test, so T must be a record type the save format
        // already knows.
        Tolv::EntityUtilities::ComponentRecords::Find(typeid(T))->ReadJson(
            Engine::Json::parse(json), record);
        return record;
    }
};

} // namespace

TEST_F(ConfigConversionTest, ScriptTextsBecomeFunctionsAndEmptyTextsLeaveThemAbsent) {
    // The text holds two calls separated by a space. Each call becomes one function, so the size
    // is 2 and at(1) is the Print of "b".
    const auto shop = Read<ShopProductConfigComponent>(
        R"j({"showInShop":true,"positionInShop":3,"rewardScript":"#Print(\"text\": \"a\") #Print(\"text\": \"b\")"})j");
    ASSERT_TRUE(shop.rewardFunctions.has_value());
    EXPECT_EQ(shop.rewardFunctions->size(), 2u);
    EXPECT_NE(dynamic_cast<PrintTolvScriptFunction*>(shop.rewardFunctions->at(1).get()), nullptr);
    EXPECT_TRUE(shop.showInShop);
    EXPECT_EQ(shop.positionInShop, 3);

    // An empty text and a missing key give the same result, an optional without a value, not one
    // that holds an empty vector.
    EXPECT_FALSE(
        Read<ShopProductConfigComponent>(R"j({"rewardScript":""})j").rewardFunctions.has_value());
    EXPECT_FALSE(
        Read<ShopProductConfigComponent>(R"j({"showInShop":false})j").rewardFunctions.has_value());

    // A condition is a single function, so its absence shows as a null pointer here and not as an
    // empty optional.
    const auto offer = Read<TimedOfferConfigComponent>(
        R"j({"createConditionScript":"#Print(\"text\": \"x\")","duration":3600})j");
    EXPECT_NE(offer.createCondition, nullptr);
    EXPECT_EQ(offer.duration, 3600);
    EXPECT_EQ(Read<TimedOfferConfigComponent>(R"j({"duration":60})j").createCondition, nullptr);

    const auto trait =
        Read<TraitEffectConfigComponent>(R"j({"trigger":"","effect":"#Print(\"text\": \"e\")"})j");
    EXPECT_EQ(trait.triggerFunction, nullptr);
    EXPECT_NE(trait.effectFunction, nullptr);

    // Conversion also reaches records nested in an array. All three elements are kept in order,
    // and only the first, whose text has a call, gets functions.
    const auto levels = Read<PlayerLevelConfigComponent>(
        R"j({"levels":[{"reward":"#Print(\"text\": \"up\")"},{"reward":""},{}]})j");
    ASSERT_EQ(levels.levels.size(), 3u);
    ASSERT_TRUE(levels.levels[0].rewardFunctions.has_value());
    EXPECT_EQ(levels.levels[0].rewardFunctions->size(), 1u);
    EXPECT_FALSE(levels.levels[1].rewardFunctions.has_value());
    EXPECT_FALSE(levels.levels[2].rewardFunctions.has_value());
}

TEST_F(ConfigConversionTest, AnUnregisteredFunctionFailsTheRead) {
    EXPECT_THROW(Read<TraitEffectConfigComponent>(R"j({"trigger":"#NoSuchFunction()"})j"),
                 std::exception);
}
