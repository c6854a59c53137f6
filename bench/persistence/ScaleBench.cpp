// The game's full save and load at 1,000, 10,000 and 100,000 units on the board (a drop for every
// tenth unit, four orders, the player's meta record), beside SQLite alone writing and reading the
// very same rows with the same settings (a write-ahead log, synchronous FULL, one transaction,
// the upsert prepared once and kept), in a file of its own in the same folder. Each round does the raw work and then ours, so that
// the two figures of a ratio come from the same moments of a shared machine; both are CPU time of
// the process (wall time of a save is mostly the disk's flush).
//
//   Save: the save service's SaveAll (the records printed from the entities, the store's two
//         flushes) against writing the rows it wrote, in the same two transactions.
//   Load: opening the store (its settings, its checks and the select of every row), parsing both
//         records and filling fresh contexts as the game's start-up does, against opening a
//         connection and reading the rows.
//
// Each prints its time per unit, SQLite's beside it and the ratio, and the time per unit against
// that at 1,000 units when that size ran first. A round fails when the files do not hold the
// rows, or the load did not bring every entity back.

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <time.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/save/MetaSaveKinds.h"
#include "app/save/SaveService.h"
#include "app/services/TimeService.h"
#include "bench/CpuTime.h"
#include "bench/persistence/BoardFill.h"
#include "data_model/generated/Contexts.h"
#include "data_model/generated/Game/GameMatcher.h"
#include "engine/core/FrameDriver.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/DataFolder.h"
#include "framework/main_loop/MainLoopService.h"
#include "framework/persistence/CorePersistenceService.h"
#include "framework/persistence/DatabaseService.h"
#include "framework/serialization/EntitySerializationExtensions.h"
#include "framework/serialization/SavedEntityReader.h"
#include "gameplay/town_state/BoardSaveKinds.h"
#include "tests/engine/storage/TempDataFolder.h"

using namespace DataModel;

namespace {

using Tolv::EntityUtilities::EntitySerializationExtensions;
using Tolv::EntityUtilities::SavedEntityReader;
using namespace Tolv::Framework::Services::Persistence;

constexpr int ORDERS = 4;
constexpr int CURRENCIES = 9;
constexpr int UNIT_LEVELS = 12;
constexpr int SMALLEST = 1000;

using Bench::ProcessSeconds;

int DropsFor(int units) {
    return units / 10;
}

void FillGame(Contexts& contexts, int units) {
    SaveBench::FillBoard(contexts, {units, DropsFor(units), ORDERS, true});
    MetaContext& meta = contexts.meta();
    for (int i = 0; i < CURRENCIES; ++i) {
        MetaEntity& currency = *meta.CreateEntity();
        currency.AddUniqueId("currency_" + std::to_string(i));
        currency.AddCurrency(1234.5 + i);
        currency.AddCurrencyRecharge(12.25F, 300.0F);
    }
    for (int i = 0; i < UNIT_LEVELS; ++i) {
        MetaEntity& unit = *meta.CreateEntity();
        unit.AddUniqueId("unit_" + std::to_string(i + 1));
        unit.AddUnitLevel(i % 9 + 1);
    }
    MetaEntity& castle = *meta.CreateEntity();
    castle.AddCastleLevel(7);
    castle.AddCastleProgression(420);
    meta.SetPlayerLevel(23);
}

// One row of the store's table.
struct Row {
    std::string key;
    std::string data;
    std::string date;
};

// SQLite's C interface alone, on a file of the store's table, with the store's settings.
class RawFile {
public:
    explicit RawFile(const std::filesystem::path& file) {
        if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) {
            failed = true;
            return;
        }
        Run("PRAGMA journal_mode=WAL");
        Run("PRAGMA synchronous=FULL");
        Run(R"(CREATE TABLE IF NOT EXISTS "DatabaseItem" ("Key" varchar PRIMARY KEY NOT NULL, )"
            R"("Data" varchar, "Date" datetime))");
        // Prepared once and kept, as the store keeps its own.
        failed = failed ||
                 sqlite3_prepare_v3(db,
                                    R"(INSERT OR REPLACE INTO "DatabaseItem" ("Key", "Data", )"
                                    R"("Date") VALUES (?, ?, ?))",
                                    -1, SQLITE_PREPARE_PERSISTENT, &upsert, nullptr) != SQLITE_OK;
    }
    ~RawFile() {
        sqlite3_finalize(upsert);
        sqlite3_close(db);
    }
    RawFile(const RawFile&) = delete;
    RawFile& operator=(const RawFile&) = delete;

    bool Failed() const { return failed; }

    // The rows, in one transaction per list, as the store's flushes write them.
    void WriteInTransactions(const std::vector<std::vector<Row>>& transactions) {
        for (const std::vector<Row>& rows : transactions) {
            Write(rows);
        }
    }

