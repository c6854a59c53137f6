/*
 * Runs the whole start-up against a real SQLite file several times within one test. A normal first
 * start writes the records, the game is left, the test rewrites rows through its own connection,
 * and the next launch has to cope with them. Results are read from the entities, the captured log
 * and the rows written on leaving. The order matters: rows are edited only between Leave and the
 * next Launch, while no game is running that could save over them. Only the first start taps the
 * consent button; later launches on the same data folder reach the Town without it.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <limits>
#include <regex>
#include <string>

#include "data_model/generated/ContextsExtensions.h"
#include "engine/core/LogCapture.h"
#include "engine/platform/DeviceClock.h"
#include "engine/platform/NotificationManager.h"
#include "engine/storage/DamagedCopies.h"
#include "framework/debug/Dbg.h"
#include "framework/persistence/SqliteConnection.h"
#include "tests/startup/init/StartupFixture.h"

using namespace DataModel;
using StartupTest::StartupFixture;
using Tolv::Framework::Services::Persistence::SqliteConnection;

namespace {

// The device clock is pinned here, so a saved date counts as past or future the same way on
// whatever day the tests run.
Engine::DateTime Instant() {
    return Engine::DateTimeFromText("2026-03-01T10:00:00Z");
}

// Starts from saves damaged behind the game's back, in a real "gameDB", and checks that the
// start-up still reaches the Town with what could be read.
class SavedPlayerRestoreTest : public StartupFixture {
protected:
    std::filesystem::path Database() const { return dataFolder.Path() / "gameDB"; }

    /// A first start accepted on the consent screen, played to the Town and left: gameDB then
    /// holds "meta_data" and "board_data".
    void PlayAFirstStart() {
        // Pinned before the launch, so that the first save is already made under the fixed time.
        Engine::Platform::DeviceClock::Pin(Instant());
        Launch();
        Frame();
        TapAccept();
        RunToTown();
        Leave();
    }
    // Gives up after 600 frames, 10 s of stepped time at 60 frames a second, and doesn't report
    // it. Callers therefore assert InTown() afterwards. The ten extra frames let the Town run a
    // little before a test looks at it.
    void RunToTown() {
        for (int frames = 0; frames < 600 && !InTown(); ++frames) {
            Frame();
        }
        Frames(10);
    }
    // Ends the game but keeps the data folder, so the next Launch starts from what was saved. The
    // scenes go first, while the services their objects may use still exist. The tests expect the
    // player and board rows to be written by the time this returns.
    void Leave() {
        Engine::SceneManager::Instance().Reset();
        GameServices::Reset();
        AppServices::Reset();
    }
    // No state entity is active early in start-up, so null simply means not there yet.
    static bool InTown() {
        GameEntity* state = Contexts::sharedInstance().game().activeGameStateEntity();
        return state != nullptr && state->isTownGameState();
    }

    // A missing row and a null column both give an empty string, which is how the deletion test
    // recognises a record that is gone.
    std::string Stored(const std::string& key) const {
        SqliteConnection db(Database());
        auto select = db.Prepare(R"(SELECT "Data" FROM "DatabaseItem" WHERE "Key" = ?)");
        select.Bind(1, key);
        return select.Step() ? select.ColumnText(0).value_or("") : "";
    }
    // Changes an existing row only: with an unknown key the UPDATE matches nothing and nothing is
    // stored. A first start must therefore have saved the record before.
    void Store(const std::string& key, const std::string& data) const {
        SqliteConnection db(Database());
        auto update = db.Prepare(R"(UPDATE "DatabaseItem" SET "Data" = ? WHERE "Key" = ?)");
        update.Bind(1, data);
        update.Bind(2, key);
        update.Step();
    }
    // The stored text must be valid JSON, so damage that breaks the syntax goes through Store
    // instead. An ASSERT failing inside `change` leaves only that function; the record is still
    // written back as it stands.
    void Edit(const std::string& key, const std::function<void(Engine::Json&)>& change) const {
        Engine::Json record = Engine::Json::parse(Stored(key));
        change(record);
        Store(key, record.dump());
    }

    static MetaEntity* Meta(const std::string& id) {
        return ContextsExtensions::GetEntityWithUniqueId(Contexts::sharedInstance().meta(), id);
    }
    static std::size_t BoardUnits() {
        return Contexts::sharedInstance().game().GetGroup(GameMatcher::Unit()).Count();
    }
};

// Damages single values inside records that otherwise read well: a text where the first currency's
// amount belongs, a second currency listed twice, and an extra unit with a text as its x position.
TEST_F(SavedPlayerRestoreTest, AnUnreadableEntityIsLeftOutAndTheRestOfThePlayerAndBoardStart) {
    PlayAFirstStart();
    std::size_t savedUnits = 0;
    std::string goldId;
    Edit("meta_data", [&](Engine::Json& meta) {
        auto& currencies = meta["currencies"];
        ASSERT_GE(currencies.size(), 2U);
        goldId = currencies[0]["UniqueId"]["id"].get<std::string>();
        currencies[0]["Currency"]["amount"] = "lots";
        currencies[1]["Currency"]["amount"] = 777;
        // The copy gets 1 while the original holds 777, so the amount found later tells which of
        // the two was kept.
        currencies.push_back(currencies[1]); // listed twice
        currencies.back()["Currency"]["amount"] = 1;
    });
    Edit("board_data", [&](Engine::Json& board) {
        auto& units = board["units"];
        ASSERT_FALSE(units.empty()) << "the first start put units on the board";
        savedUnits = units.size();
        units.push_back(units[0]);
        // A new id keeps this from being a duplicate of units[0]; the position is then its only
        // fault. Being appended, it has the old size as its index, which the log message is
        // expected to name.
        units.back()["UniqueId"]["id"] = "bad_unit";
        units.back()["Position"]["value"]["x"] = "far";
    });
    // Index 1 is still the same currency after the edit, since the duplicate was added at the end.
    const std::string secondId = [&] {
        return Engine::Json::parse(Stored("meta_data"))["currencies"][1]["UniqueId"]["id"]
            .get<std::string>();
    }();

    Engine::LogCapture log;
    Launch();
    RunToTown();
    ASSERT_TRUE(InTown()) << "start-up went on past the bad values";
    EXPECT_TRUE(log.Contains("meta_data currencies[0]"))
        << ::testing::PrintToString(log.Messages());
    EXPECT_TRUE(log.Contains("board_data units[" + std::to_string(savedUnits) + "]"));
    ASSERT_NE(Meta(secondId), nullptr);
    EXPECT_EQ(Meta(secondId)->currency().amount, 777) << "the first of two copies is kept";
    ASSERT_NE(Meta(goldId), nullptr) << "an unreadable currency starts again from the data";
    EXPECT_EQ(BoardUnits(), savedUnits) << "one bad unit costs that unit only";

    // Leaving saves the board again, and the count shows that the bad unit is not carried into the
    // new record.
    Leave();
    const Engine::Json board = Engine::Json::parse(Stored("board_data"));
    EXPECT_EQ(board["units"].size(), savedUnits) << "the next save keeps the restored units";
}

// Tries both ways a whole record can fail: valid JSON of the wrong shape, and text that is no JSON
// at all. The second pass overwrites the row of the new player saved by the first.
TEST_F(SavedPlayerRestoreTest, AnUnreadablePlayerRecordIsKeptAsideBeforeANewPlayerIsSaved) {
    PlayAFirstStart();
    for (const std::string& damaged :
         {std::string(R"({"currencies": 5})"), std::string("not json")}) {
        SCOPED_TRACE(damaged);
        Store("meta_data", damaged);
        // Clears the copy left by the previous pass, so the single copy counted below belongs to
        // this one.
        Engine::DamagedCopies::RemoveAll(dataFolder.Path() / "gameDB.meta_data");

        Engine::LogCapture log;
        Launch();
        RunToTown();
        ASSERT_TRUE(InTown());
        const auto copies = Engine::DamagedCopies::List(dataFolder.Path() / "gameDB.meta_data");
        ASSERT_EQ(copies.size(), 1U);
        EXPECT_EQ(Engine::Testing::ReadFileBytes(copies[0]), damaged);
        EXPECT_TRUE(log.Contains("kept as " + copies[0].string()));
        Leave();
        EXPECT_NE(Stored("meta_data"), damaged) << "the new player is saved once the text is safe";
        EXPECT_EQ(Engine::Testing::ReadFileBytes(copies[0]), damaged);
    }
}

// Levels below 1 are expected to come back as 1, while the largest level is kept without wrapping.
// Against the pinned clock the dates lie about 326 years back, about 174 years ahead and one hour
// back.
TEST_F(SavedPlayerRestoreTest, DatesAndLevelsAtTheEdgesOfTheirTypesStartWithoutOverflow) {
    PlayAFirstStart();
    struct Case {
        const char* date;
        long long level;
        std::int64_t expectedLevel;
    };
    const Case cases[] = {
        {"1700-01-01T00:00:00Z", std::numeric_limits<long long>::min(), 1},
        {"2200-01-01T00:00:00Z", 0, 1},
        {"2026-03-01T09:00:00Z", std::numeric_limits<long long>::max(),
         std::numeric_limits<std::int64_t>::max()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.date);
        Edit("meta_data", [&](Engine::Json& meta) {
            meta["date"] = c.date;
            meta["playerLevel"] = c.level;
        });
        Edit("board_data", [&](Engine::Json& board) { board["date"] = c.date; });
        Engine::LogCapture log;
        Launch();
        RunToTown();
        ASSERT_TRUE(InTown());
        EXPECT_EQ(Contexts::sharedInstance().meta().playerLevel()->currentLevel, c.expectedLevel);
        // Only the date in 2200 is later than the pinned 2026, so only that pass looks for the
        // message.
        if (std::string(c.date).starts_with("2200")) {
            EXPECT_TRUE(log.Contains("dated in the future"));
        }
        Leave();
        EXPECT_EQ(Engine::Json::parse(Stored("meta_data"))["playerLevel"].get<std::int64_t>(),
                  c.expectedLevel)
            << "saved back as restored";
    }
}

// Plants one of each kind of file the game may leave behind, deletes through the consent service's
// action, then looks at the folder, the rows and the raw database bytes.
TEST_F(SavedPlayerRestoreTest, DeleteMyDataRemovesEverythingStoredForThePlayer) {
    PlayAFirstStart();
    const auto& folder = dataFolder.Path();
    std::string error;
    ASSERT_FALSE(Engine::DamagedCopies::WriteAside(folder / "gameDB", "old", error).empty());
    ASSERT_FALSE(
        Engine::DamagedCopies::WriteAside(folder / "gameDB.meta_data", "{", error).empty());
    std::ofstream(folder / "PlayerPrefs.json.damaged") << "{";
    // A developer snapshot holds the log and preferences; its shared copies sit in "snapshots/".
    std::ofstream(folder / "Snapshot134428464000000000.tolv") << "log";
    std::filesystem::create_directories(folder / "snapshots");
    std::ofstream(folder / "snapshots" / "Snapshot134428464000000000.tolv") << "log";
    Engine::Platform::NotificationManager::Instance().Schedule({});
    // Makes sure the file was really there, so that its absence at the end means something.
    ASSERT_TRUE(std::filesystem::exists(folder / "platform" / "notifications.json"));

    Launch();
    RunToTown();
    ASSERT_TRUE(InTown());
    // Switched on just around the call whose message is checked, and off again because the setting
    // is static and would last into later tests.
    Tolv::Framework::Utils::Dbg::SetLoggable(true);
    Engine::LogCapture log;
    // The first call fetches the action, the second pair of parentheses runs it.
    AppServices::Gdpr().GetDeleteAction()();
    Tolv::Framework::Utils::Dbg::SetLoggable(false);
    EXPECT_TRUE(log.Contains("All data the game stored for the player is deleted"));
    Frames(3);
    // Leaving normally saves the player and board, so the checks below also prove that nothing is
    // written back after the deletion.
    Leave();

    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        // The database and its side files may stay, but not its damaged copies. The listing
        // doesn't descend into folders, yet "platform" and "snapshots" would appear by name, so
        // they have to be gone too.
        if (!name.starts_with("gameDB") || name.find(".damaged") != std::string::npos) {
            left.push_back(name);
        }
    }
    EXPECT_TRUE(left.empty()) << ::testing::PrintToString(left);
    EXPECT_TRUE(Stored("meta_data").empty());
    EXPECT_TRUE(Stored("board_data").empty());
    // SQLite can leave the content of deleted rows in free pages and in the write-ahead log, where
    // no query shows it. Searching the bytes for a key of the player record finds such remains.
    for (const char* file : {"gameDB", "gameDB-wal"}) {
        EXPECT_EQ(Engine::Testing::ReadFileBytes(folder / file).find("currencies"),
                  std::string::npos)
            << "no page of the deleted rows is left in " << file;
    }
}

} // namespace
