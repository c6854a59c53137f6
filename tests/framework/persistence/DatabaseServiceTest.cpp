/*
 * Checks the store that keeps JSON texts in a memory cache and writes them to an SQLite file. Set
 * changes the cache and, unless told not to flush, writes the pending rows in one transaction;
 * Remove and RemoveAll go to the table at once. Opening reads the rows back, or sets a damaged
 * file aside and starts a fresh one. Most tests look at the file through a second connection, or
 * reopen the service, to tell what was saved from what is merely cached. Failures to write leave
 * the cache usable and are logged once, not per call.
 */
#include "framework/persistence/DatabaseService.h"

#include "engine/core/LogCapture.h"
#include "engine/storage/DamagedCopies.h"
#include "framework/debug/Dbg.h"
#include "framework/persistence/SqliteConnection.h"
#include "tests/engine/storage/TempDataFolder.h"
#include "tests/framework/persistence/PersistenceTestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <regex>
#include <unistd.h>

namespace {

using namespace Tolv::Framework::Services::Persistence;
using Testing::ReadKeys;
using Testing::ReadRows;
using Testing::SampleRecord;

class DatabaseServiceTest : public ::testing::Test {
protected:
    // The loggable switch is global to the process, so it is reset on both sides of a test to keep
    // one test's setting out of the next.
    void SetUp() override { Tolv::Framework::Utils::Dbg::Reset(); }
    void TearDown() override { Tolv::Framework::Utils::Dbg::Reset(); }
    std::filesystem::path DatabasePath() const { return folder.Path() / "gameDB"; }

    Engine::Testing::TempDataFolder folder;
    Engine::LogCapture log;
};

TEST_F(DatabaseServiceTest, CreatesGameDbWithTheTableSchema) {
    DatabaseService service;
    EXPECT_TRUE(service.IsOpen());
    EXPECT_EQ(service.FilePath(), DatabasePath());
    EXPECT_TRUE(std::filesystem::is_regular_file(DatabasePath()));
    // No extension, and no other file beside the write-ahead log and its index while it is open.
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
        const std::string name = entry.path().filename().string();
        // The two extra names are the ones SQLite uses in write-ahead mode; a stray temporary or
        // journal file would fail here.
        EXPECT_TRUE(name == "gameDB" || name == "gameDB-wal" || name == "gameDB-shm") << name;
    }

    struct Column {
        std::string name, type;
        int notNull, primaryKey;
        bool operator==(const Column&) const = default;
    };
    // A second connection can read the schema while the service is still open.
    SqliteConnection db(DatabasePath());
    auto info = db.Prepare(R"(PRAGMA table_info("DatabaseItem"))");
    std::vector<Column> columns;
    while (info.Step()) {
        // Each table_info row is id, name, type, not-null flag, default value and place in the
        // primary key, so columns 0 and 4 are skipped.
        columns.push_back(
            {*info.ColumnText(1), *info.ColumnText(2), info.ColumnInt(3), info.ColumnInt(5)});
    }
    const std::vector<Column> expected = {
        {"Key", "varchar", 1, 1},
        {"Data", "varchar", 0, 0},
        {"Date", "datetime", 0, 0},
    };
    EXPECT_EQ(columns, expected);
    // Write-ahead mode is recorded in the file itself, so this fresh connection sees the mode the
    // service chose.
    EXPECT_EQ(db.QueryText("PRAGMA journal_mode"), "wal");
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0U);
}

TEST_F(DatabaseServiceTest, AFileKeptWithARollbackJournalIsReadAndSavedTo) {
    {
        // The form older builds left: a rollback journal and rows of their own.
        SqliteConnection db(DatabasePath());
        ASSERT_EQ(db.QueryText("PRAGMA journal_mode=DELETE"), "delete");
        db.Execute(R"(CREATE TABLE "DatabaseItem" ("Key" varchar PRIMARY KEY NOT NULL,)"
                   R"( "Data" varchar, "Date" datetime))");
        db.Execute(R"(INSERT INTO "DatabaseItem" VALUES)"
                   R"( ('meta_data', '{"appVersion":"0.9","gen":4}', '2024-03-05 17:04:09'))");
    }
    {
        DatabaseService service;
        // The stored text has just two of the record's fields, so a record must be readable when
        // the others are absent.
        EXPECT_EQ(service.Get("meta_data", SampleRecord{}).gen, 4);
        service.Set("board_data", SampleRecord{"1.0", 5, {}, std::nullopt, {1}});
    }
    DatabaseService reopened;
    EXPECT_EQ(reopened.Get("meta_data", SampleRecord{}).appVersion, "0.9");
    EXPECT_EQ(reopened.Get("board_data", SampleRecord{}).gen, 5);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0U);
}