    void Write(const std::vector<Row>& rows) {
        Run("BEGIN IMMEDIATE");
        for (const Row& row : rows) {
            sqlite3_bind_text(upsert, 1, row.key.data(), static_cast<int>(row.key.size()),
                              SQLITE_STATIC);
            sqlite3_bind_text(upsert, 2, row.data.data(), static_cast<int>(row.data.size()),
                              SQLITE_STATIC);
            sqlite3_bind_text(upsert, 3, row.date.data(), static_cast<int>(row.date.size()),
                              SQLITE_STATIC);
            failed = failed || sqlite3_step(upsert) != SQLITE_DONE;
            sqlite3_reset(upsert);
        }
        Run("COMMIT");
    }

    std::vector<Row> Read() {
        std::vector<Row> rows;
        sqlite3_stmt* select = nullptr;
        sqlite3_prepare_v2(db, R"(SELECT "Key", "Data", "Date" FROM "DatabaseItem")", -1, &select,
                           nullptr);
        while (sqlite3_step(select) == SQLITE_ROW) {
            rows.push_back({Text(select, 0), Text(select, 1), Text(select, 2)});
        }
        sqlite3_finalize(select);
        return rows;
    }

private:
    static std::string Text(sqlite3_stmt* statement, int column) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
        return text != nullptr
                   ? std::string(text,
                                 static_cast<std::size_t>(sqlite3_column_bytes(statement, column)))
                   : std::string();
    }
    void Run(const char* sql) {
        failed = failed || sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK;
    }

    sqlite3* db = nullptr;
    sqlite3_stmt* upsert = nullptr;
    bool failed = false;
};

std::size_t BytesOf(const std::vector<Row>& rows) {
    std::size_t bytes = 0;
    for (const Row& row : rows) {
        bytes += row.key.size() + row.data.size();
    }
    return bytes;
}

/// A save service over a real "gameDB" in a fresh data folder, on the shared contexts, with the
/// board of `units` units.
struct Game {
    Engine::Testing::TempDataFolder folder;
    Engine::FrameDriver driver;
    std::unique_ptr<DatabaseService> database = std::make_unique<DatabaseService>();
    CorePersistenceService core{*database};
    Tolv::Framework::Services::MainLoop::MainLoopService mainLoop;
    TimeService time;
    SaveService save{*database, core, mainLoop, time};

    explicit Game(int units) {
        Engine::SceneManager::Instance().Reset();
        Contexts::sharedInstance(std::make_unique<Contexts>());
        FillGame(Contexts::sharedInstance(), units);
        for (int i = 0; i < 13; ++i) {
            core.Set("key_" + std::to_string(i), i);
        }
        save.SetGameLaunched(true);
    }
    ~Game() { Contexts::sharedInstance(nullptr); }

    // The rows the store wrote, as the file holds them.
    std::vector<Row> StoredRows() const {
        return RawFile(Engine::DataFolder::Path() / DatabaseService::Constants::DATABASE_NAME)
            .Read();
    }
};

// Per-unit figures of each kind and size, for the comparison with the smallest size.
std::map<std::pair<std::string, int>, double>& PerUnitSeen() {
    static std::map<std::pair<std::string, int>, double> seen;
    return seen;
}

void Report(benchmark::State& state, const std::string& kind, int units, double ours, double raw) {
    const auto rounds = static_cast<double>(state.iterations());
    const double perUnit = ours / rounds / units * 1e6;
    const double rawPerUnit = raw / rounds / units * 1e6;
    state.counters[kind + "_us_per_unit"] = perUnit;
    state.counters["raw_us_per_unit"] = rawPerUnit;
    state.counters["x_raw"] = rawPerUnit > 0.0 ? perUnit / rawPerUnit : 0.0;
    PerUnitSeen()[{kind, units}] = perUnit;
    const auto smallest = PerUnitSeen().find({kind, SMALLEST});
    if (units != SMALLEST && smallest != PerUnitSeen().end()) {
        state.counters["x_per_unit_at_1k"] = perUnit / smallest->second;
    }
}

