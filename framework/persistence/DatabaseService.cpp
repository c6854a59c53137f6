#include "framework/persistence/DatabaseService.h"

#include "engine/storage/DamagedCopies.h"

#include "engine/storage/DataFolder.h"
#include "framework/debug/Dbg.h"
#include "framework/persistence/SqliteConnection.h"

#include <exception>
#include <string>
#include <string_view>

namespace Tolv::Framework::Services::Persistence {

using Utils::Dbg;

namespace {

// Every statement names the table through Constants::TABLE_NAME, quoted as an identifier.
std::string WithTable(std::string_view before, std::string_view after = {}) {
    std::string sql(before);
    sql.append(1, '"').append(DatabaseService::Constants::TABLE_NAME).append(1, '"').append(after);
    return sql;
}

const std::string CREATE_TABLE_SQL =
    WithTable("CREATE TABLE IF NOT EXISTS ",
              R"( ("Key" varchar PRIMARY KEY NOT NULL, "Data" varchar, "Date" datetime))");
const std::string DROP_TABLE_SQL = WithTable("DROP TABLE IF EXISTS ");
const std::string SELECT_ALL_SQL = WithTable(R"(SELECT "Key", "Data", "Date" FROM )");
const std::string UPSERT_SQL =
    WithTable("INSERT OR REPLACE INTO ", R"( ("Key", "Data", "Date") VALUES (?, ?, ?))");
const std::string DELETE_SQL = WithTable("DELETE FROM ", R"( WHERE "Key" = ?)");

} // namespace

DatabaseService::DatabaseService() {
    Open();
}

DatabaseService::~DatabaseService() = default;

namespace {

// The file's damage, found when it opens: SQLite's consistency check, then the table's columns
// (a foreign or older file may hold a table of the same name). Empty when the file is sound.
std::string FindDamage(SqliteConnection& db) {
    if (std::string problems = db.QuickCheckProblems(); !problems.empty()) {
        return "the consistency check found: " + problems;
    }
    const std::vector<std::string> columns = db.ColumnNames(DatabaseService::Constants::TABLE_NAME);
    const std::vector<std::string> expected{"Key", "Data", "Date"};
    if (!columns.empty() && columns != expected) {
        std::string found;
        for (const std::string& column : columns) {
            found += (found.empty() ? "" : ", ") + column;
        }
        return std::string("its table ") + DatabaseService::Constants::TABLE_NAME +
               " has the columns " + found + " instead of Key, Data, Date";
    }
    return {};
}

// How the file keeps a save whole: write-ahead log with synchronous FULL.
//
//  - Atomic across a kill or a power cut: a save is one transaction, and a transaction in the
//    log counts only once its commit frame is complete and its checksums hold, so after either
//    the next open sees the previous save or this one, never a part of it.
//  - Durable across a power cut: with FULL the log is flushed to the device before the commit
//    returns, so a save the game was told had succeeded is on the disk. (NORMAL would flush only
//    at checkpoints: still atomic, but the last saves before a power cut could be lost.)
//  - A rollback journal with FULL would keep both promises too, at three flushes and a journal
//    file made and deleted per save instead of one flush of the log; the log is checkpointed
//    into the file by SQLite on its own (every thousand pages, some fifty saves).
//  - The log needs the file on a local disk (its index is shared memory); the data folder is.
//    When the log cannot be had (such a disk, an old file that cannot change), the file keeps
//    its rollback journal, still with FULL.
void ApplySettings(SqliteConnection& db) {
    if (db.IsReadOnly()) {
        return;
    }
    if (db.QueryText("PRAGMA journal_mode=WAL") != "wal") {
        Dbg::LogWarning("The database keeps its rollback journal: no write-ahead log here");
    }
    db.Execute("PRAGMA synchronous=FULL");
}

// Moves the file and its journal aside (the journal keeps its pairing with the file by name).
void KeepAside(const std::filesystem::path& file, const std::filesystem::path& aside) {
    std::filesystem::rename(file, aside);
    for (const char* suffix : {"-journal", "-wal", "-shm"}) {
        auto companion = file;
        companion += suffix;
        auto companionAside = aside;
        companionAside += suffix;
        std::error_code ignored;
        if (std::filesystem::exists(companion, ignored)) {
            std::filesystem::rename(companion, companionAside, ignored);
        }
    }
}

} // namespace

// A member, so that its "registered =>" lines name the service as their class.
std::map<std::string, DatabaseItem> DatabaseService::ReadRows(SqliteConnection& db) {
    db.Execute(CREATE_TABLE_SQL);
    std::map<std::string, DatabaseItem> rows;
    auto select = db.Prepare(SELECT_ALL_SQL);
    while (select.Step()) {
        auto key = select.ColumnText(0);
        if (!key) {
            continue;
        }
        DatabaseItem item{*key, select.ColumnText(1), select.ColumnText(2).value_or("")};
        if (Dbg::IsLoggable()) {
            Dbg::Log("registered =>" + item.Key + " " + item.Data.value_or(""));
        }
        rows.insert_or_assign(item.Key, std::move(item));
    }
    return rows;
}

void DatabaseService::Open() {
    path = Engine::DataFolder::Path() / Constants::DATABASE_NAME;
    std::string damage;
    try {
        Engine::DataFolder::Ensure();
        auto opened = std::make_unique<SqliteConnection>(path);
        ApplySettings(*opened);
        damage = FindDamage(*opened);
        if (damage.empty()) {
            dbDict = ReadRows(*opened);
            readOnly = opened->IsReadOnly();
            if (readOnly) {
                Dbg::LogError("The database " + path.string() +
                              " is read-only; changes are kept in memory for this session only");
            }
            connection = std::move(opened);
            return;
        }
    } catch (const SqliteError& error) {
        if (!error.IsDamage()) {
            LeaveUnused(error.what());
            return;
        }
        damage = error.what();
    } catch (const std::exception& error) {
        LeaveUnused(error.what());
        return;
    }
    StartAfresh(damage);
}

void DatabaseService::LeaveUnused(const std::string& reason) {
    // A file out of reach (busy, locked, an unusable folder) may be sound: it is left alone and
    // nothing is written to it for the session.
    Dbg::LogError("The database " + path.string() + " cannot be used (" + reason +
                  "); saved values are kept in memory for this session only");
    CloseConnection();
    dbDict.clear();
}

void DatabaseService::StartAfresh(const std::string& damage) {
    CloseConnection();
    dbDict.clear();
    const auto aside = Engine::DamagedCopies::NewName(path);
    try {
        KeepAside(path, aside);
        Engine::DamagedCopies::Prune(path);
        auto fresh = std::make_unique<SqliteConnection>(path);
        ApplySettings(*fresh);
        fresh->Execute(CREATE_TABLE_SQL);
        connection = std::move(fresh);
    } catch (const std::exception& error) {
        Dbg::LogError("The database " + path.string() + " is damaged (" + damage +
                      ") and no fresh one could be started (" + error.what() +
                      "); saved values are kept in memory for this session only");
        return;
    }
    Dbg::LogError("The database " + path.string() + " is damaged (" + damage + "); it is kept as " +
                  aside.string() + " and the game starts from a fresh one");
}

void DatabaseService::CloseConnection() {
    upsert.reset();
    connection.reset();
}

void DatabaseService::OnInit() {
    Dbg::Log("Initialization of Persistence Service");
}

void DatabaseService::OnDestroy() {
}

bool DatabaseService::Has(const std::string& key) {
    return dbDict.contains(key);
}

std::optional<std::string> DatabaseService::GetText(const std::string& key) {
    auto it = dbDict.find(key);
    if (it == dbDict.end()) {
        return std::nullopt;
    }
    return it->second.Data.value_or("");
}

void DatabaseService::SetText(const std::string& key, std::string json, bool flush) {
    dbDict.insert_or_assign(
        key, DatabaseItem{key, std::move(json),
                          DatabaseItem::FormatDate(std::chrono::system_clock::now())});
    unflushed.insert(key);
    if (flush) {
        Flush();
    }
}

void DatabaseService::SetPrinted(const std::string& key,
                                 const std::function<void(std::string&)>& print, bool flush) {
    // The spare holds an earlier text of the key, which the print writes over.
    std::string& spare = spareTexts[key];
    print(spare);
    std::string date = DatabaseItem::FormatDate(std::chrono::system_clock::now());
    auto cached = dbDict.find(key);
    if (cached != dbDict.end() && cached->second.Data) {
        cached->second.Data->swap(spare);
        cached->second.Date = std::move(date);
    } else {
        dbDict.insert_or_assign(key, DatabaseItem{key, std::move(spare), std::move(date)});
        spare = std::string();
    }
    unflushed.insert(key);
    if (flush) {
        Flush();
    }
}

void DatabaseService::Flush() {
    if (!connection || readOnly) {
        return;
    }
    try {
        connection->InTransaction([this] {
            if (pendingRemoveAll) {
                connection->Execute(DROP_TABLE_SQL);
                connection->Execute(CREATE_TABLE_SQL);
            }
            if (!pendingRemovals.empty()) {
                auto remove = connection->Prepare(DELETE_SQL);
                for (const auto& key : pendingRemovals) {
                    remove.Bind(1, key);
                    remove.Step();
                    remove.Reset();
                }
            }
            // Rows the file already holds as cached are not written again; after a drop of the
            // table every cached row is (they are all set since the clear, so all unflushed).
            if (!upsert) {
                upsert = connection->PrepareKept(UPSERT_SQL);
            }
            // The cached texts stay as they are until the reset, so SQLite reads them in place.
            constexpr auto KEPT = SqliteStatement::TextLifetime::KEPT_BY_CALLER;
            const auto write = [this](const DatabaseItem& item) {
                upsert->Bind(1, item.Key, KEPT);
                upsert->BindNullable(2, item.Data, KEPT);
                upsert->Bind(3, item.Date, KEPT);
                upsert->Step();
                upsert->Reset();
            };
            if (pendingRemoveAll) {
                for (const auto& [key, item] : dbDict) {
                    write(item);
                }
            } else {
                for (const auto& key : unflushed) {
                    if (auto it = dbDict.find(key); it != dbDict.end()) {
                        write(it->second);
                    }
                }
            }
        });
        pendingRemoveAll = false;
        pendingRemovals.clear();
        unflushed.clear();
        failureReported = false;
    } catch (const std::exception& error) {
        // A failed step leaves the kept upsert holding the cached texts: it lets them go.
        if (upsert) {
            upsert->Reset();
        }
        ReportFailure(
            std::string("Saving to the database failed, the previous saved state is kept: ") +
            error.what());
    }
}

void DatabaseService::ReportFailure(const std::string& message) {
    // A failure that lasts (a file or folder made read-only meanwhile, a full disk) would
    // otherwise fill the log at every save: it is told once, and again only after a save has
    // got through since.
    if (!failureReported) {
        Dbg::LogError(message);
        failureReported = true;
    }
}

void DatabaseService::Remove(const std::string& key) {
    spareTexts.erase(key);
    if (dbDict.erase(key) == 0) {
        return;
    }
    unflushed.erase(key);
    if (!connection || readOnly) {
        return;
    }
    try {
        auto remove = connection->Prepare(DELETE_SQL);
        remove.Bind(1, key);
        remove.Step();
    } catch (const std::exception& error) {
        pendingRemovals.insert(key);
        ReportFailure("Removing \"" + key +
                      "\" from the database failed, retried at the next save: " + error.what());
    }
}

void DatabaseService::RemoveAll() {
    dbDict.clear();
    spareTexts.clear();
    pendingRemovals.clear();
    unflushed.clear();
    if (!connection || readOnly) {
        return;
    }
    try {
        connection->InTransaction([this] {
            connection->Execute(DROP_TABLE_SQL);
            connection->Execute(CREATE_TABLE_SQL);
        });
        pendingRemoveAll = false;
    } catch (const std::exception& error) {
        pendingRemoveAll = true;
        ReportFailure(std::string("Clearing the database failed, retried at the next save: ") +
                      error.what());
        return;
    }
    try {
        // The dropped rows' pages stay in the file and its write-ahead log until rewritten: the
        // file is rebuilt without them and the log emptied, so nothing of them is left on disk.
        connection->Execute("VACUUM");
        connection->QueryText("PRAGMA wal_checkpoint(TRUNCATE)");
    } catch (const std::exception& error) {
        Dbg::LogWarning(std::string("The cleared database could not be compacted: ") +
                        error.what());
    }
}

} // namespace Tolv::Framework::Services::Persistence