TEST_F(DatabaseServiceTest, RowsHoldTheJsonTextAndTheLocalDateOfTheLastSet) {
    // 1.5 and -2.5 are exact in binary but 0.1F is not; it must still be printed as 0.1 and not as
    // the longer digits of its double value.
    const SampleRecord record{"1.2.0", 3, {1.5F, -2.5F, 0.1F}, std::nullopt, {1, 2}};
    // Times are taken on both sides of the save because the clock may pass into the next second
    // during it; the row's date has to match one of the two.
    auto before = std::chrono::system_clock::now();
    {
        DatabaseService service;
        service.Set("meta_data", record);
    }
    auto after = std::chrono::system_clock::now();
    auto rows = ReadRows(DatabasePath());
    ASSERT_EQ(rows.size(), 1U);
    EXPECT_EQ(rows[0].key, "meta_data");
    EXPECT_EQ(
        rows[0].data,
        R"({"appVersion":"1.2.0","gen":3,"position":{"x":1.5,"y":-2.5,"z":0.1},"note":null,"levels":[1,2]})");
    EXPECT_TRUE(
        std::regex_match(rows[0].date, std::regex(R"(\d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2})")))
        << rows[0].date;
    EXPECT_TRUE(rows[0].date == DatabaseItem::FormatDate(before) ||
                rows[0].date == DatabaseItem::FormatDate(after))
        << rows[0].date;

    DatabaseService reopened;
    EXPECT_EQ(reopened.Get("meta_data", SampleRecord{}), record);
}

TEST_F(DatabaseServiceTest, EachRowReadAtOpenIsLoggedUnderTheServicesName) {
    {
        DatabaseService service;
        // Not flushed by itself; the Set of meta_data below carries this row to the file as well.
        service.Set("board_data", 7, false);
        service.Set("meta_data", std::string("m"));
    }
    // Switched on after the rows are written, and the log is then cleared, so what is collected
    // comes from the reopening.
    Tolv::Framework::Utils::Dbg::SetLoggable(true);
    log.Clear();
    { DatabaseService reopened; }
    std::vector<std::string> registered;
    for (const std::string& message : log.Messages()) {
        if (message.find("registered =>") != std::string::npos) {
            // Without the leading frame count.
            registered.push_back(message.substr(message.find(' ') + 1));
        }
    }
    // Rows are reported in key order with their stored JSON text, so the number stands bare and
    // the string keeps its quotes.
    const std::vector<std::string> expected = {
        "[DatabaseService]registered =>board_data 7",
        R"([DatabaseService]registered =>meta_data "m")",
    };
    EXPECT_EQ(registered, expected);
}

TEST(DatabaseItemDate, IsLocalTimeInTheStoredForm) {
    const char* previous = std::getenv("TZ");
    // Copied because setenv may change or free the text that getenv pointed to, and it is needed
    // again at the end.
    std::string saved = previous ? previous : "";
    struct Case {
        const char* zone;
        const char* expected;
    };
    // 2024-03-05 15:04:09.750 UTC; POSIX zone strings need no time-zone database.
    const auto moment = std::chrono::sys_days{std::chrono::year{2024} / 3 / 5} +
                        std::chrono::hours{15} + std::chrono::minutes{4} +
                        std::chrono::milliseconds{9750};
    // POSIX offsets count westwards: XYZ-2 is two hours ahead of UTC, so 15:04 becomes 17:04, and
    // XYZ+16 is sixteen hours behind, which lands on 23:04 of the day before.
    for (const Case& c : {Case{"UTC0", "2024-03-05 15:04:09"}, Case{"XYZ-2", "2024-03-05 17:04:09"},
                          Case{"XYZ+16", "2024-03-04 23:04:09"}}) {
        ::setenv("TZ", c.zone, 1);
        ::tzset();
        // The moment has 9.75 seconds, so 09 shows that the fraction is cut off and not rounded up
        // to 10.
        EXPECT_EQ(DatabaseItem::FormatDate(moment), c.expected) << c.zone;
    }
    // An unset TZ differs from an empty one, so the variable is removed if it was not there
    // before.
    if (previous) {
        ::setenv("TZ", saved.c_str(), 1);
    } else {
        ::unsetenv("TZ");
    }
    ::tzset();
}