void FullSaveAtScale(benchmark::State& state) {
    const auto units = static_cast<int>(state.range(0));
    Game game(units);
    game.save.SaveAll();
    const std::vector<Row> rows = game.StoredRows();
    // A save commits twice: the core map alone (its own flushed save), then the board and the
    // player together; SQLite alone does the same.
    std::vector<std::vector<Row>> transactions(2);
    for (const Row& row : rows) {
        transactions[row.key == CorePersistenceService::Constants::PERSISTENCE_KEY ? 0 : 1]
            .push_back(row);
    }
    RawFile raw(Engine::DataFolder::Path() / "rawDB");
    double ours = 0.0;
    double rawTime = 0.0;
    for (auto _ : state) {
        double start = ProcessSeconds();
        raw.WriteInTransactions(transactions);
        rawTime += ProcessSeconds() - start;
        start = ProcessSeconds();
        game.save.SaveAll();
        ours += ProcessSeconds() - start;
    }
    // The rows SQLite wrote are the rows given; the store's are the same rows saved again (their
    // time stamps may print to other lengths), holding the whole board.
    const std::vector<Row> saved = game.StoredRows();
    const std::vector<Row> written = raw.Read();
    const auto board = game.save.LoadBoard();
    const auto keysOf = [](const std::vector<Row>& list) {
        std::vector<std::string> keys;
        for (const Row& row : list) {
            keys.push_back(row.key);
        }
        std::sort(keys.begin(), keys.end());
        return keys;
    };
    const auto bytes = static_cast<double>(BytesOf(rows));
    if (raw.Failed() || keysOf(written) != keysOf(rows) || BytesOf(written) != BytesOf(rows) ||
        keysOf(saved) != keysOf(rows) ||
        std::abs(static_cast<double>(BytesOf(saved)) - bytes) > 0.01 * bytes || !board ||
        board->units.size() != static_cast<std::size_t>(units) ||
        board->collectibles.size() != static_cast<std::size_t>(DropsFor(units))) {
        state.SkipWithError("the files do not hold the rows of the whole board and player");
        return;
    }
    state.counters["bytes_per_unit"] = static_cast<double>(BytesOf(rows)) / units;
    Report(state, "save", units, ours, rawTime);
}
BENCHMARK(FullSaveAtScale)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// The record of a row, parsed as the save service parses it (SaveService::Load): the values that
// keep parts of the text share the row's text.
template <class T>
std::optional<T> ReadRecord(DatabaseService& store, const char* key) {
    std::optional<std::string> text = store.GetText(key);
    if (!text) {
        return std::nullopt;
    }
    return Engine::FromJsonText<std::optional<T>>(
        std::make_shared<const std::string>(std::move(*text)));
}

void FullLoadAtScale(benchmark::State& state) {
    const auto units = static_cast<int>(state.range(0));
    Game game(units);
    game.save.SaveAll();
    const std::size_t storedBytes = BytesOf(game.StoredRows());
    // The game's store is closed, so that each round opens the file afresh as a start does.
    game.database.reset();
    const std::size_t expected = static_cast<std::size_t>(units + DropsFor(units));
    double ours = 0.0;
    double rawTime = 0.0;
    for (auto _ : state) {
        double start = ProcessSeconds();
        std::size_t readBytes = 0;
        {
            RawFile raw(Engine::DataFolder::Path() / DatabaseService::Constants::DATABASE_NAME);
            readBytes = BytesOf(raw.Read());
        }
        rawTime += ProcessSeconds() - start;
        state.PauseTiming();
        auto contexts = std::make_unique<Contexts>();
        state.ResumeTiming();
        start = ProcessSeconds();
        std::size_t restored = 0;
        {
            // As the game reads the records at start-up: each text parsed as the save service
            // does (SaveService::Load), its lists read as the Town and the player's start-up
            // state read them.
            DatabaseService store;
            const auto board = ReadRecord<BoardSaveData>(store, SaveService::Constants::BOARD_DATA);
            const auto meta = ReadRecord<MetaSaveData>(store, SaveService::Constants::META_DATA);
            if (board && meta) {
                SavedEntityReader::ReadList(contexts->quest(), board->orders,
                                            BoardSaveKinds::Orders(), "board_data orders");
                SavedEntityReader::ReadList(contexts->game(), board->collectibles,
                                            BoardSaveKinds::Collectibles(),
                                            "board_data collectibles");
                SavedEntityReader::ReadList(contexts->game(), board->units, BoardSaveKinds::Units(),
                                            "board_data units");
                SavedEntityReader::ReadList(contexts->meta(), meta->currencies,
                                            MetaSaveKinds::Currencies(), "meta_data currencies");
                SavedEntityReader::ReadList(contexts->meta(), meta->units, MetaSaveKinds::Units(),
                                            "meta_data units");
                SavedEntityReader::Read(contexts->meta(), meta->castle, MetaSaveKinds::Castle(),
                                        "meta_data castle");
                restored = contexts->game().Count();
            }
        }
        ours += ProcessSeconds() - start;
        state.PauseTiming();
        contexts.reset();
        state.ResumeTiming();
        if (restored != expected || readBytes != storedBytes) {
            state.SkipWithError("the load did not bring every unit and drop back, or the raw read "
                                "missed rows");
            return;
        }
    }
    Report(state, "load", units, ours, rawTime);
}
BENCHMARK(FullLoadAtScale)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace
