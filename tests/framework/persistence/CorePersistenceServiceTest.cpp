/*
 * Exercises a key-value map that sits on top of the database store and is kept there as one JSON
 * object under a single key. Values go into the map as JSON text, Save hands the whole map to the
 * store, and a newly built service loads it back. A restart is played by closing one store and
 * service pair in an inner scope and opening another on the same temporary folder. The service
 * borrows the store, so the store is declared first and outlives it.
 */
#include "framework/persistence/CorePersistenceService.h"
#include "framework/persistence/DatabaseService.h"

#include "engine/core/LogCapture.h"
#include "tests/engine/storage/TempDataFolder.h"
#include "tests/framework/persistence/PersistenceTestSupport.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

using namespace Tolv::Framework::Services::Persistence;
using Testing::SampleRecord;

class CorePersistenceServiceTest : public ::testing::Test {
protected:
    // Set up before the test body runs, so each DatabaseService built there opens its file in this
    // folder and tests share no saved state.
    Engine::Testing::TempDataFolder folder;
    Engine::LogCapture log;
};

TEST_F(CorePersistenceServiceTest, GetOfAMissingKeyStoresTheInitialValueForLaterReads) {
    DatabaseService store;
    CorePersistenceService core(store);
    EXPECT_FALSE(core.Has("event_index"));
    EXPECT_EQ(core.Get("event_index", 7), 7);
    EXPECT_EQ(core.GetText("event_index"), "7");
    // The first Get put 7 into the map, so the second initial value, 9, is ignored.
    EXPECT_EQ(core.Get("event_index", 9), 7);
    EXPECT_TRUE(core.Has("event_index"));
    EXPECT_FALSE(store.Has(CorePersistenceService::Constants::PERSISTENCE_KEY))
        << "nothing stored before Save";
}

TEST_F(CorePersistenceServiceTest, ChangesReachTheStoreOnlyThroughSave) {
    {
        DatabaseService store;
        CorePersistenceService core(store);
        core.Set("is_accepted", true);
        core.Set("user_id_key", std::string("u-1"));
        // Passing true also flushes the store, so this map survives the scope. The Set and Remove
        // below change the map in memory and are dropped with it.
        core.Save(true);
        core.Set("event_index", 3);
        core.Remove("user_id_key");
    }
    {
        DatabaseService store;
        CorePersistenceService core(store);
        EXPECT_TRUE(core.Get("is_accepted", false));
        EXPECT_EQ(core.Get("user_id_key", "none"), "u-1") << "the Remove was not saved";
        EXPECT_FALSE(core.Has("event_index")) << "the Set was not saved";
        core.Remove("user_id_key");
        // Removing a key the map does not hold must be harmless.
        core.Remove("never-held");
        // Hands the changed map to the store without a flush, so it is lost when the store closes
        // and the earlier file contents win.
        core.Save(false);
    }
    DatabaseService store;
    CorePersistenceService core(store);
    EXPECT_EQ(core.Get("user_id_key", "none"), "u-1") << "Save(false) left the file as it was";
}

TEST_F(CorePersistenceServiceTest, HasFallsBackToTheUnderlyingStore) {
    DatabaseService store;
    store.Set("board_data", SampleRecord{});
    CorePersistenceService core(store);
    EXPECT_TRUE(core.Has("board_data"));
    EXPECT_FALSE(core.Has("meta_data"));
    // Has and Get differ here: Has also asks the store, while Get looks in the map alone and so
    // yields the initial value 5.
    EXPECT_EQ(core.Get("board_data", 5), 5) << "the map itself does not read the store's records";
}

TEST_F(CorePersistenceServiceTest, StoredFormIsAnObjectOfJsonTexts) {
    DatabaseService store;
    CorePersistenceService core(store);
    const auto installDate =
        std::chrono::sys_days{std::chrono::year{2024} / 3 / 5} + std::chrono::hours{17};
    core.Set("is_accepted", true);
    core.Set("event_index", 12);
    // 0.25 is exact in binary, so its printed text does not depend on rounding.
    core.Set("session_time", 0.25F);
    // The text is encoded twice: once as a JSON string inside the map, then again as a string
    // member when the map is printed. Parsing the outer object undoes one layer, which is why the
    // quotes and the backslash are still there below.
    core.Set("user_id_key", std::string("ab\"c"));
    core.Set("install_date", std::chrono::system_clock::time_point(installDate));
    core.Set("ab_test_variant_key", SampleRecord{"v", 1, {}, std::nullopt, {}});
    core.Save();

    auto stored =
        Engine::Json::parse(*store.GetText(CorePersistenceService::Constants::PERSISTENCE_KEY));
    ASSERT_TRUE(stored.is_object());
    for (const auto& [key, value] : stored.items()) {
        EXPECT_TRUE(value.is_string()) << key;
    }
    EXPECT_EQ(stored["is_accepted"], "true");
    EXPECT_EQ(stored["event_index"], "12");
    EXPECT_EQ(stored["session_time"], "0.25");
    EXPECT_EQ(stored["user_id_key"], R"("ab\"c")");
    EXPECT_EQ(stored["install_date"], R"("2024-03-05T17:00:00Z")");
    EXPECT_EQ(
        stored["ab_test_variant_key"],
        R"({"appVersion":"v","gen":1,"position":{"x":0.0,"y":0.0,"z":0.0},"note":null,"levels":[]})");
}

TEST_F(CorePersistenceServiceTest, TypedValuesComeBackAfterARestart) {
    const auto date = std::chrono::system_clock::time_point(
        std::chrono::sys_days{std::chrono::year{2023} / 12 / 31});
    const SampleRecord record{"2.0", 9, {1.0F, 2.0F, 3.5F}, "note", {4}};
    {
        DatabaseService store;
        CorePersistenceService core(store);
        core.Set("flag", false);
        // 2 to the power 40 does not fit in 32 bits, so a narrowing on the way out or back would
        // show.
        core.Set("long", 1LL << 40);
        core.Set("double", 0.1);
        core.Set("date", date);
        core.Set("record", record);
        core.Save();
    }
    DatabaseService store;
    CorePersistenceService core(store);
    EXPECT_FALSE(core.Get("flag", true));
    EXPECT_EQ(core.Get("long", 0LL), 1LL << 40);
    // Exact equality is intended: the printed number must have enough digits to parse back to the
    // same double.
    EXPECT_EQ(core.Get("double", 0.0), 0.1);
    EXPECT_EQ(core.Get("date", std::chrono::system_clock::time_point{}), date);
    EXPECT_EQ(core.Get("record", SampleRecord{}), record);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0U);
}

TEST_F(CorePersistenceServiceTest, AnUnreadableValueReadsAsTheInitialValueAndStaysInTheMap) {
    DatabaseService store;
    CorePersistenceService core(store);
    // SetText takes the text as it is, without parsing it, so the fault comes to light at the
    // read.
    core.SetText("session_index", "{not json");
    core.Set("user_id_key", std::string("text"));

    EXPECT_EQ(core.Get("session_index", 4), 4);
    EXPECT_EQ(core.Get("user_id_key", 5), 5) << "valid JSON of another type";
    auto errors = log.Messages(Engine::LogLevel::Error);
    ASSERT_EQ(errors.size(), 2U);
    // Errors come in the order of the reads, and each names its key in quotes.
    EXPECT_NE(errors[0].find("\"session_index\""), std::string::npos) << errors[0];
    EXPECT_NE(errors[1].find("\"user_id_key\""), std::string::npos) << errors[1];
    EXPECT_EQ(core.GetText("session_index"), "{not json");
}

TEST_F(CorePersistenceServiceTest, ADamagedStoredMapIsReportedAndLeftUntilTheNextSave) {
    // Three ways to be wrong: an object cut short, valid JSON that is an array, and an object
    // whose member is a number instead of a JSON text.
    const char* damagedForms[] = {R"({"is_accepted": "true", )", R"(["is_accepted"])",
                                  R"({"event_index": 3})"};
    for (const char* damaged : damagedForms) {
        SCOPED_TRACE(damaged);
        DatabaseService store;
        store.SetText(CorePersistenceService::Constants::PERSISTENCE_KEY, damaged);
        // The store of a later round opens the file left by the round before, so the log is
        // emptied here to count what the constructor below reports.
        log.Clear();

        CorePersistenceService core(store);
        auto errors = log.Messages(Engine::LogLevel::Error);
        ASSERT_EQ(errors.size(), 1U);
        EXPECT_NE(errors[0].find("\"core_persistence\""), std::string::npos) << errors[0];
        EXPECT_FALSE(core.Has("is_accepted"));
        // Loading must not overwrite the damaged text; the Save below replaces it with a map of
        // the new key alone.
        EXPECT_EQ(store.GetText(CorePersistenceService::Constants::PERSISTENCE_KEY), damaged);

        core.Set("is_accepted", true);
        core.Save();
        EXPECT_EQ(store.GetText(CorePersistenceService::Constants::PERSISTENCE_KEY),
                  R"({"is_accepted":"true"})");
    }
}

} // namespace
