/*
 * Exercises a key-value service that stores its values as JSON text in the shared player
 * preferences. Each test writes through the service or straight into the shared preferences, then
 * reads back through the other side. What has really been saved is judged by a second PlayerPrefs
 * built from the file, so values that live only in memory do not show there.
 */
#include "framework/persistence/PersistenceService.h"

#include "engine/core/LogCapture.h"
#include "engine/storage/PlayerPrefs.h"
#include "tests/engine/storage/TempDataFolder.h"
#include "tests/framework/persistence/PersistenceTestSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace Tolv::Framework::Services::Persistence;
using Engine::PlayerPrefs;

class PersistenceServiceTest : public ::testing::Test {
protected:
    /// The preferences as the next start of the game will find them.
    PlayerPrefs OnDisk() const {
        return PlayerPrefs(folder.Path() / PlayerPrefs::Constants::FILE_NAME);
    }

    // Declared before the service, so it is built first and removed last.
    Engine::Testing::TempDataFolder folder;
    PersistenceService service;
};

TEST_F(PersistenceServiceTest, ValuesAreJsonTextsInThePreferencesAndAFlushSavesThem) {
    // Passing false skips the save: the value can be read at once but is not in the file. The next
    // Set without it writes out both keys.
    service.Set("last_map", Testing::SampleRecord{"m", 2, {}, std::nullopt, {}}, false);
    EXPECT_TRUE(service.Has("last_map"));
    EXPECT_FALSE(OnDisk().HasKey("last_map"));

    service.Set("tolv_console_history", std::vector<std::string>{"help", "print x"});
    EXPECT_EQ(OnDisk().GetString("tolv_console_history"), R"(["help","print x"])");
    EXPECT_EQ(service.Get("last_map", Testing::SampleRecord{}).gen, 2);
    EXPECT_EQ(
        OnDisk().GetString("last_map"),
        R"({"appVersion":"m","gen":2,"position":{"x":0.0,"y":0.0,"z":0.0},"note":null,"levels":[]})");
}

TEST_F(PersistenceServiceTest, ReadsValuesOtherCodeStoredAsNumbers) {
    PlayerPrefs::Shared().SetInt("tutorial_disabled", 1);
    EXPECT_EQ(service.Get("tutorial_disabled", 0), 1);
    EXPECT_EQ(service.Get("missing", 3), 3);
}

TEST_F(PersistenceServiceTest, RemoveAndRemoveAllDeleteFromTheStore) {
    service.Set("a", 1, false);
    service.Set("b", 2, false);
    service.Remove("a");
    EXPECT_FALSE(service.Has("a"));
    EXPECT_TRUE(service.Has("b"));
    service.RemoveAll();
    EXPECT_FALSE(service.Has("b"));
    service.Set("c", 3);
    // This is the first save in the test, so the file also shows that the removed keys left
    // nothing behind.
    EXPECT_EQ(OnDisk().Keys(), std::vector<std::string>{"c"});
}

TEST_F(PersistenceServiceTest, AnUnreadableValueReadsAsTheInitialValue) {
    PlayerPrefs::Shared().SetString("last_map", "{broken");
    Engine::LogCapture log;
    EXPECT_EQ(service.Get("last_map", 8), 8);
    EXPECT_TRUE(log.Contains("\"last_map\""));
    // A failed read logs the key and leaves the stored text as it was.
    EXPECT_EQ(PlayerPrefs::Shared().GetString("last_map"), "{broken");
}

} // namespace