TEST_F(DatabaseServiceTest, UnflushedSetIsLostOnReopenButKeptByALaterFlushedSet) {
    {
        DatabaseService service;
        // The value goes to the cache alone: visible through this service, gone once it closes.
        service.Set("board_data", 1, false);
        EXPECT_TRUE(service.Has("board_data"));
        EXPECT_EQ(service.Get("board_data", 0), 1);
    }
    {
        DatabaseService service;
        EXPECT_FALSE(service.Has("board_data"));
        service.Set("board_data", 2, false);
        // A flush writes all pending rows, not just its own key, so board_data with 2 is saved
        // along with this one.
        service.Set("meta_data", 3);
    }
    DatabaseService service;
    EXPECT_EQ(service.Get("board_data", 0), 2);
    EXPECT_EQ(service.Get("meta_data", 0), 3);
}

// A record is printed into the room of the key's text before last: each key keeps its own
// texts through many saves, and a print that fails stores nothing.
TEST_F(DatabaseServiceTest, RecordsPrintedInTurnKeepTheirTextsAndAFailedPrintStoresNothing) {
    DatabaseService service;
    // Starts the key off with a text that was handed in ready-made, so the first printed record
    // follows one that was not printed.
    service.SetText("board_data", R"("given")", false);
    // Texts that grow and shrink, each printed over the buffer of the key's text before last.
    const std::size_t counts[] = {2, 5, 1, 3};
    for (int round = 0; round < 4; ++round) {
        // The text shrinks by 100 letters a round, from 500 to 200, while the lists go through 2,
        // 5, 1 and 3 items. Leftover characters of a longer text would show up in the comparisons.
        const std::string board = "board " + std::to_string(round) +
                                  std::string(static_cast<std::size_t>(500 - 100 * round), 'b');
        const std::vector<int> meta(counts[round], round);
        service.Set("board_data", board, false);
        service.Set("meta_data", meta);
        EXPECT_EQ(service.Get("board_data", std::string()), board) << round;
        EXPECT_EQ(service.GetText("meta_data"), Engine::ToJsonText(meta)) << round;
    }
    // A snapshot of the rows, dates included, to prove that the failed prints below change nothing
    // in the file.
    const auto stored = ReadRows(DatabasePath());
    // A lone 0x80 byte is not valid UTF-8, so the JSON library throws while printing. The
    // exception reaches the caller, and the key must keep its previous value.
    EXPECT_THROW(service.Set("board_data", std::string("not UTF-8 \x80")),
                 Engine::Json::type_error);
    // The same failure for a key that does not exist yet must not leave an empty entry behind.
    EXPECT_THROW(service.Set("new", std::string("not UTF-8 \x80")), Engine::Json::type_error);
    EXPECT_EQ(service.Get("board_data", std::string()), "board 3" + std::string(200, 'b'));
    EXPECT_FALSE(service.Has("new"));
    EXPECT_EQ(ReadRows(DatabasePath()), stored);
    // Removing and setting again checks that a key starts over properly after its earlier texts
    // are gone.
    service.Remove("board_data");
    service.Set("board_data", std::string("after"));
    DatabaseService reopened;
    EXPECT_EQ(reopened.Get("board_data", std::string()), "after");
    EXPECT_EQ(reopened.GetText("meta_data"), "[3,3,3]");
}

TEST_F(DatabaseServiceTest, GetOfAKeyNeverSetReturnsTheInitialValueWithoutStoringIt) {
    DatabaseService service;
    EXPECT_EQ(service.Get("missing", std::string("fallback")), "fallback");
    EXPECT_EQ(service.Get("missing", "literal"), "literal");
    EXPECT_FALSE(service.Has("missing"));
    service.Set("other", true);
    // The flush of another key would have written "missing" too, had Get put it in the cache.
    EXPECT_EQ(ReadKeys(DatabasePath()), std::vector<std::string>{"other"});
}

TEST_F(DatabaseServiceTest, RemoveDeletesTheRowAtOnceAndAnUnflushedKeyFromTheCacheOnly) {
    DatabaseService service;
    service.Set("a", 1);
    service.Set("b", 2);
    service.Set("pending", 3, false);

    // This key has no row yet, so the removal must drop the pending write and leave the table
    // alone.
    service.Remove("pending");
    EXPECT_FALSE(service.Has("pending"));
    EXPECT_EQ(ReadKeys(DatabasePath()), (std::vector<std::string>{"a", "b"}));

    service.Remove("a");
    EXPECT_EQ(ReadKeys(DatabasePath()), std::vector<std::string>{"b"});
    // Removing an unknown key must do nothing.
    service.Remove("never-set");

    // This flush would bring back "a" or "pending" if either were still held as a pending row.
    service.Set("c", 4);
    EXPECT_EQ(ReadKeys(DatabasePath()), (std::vector<std::string>{"b", "c"}))
        << "a removed row is not written back";
}

TEST_F(DatabaseServiceTest, RemoveAllEmptiesCacheAndTableAndLaterFlushesWriteOnlyNewRows) {
    DatabaseService service;
    service.Set("a", 1);
    service.Set("b", 2, false);
    service.RemoveAll();
    EXPECT_FALSE(service.Has("a"));
    EXPECT_FALSE(service.Has("b"));
    EXPECT_TRUE(ReadRows(DatabasePath()).empty()) << "the table exists and is empty";

    // "b" was unflushed when RemoveAll ran; its pending write has to be forgotten as well, or this
    // flush would save it.
    service.Set("c", 3);
    EXPECT_EQ(ReadKeys(DatabasePath()), std::vector<std::string>{"c"});
    DatabaseService reopened;
    EXPECT_FALSE(reopened.Has("a"));
    EXPECT_EQ(reopened.Get("c", 0), 3);
}

TEST_F(DatabaseServiceTest, KeysAndValuesAreBoundNotPastedIntoSql) {
    // Both texts contain quotes that would end an SQL literal and start a statement of their own
    // if they were joined into the command. Bound as parameters, they are plain data and come back
    // unchanged.
    const std::string key = R"(it's "quoted"); DROP TABLE "DatabaseItem"; --)";
    const std::string value = R"(')); DELETE FROM "DatabaseItem"; --)";
    {
        DatabaseService service;
        service.Set("plain", 1);
        service.Set(key, value);
    }
    DatabaseService reopened;
    EXPECT_EQ(reopened.Get(key, std::string()), value);
    EXPECT_EQ(reopened.Get("plain", 0), 1);
    // The delete needs the same binding as the insert, and must hit this one row.
    reopened.Remove(key);
    EXPECT_EQ(ReadKeys(DatabasePath()), std::vector<std::string>{"plain"});
}

TEST_F(DatabaseServiceTest, UnreadableStoredTextReadsAsTheInitialValueAndStaysStored) {
    {
        DatabaseService service; // makes the table
    }
    {
        SqliteConnection db(DatabasePath());
        // Three kinds of unreadable data: JSON cut short, no text at all, and valid JSON of
        // another type than the int asked for.
        db.Execute(
            R"(INSERT INTO "DatabaseItem" VALUES ('board_data', '{"units": [', '2024-03-05 17:04:09'),
                                                        ('no_data', NULL, '2024-03-05 17:04:09'),
                                                        ('text', '"seven"', '2024-03-05 17:04:09'))");
    }
    DatabaseService service;
    for (const char* key : {"board_data", "no_data", "text"}) {
        SCOPED_TRACE(key);
        // Emptied per key, so that each read has to account for exactly one error.
        log.Clear();
        EXPECT_EQ(service.Get(key, 7), 7);
        auto errors = log.Messages(Engine::LogLevel::Error);
        ASSERT_EQ(errors.size(), 1U);
        EXPECT_NE(errors[0].find(std::string("\"") + key + "\""), std::string::npos) << errors[0];
        EXPECT_TRUE(service.Has(key));
    }

    // Forces a flush, which must not touch the rows that could not be read.
    service.Set("meta_data", 1);
    auto rows = ReadRows(DatabasePath());
    ASSERT_EQ(rows.size(), 4U);
    // The old date shows that the row was not written again, since a save would have stamped the
    // current time.
    EXPECT_EQ(rows[0], (Testing::Row{"board_data", R"({"units": [)", "2024-03-05 17:04:09"}));
    // Rows come in key order: board_data, meta_data, no_data, text. Index 2 is therefore the row
    // with NULL, which must not have become an empty text.
    EXPECT_EQ(rows[2].data, std::nullopt);
}

TEST_F(DatabaseServiceTest, AFailedFlushRollsBackEveryRowAndIsRetriedLater) {
    {
        DatabaseService service;
        service.Set("a_board", 1, false);
        service.Set("b_meta", 1);
    }
    {
        // A trigger refuses one key, so the flush fails after writing "a_board" in its transaction.
        SqliteConnection db(DatabasePath());
        db.Execute(
            R"(CREATE TRIGGER refuse BEFORE INSERT ON "DatabaseItem" WHEN NEW."Key" = 'z_poison'
                      BEGIN SELECT RAISE(ABORT, 'refused by test'); END)");
    }
    DatabaseService service;
    // Sorts before z_poison, so it is already written inside the transaction when the trigger
    // aborts it.
    service.Set("a_board", 2, false);
    service.Set("z_poison", 2);
    auto errors = log.Messages(Engine::LogLevel::Error);
    ASSERT_EQ(errors.size(), 1U);
    EXPECT_NE(errors[0].find("refused by test"), std::string::npos) << errors[0];
    auto rows = ReadRows(DatabasePath());
    ASSERT_EQ(rows.size(), 2U);
    EXPECT_EQ(rows[0].data, "1") << "the earlier row of the failed flush was rolled back";
    EXPECT_EQ(service.Get("a_board", 0), 2) << "the cache keeps the new values";

    // The connection is a temporary and closes at the end of this statement, before the service
    // writes again.
    SqliteConnection(DatabasePath()).Execute("DROP TRIGGER refuse");
    // Sets b_meta alone, yet the two rows of the failed flush must go along, as they are still
    // pending.
    service.Set("b_meta", 2);
    EXPECT_EQ(ReadKeys(DatabasePath()),
              (std::vector<std::string>{"a_board", "b_meta", "z_poison"}));
    EXPECT_EQ(ReadRows(DatabasePath())[0].data, "2");
}

// Overwrites part of one page of the file, as a failing disk does.
void DamagePage(const std::filesystem::path& file, long page, const std::string& bytes) {
    // Opening for both reading and writing keeps the rest of the file; for writing alone it would
    // be emptied.
    std::fstream out(file, std::ios::in | std::ios::out | std::ios::binary);
    // Pages count from 1 and are taken as 4096 bytes, so page 3 starts at 8192 and writing begins
    // at 8200, past the page's first eight bytes.
    out.seekp((page - 1) * 4096 + 8);
    out << bytes;
}

// Finds where the index that SQLite makes for the text primary key begins. It is the table's
// single index, so the first match will do; 0 means there is none.
long RootPageOfIndex(const std::filesystem::path& file) {
    SqliteConnection db(file);
    auto select = db.Prepare("SELECT rootpage FROM sqlite_master WHERE type = 'index'");
    return select.Step() ? select.ColumnInt(0) : 0;
}

// A file that is damaged, or is another program's database, is kept aside and a fresh one
// started, with one error; the fresh file then saves like any other.
TEST_F(DatabaseServiceTest, ADamagedOrForeignFileIsKeptAsideAndAFreshOneStarted) {
    struct Case {
        const char* name;
        // A plain function pointer, which the lambdas below convert to because they capture
        // nothing.
        void (*damage)(const std::filesystem::path& file);
        const char* reason;
    };
    const Case cases[] = {
        {"not a database",
         [](const std::filesystem::path& file) {
             std::ofstream(file, std::ios::binary) << std::string(4096, 'x');
         },
         "file is not a database"},
        {"a damaged index page",
         [](const std::filesystem::path& file) {
             const long root = RootPageOfIndex(file);
             // Page 1 holds the schema; damage there would be a different case from the one meant.
             // A failed assertion leaves just this lambda, not the whole test.
             ASSERT_GT(root, 1);
             DamagePage(file, root, std::string(64, '\x7f'));
         },
         "the consistency check found"},
        {"a table of that name with other columns",
         [](const std::filesystem::path& file) {
             SqliteConnection db(file);
             // The file stays a valid database, so the column check has to reject it, not the
             // consistency check.
             db.Execute(R"(DROP TABLE "DatabaseItem")");
             db.Execute(R"(CREATE TABLE "DatabaseItem" ("Id" integer, "Blob" blob))");
         },
         "has the columns Id, Blob instead of Key, Data, Date"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case begins without a database, so the fresh file of the case before has no part in
        // it.
        std::filesystem::remove(DatabasePath());
        {
            DatabaseService first;
            for (int i = 0; i < 200; ++i) {
                first.Set("key_" + std::to_string(i), SampleRecord{"1.0", i, {}, "note", {1, 2}},
                          false);
            }
            // The one flushed Set, which saves the 200 pending records with it in a single
            // transaction.
            first.Set("meta_data", 1);
        }
        c.damage(DatabasePath());
        // Read after the damage, to compare byte for byte with the copy kept aside.
        const std::string damaged = Engine::Testing::ReadFileBytes(DatabasePath());
        log.Clear();

        DatabaseService service;
        EXPECT_TRUE(service.IsOpen());
        auto errors = log.Messages(Engine::LogLevel::Error);
        ASSERT_EQ(errors.size(), 1U);
        EXPECT_NE(errors[0].find(c.reason), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find("gameDB.damaged"), std::string::npos) << errors[0];
        EXPECT_FALSE(service.Has("meta_data"));

        service.Set("meta_data", 5);
        EXPECT_EQ(ReadKeys(DatabasePath()), std::vector<std::string>{"meta_data"});
        // Counted again after a save, to show that the fresh file works without further
        // complaints.
        EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1U) << "one error for the session";
        const auto copies = Engine::DamagedCopies::List(DatabasePath());
        ASSERT_EQ(copies.size(), 1U);
        const auto aside = copies[0];
        EXPECT_EQ(Engine::Testing::ReadFileBytes(aside), damaged);
        // The next case expects to find exactly one copy.
        std::filesystem::remove(aside);
    }
}

// The first damaged copy may be the one that still holds the player: a second damage, even in
// the same second, keeps it and adds its own.
TEST_F(DatabaseServiceTest, ASecondDamagedFileIsKeptBesideTheFirstCopy) {
    std::vector<std::string> damagedFiles;
    for (int damage = 1; damage <= 2; ++damage) {
        {
            DatabaseService service;
            service.Set("meta_data", damage);
        }
        // Fills the file with the character 1 or 2, so the two damaged files differ and their
        // copies can be told apart.
        std::ofstream(DatabasePath(), std::ios::binary)
            << std::string(4096, static_cast<char>('0' + damage));
        damagedFiles.push_back(Engine::Testing::ReadFileBytes(DatabasePath()));
        // Opening sets the damaged file aside and makes a new database, which the next round then
        // fills and damages in turn.
        DatabaseService reopened;
        EXPECT_FALSE(reopened.Has("meta_data"));
    }
    const auto copies = Engine::DamagedCopies::List(DatabasePath());
    ASSERT_EQ(copies.size(), 2U);
    // The list gives the older copy first, even if both were made within one second.
    EXPECT_EQ(Engine::Testing::ReadFileBytes(copies[0]), damagedFiles[0]);
    EXPECT_EQ(Engine::Testing::ReadFileBytes(copies[1]), damagedFiles[1]);
    for (const auto& copy : copies) {
        // A UTC time stamp, then an optional dot and number that leaves room for copies whose
        // stamps are equal.
        EXPECT_TRUE(std::regex_match(copy.filename().string(),
                                     std::regex(R"(gameDB\.damaged-\d{8}T\d{6}Z(\.\d+)?)")))
            << copy;
    }
}

