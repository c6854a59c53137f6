/*
 * Checks how set-aside copies of a damaged file are named, listed, limited and removed, on real
 * files in a data folder made for each test. One test gets its copies by loading and saving
 * damaged preferences over and over; the other writes its files by hand, with similar names beside
 * them that must survive.
 */
#include "engine/storage/DamagedCopies.h"

#include "engine/storage/PlayerPrefs.h"
#include "tests/engine/storage/TempDataFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>

namespace {

using Engine::DamagedCopies;
using Engine::Testing::ReadFileBytes;

class DamagedCopiesTest : public ::testing::Test {
protected:
    std::filesystem::path File(const std::string& name) const { return data.Path() / name; }
    static void Write(const std::filesystem::path& path, const std::string& text) {
        std::ofstream(path, std::ios::binary) << text;
    }

    Engine::Testing::TempDataFolder data;
};

TEST_F(DamagedCopiesTest, EachDamageKeepsACopyOfItsOwnUpToTheNewestFive) {
    const auto prefs = File(Engine::PlayerPrefs::Constants::FILE_NAME);
    // Each round puts unparsable text over the good file of the round before, so the load finds
    // damage and the save sets that text aside. Seven rounds with five copies kept leave damages 3
    // to 7.
    for (int damage = 1; damage <= 7; ++damage) {
        Write(prefs, "{damaged " + std::to_string(damage));
        Engine::PlayerPrefs store(prefs);
        store.SetInt("a", damage);
        ASSERT_TRUE(store.Save());
        if (damage == 2) {
            const auto copies = DamagedCopies::List(prefs);
            ASSERT_EQ(copies.size(), 2U) << "the second damage keeps the first copy";
            EXPECT_EQ(ReadFileBytes(copies[0]), "{damaged 1");
            EXPECT_EQ(ReadFileBytes(copies[1]), "{damaged 2");
        }
    }
    const auto copies = DamagedCopies::List(prefs);
    ASSERT_EQ(copies.size(), DamagedCopies::Constants::KEPT);
    EXPECT_EQ(ReadFileBytes(copies.front()), "{damaged 3") << "the oldest went first";
    EXPECT_EQ(ReadFileBytes(copies.back()), "{damaged 7");
    // The optional number lets names stay apart when copies share a time stamp, which rounds this
    // quick can bring about.
    const std::regex name(R"(PlayerPrefs\.json\.damaged-\d{8}T\d{6}Z(\.\d+)?)");
    for (const auto& copy : copies) {
        EXPECT_TRUE(std::regex_match(copy.filename().string(), name)) << copy;
    }
    EXPECT_EQ(Engine::PlayerPrefs(prefs).GetInt("a"), 7);
}

TEST_F(DamagedCopiesTest, RemoveAllTakesEveryCopyWithItsCompanionsAndNothingElse) {
    const auto db = File("gameDB");
    Write(db, "live");
    const auto copy = DamagedCopies::NewName(db);
    Write(copy, "copy");
    Write(std::filesystem::path(copy).concat("-wal"), "log");
    // List leaves out this name without a time stamp, yet RemoveAll must take it and its -wal file
    // too.
    Write(File("gameDB.damaged"), "older build");
    Write(File("gameDB.damaged-wal"), "older log");
    Write(File("gameDB-wal"), "live log");
    Write(File("gameDBx.damaged-20260101T000000Z"), "another file's");

    EXPECT_EQ(DamagedCopies::List(db).size(), 1U) << "companions are not copies";
    EXPECT_TRUE(DamagedCopies::RemoveAll(db));
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(data.Path())) {
        left.push_back(entry.path().filename().string());
    }
    // A directory iterator gives entries in no set order, so they are sorted before comparing.
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"gameDB", "gameDB-wal",
                                              "gameDBx.damaged-20260101T000000Z"}));
}

} // namespace
