#include "framework/persistence/DatabaseService.h"

#include "engine/storage/DataFolder.h"
#include "framework/debug/Dbg.h"
#include "framework/persistence/SqliteConnection.h"

#include <exception>

namespace Tolv::Framework::Services::Persistence {

using Utils::Dbg;

namespace {

constexpr const char* CREATE_TABLE_SQL =
    R"(CREATE TABLE IF NOT EXISTS "DatabaseItem" ("Key" varchar PRIMARY KEY NOT NULL, "Data" varchar, "Date" datetime))";
constexpr const char* DROP_TABLE_SQL = R"(DROP TABLE IF EXISTS "DatabaseItem")";
constexpr const char* SELECT_ALL_SQL = R"(SELECT "Key", "Data", "Date" FROM "DatabaseItem")";
constexpr const char* UPSERT_SQL =
    R"(INSERT OR REPLACE INTO "DatabaseItem" ("Key", "Data", "Date") VALUES (?, ?, ?))";
constexpr const char* DELETE_SQL = R"(DELETE FROM "DatabaseItem" WHERE "Key" = ?)";

} // namespace

DatabaseService::DatabaseService() {
    Open();
}

DatabaseService::~DatabaseService() = default;

void DatabaseService::Open() {
    path = Engine::DataFolder::Path() / Constants::DATABASE_NAME;
    try {
        Engine::DataFolder::Ensure();
        auto opened = std::make_unique<SqliteConnection>(path);
        opened->Execute(CREATE_TABLE_SQL);
        std::map<std::string, DatabaseItem> rows;
        auto select = opened->Prepare(SELECT_ALL_SQL);
        while (select.Step()) {
            auto key = select.ColumnText(0);
            if (!key) {
                continue;
            }
            DatabaseItem item{*key, select.ColumnText(1), select.ColumnText(2).value_or("")};
            Dbg::Log("registered =>" + item.Key + " " + item.Data.value_or(""));
            rows.insert_or_assign(item.Key, std::move(item));
        }
        connection = std::move(opened);
        dbDict = std::move(rows);
    } catch (const std::exception& error) {
        // A damaged or foreign file is left alone: nothing is written to it for the session.
        Dbg::LogError("The database " + path.string() + " cannot be used (" + error.what() +
                      "); saved values are kept in memory for this session only");
        connection.reset();
        dbDict.clear();
    }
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
    if (flush) {
        Flush();
    }
}

void DatabaseService::Flush() {
    if (!connection) {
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
            auto upsert = connection->Prepare(UPSERT_SQL);
            for (const auto& [key, item] : dbDict) {
                upsert.Bind(1, item.Key);
                upsert.BindNullable(2, item.Data);
                upsert.Bind(3, item.Date);
                upsert.Step();
                upsert.Reset();
            }
        });
        pendingRemoveAll = false;
        pendingRemovals.clear();
    } catch (const std::exception& error) {
        Dbg::LogError(
            std::string("Saving to the database failed, the previous saved state is kept: ") +
            error.what());
    }
}

void DatabaseService::Remove(const std::string& key) {
    if (dbDict.erase(key) == 0) {
        return;
    }
    if (!connection) {
        return;
    }
    try {
        auto remove = connection->Prepare(DELETE_SQL);
        remove.Bind(1, key);
        remove.Step();
    } catch (const std::exception& error) {
        pendingRemovals.insert(key);
        Dbg::LogError("Removing \"" + key +
                      "\" from the database failed, retried at the next save: " + error.what());
    }
}

void DatabaseService::RemoveAll() {
    dbDict.clear();
    pendingRemovals.clear();
    if (!connection) {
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
        Dbg::LogError(std::string("Clearing the database failed, retried at the next save: ") +
                      error.what());
    }
}

} // namespace Tolv::Framework::Services::Persistence