TEST_F(DatabaseServiceTest, ALastingSaveFailureIsReportedOnceUntilASaveGetsThrough) {
    // Inserts and deletes are both refused, because Set and Remove reach the table by different
    // statements and both must fail quietly after the first report.
    const auto refuseWrites = [this] {
        SqliteConnection db(DatabasePath());
        db.Execute(R"(CREATE TRIGGER refuse_insert BEFORE INSERT ON "DatabaseItem"
                      BEGIN SELECT RAISE(ABORT, 'refused by test'); END)");
        db.Execute(R"(CREATE TRIGGER refuse_delete BEFORE DELETE ON "DatabaseItem"
                      BEGIN SELECT RAISE(ABORT, 'refused by test'); END)");
    };
    {
        DatabaseService first;
        first.Set("meta_data", 1);
    }
    // Every write fails, as on a file or folder made read-only while the game runs.
    refuseWrites();
    DatabaseService service;
    for (int i = 0; i < 5; ++i) {
        service.Set("meta_data", i);
    }
    service.Remove("meta_data");
    // Seven writes have failed by now, five Sets of one key, a Remove and this Set, and they share
    // one error.
    service.Set("board_data", 1);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1U)
        << ::testing::PrintToString(log.Messages(Engine::LogLevel::Error));

    {
        SqliteConnection db(DatabasePath());
        db.Execute("DROP TRIGGER refuse_insert");
        db.Execute("DROP TRIGGER refuse_delete");
    }
    // The first save to get through also carries out the refused removal, so meta_data disappears
    // from the file while board_data arrives.
    service.Set("board_data", 2);
    EXPECT_EQ(ReadKeys(DatabasePath()), std::vector<std::string>{"board_data"});
    refuseWrites();
    service.Set("board_data", 3);
    // The good save in between allowed one more report, used up by the Set of 3; this second
    // failure in a row stays silent.
    service.Set("board_data", 4);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 2U) << "a new failure after a good save is told";
}

TEST_F(DatabaseServiceTest, AReadOnlyFileIsReadAndNeverWritten) {
    {
        DatabaseService first;
        first.Set("meta_data", 1);
    }
    std::filesystem::permissions(DatabasePath(), std::filesystem::perms::owner_read |
                                                     std::filesystem::perms::group_read |
                                                     std::filesystem::perms::others_read);
    // Some users, such as root, may write in spite of the permissions, and then the case cannot be
    // staged.
    if (::access(DatabasePath().c_str(), W_OK) == 0) {
        GTEST_SKIP() << "these rights write any file: a read-only file cannot be made";
    }
    DatabaseService service;
    // Not open here means not writable: the rows were still read into the cache, as the next line
    // shows.
    EXPECT_FALSE(service.IsOpen());
    EXPECT_EQ(service.Get("meta_data", 0), 1);
    for (int i = 0; i < 5; ++i) {
        service.Set("meta_data", i);
    }
    // Clearing must not reach the file either, nor add a second error to the one already logged.
    service.RemoveAll();
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1U);
    EXPECT_EQ(ReadKeys(DatabasePath()), std::vector<std::string>{"meta_data"});
}

TEST_F(DatabaseServiceTest, AnUnusableDataFolderGivesOneErrorAndAMemoryOnlyStore) {
    // The data folder path names a plain file, so neither the folder nor the database can be made.
    auto blocked = folder.Path() / "blocked";
    // The temporary stream closes at the end of the statement, so the plain file exists before the
    // override names it as a folder.
    std::ofstream(blocked) << "file";
    Engine::DataFolder::SetOverride(blocked);

    DatabaseService service;
    EXPECT_FALSE(service.IsOpen());
    service.Set("meta_data", 1);
    // The cache works without any file behind it, so the values last as long as the service does.
    EXPECT_EQ(service.Get("meta_data", 0), 1);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1U);
}

} // namespace
