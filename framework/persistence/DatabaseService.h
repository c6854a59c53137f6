#pragma once

#include "framework/persistence/DatabaseItem.h"
#include "framework/persistence/IPersistenceService.h"

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>

namespace Tolv::Framework::Services::Persistence {

class SqliteConnection;
class SqliteStatement;

/// The game's stored state in one table of the SQLite file "gameDB" in the persistent data
/// folder. Every row is cached when the service is made and reads answer from the cache; a
/// flushed Set writes every row set since the last flush that got through in one transaction
/// (the others are in the file as cached), so the file always holds one complete saved state; the file keeps a write-ahead log flushed at every commit, so that state
/// survives a kill and a power cut (the reasons are beside ApplySettings in the source).
///
/// The file is checked when it opens (SQLite's quick consistency check and the table's
/// columns). A damaged file, or one whose table of that name has other columns, is kept aside
/// as a copy of its own, "gameDB.damaged-<UTC time>" (with its journal files; the newest five
/// copies stay, Engine::DamagedCopies), and a fresh file is started, with one error. A file that cannot be
/// reached or is read-only is left as it is: the service says so once and keeps working from
/// its cache for the session. A save that fails is reported once, and again only after a save
/// has got through since.
class DatabaseService final : public IPersistenceService {
public:
    struct Constants {
        static constexpr const char* DATABASE_NAME = "gameDB";
        static constexpr const char* TABLE_NAME = "DatabaseItem";
    };

    /// Opens (or creates) DataFolder::Ensure() / "gameDB", creates the table when missing and
    /// reads every row into the cache.
    DatabaseService();
    ~DatabaseService() override;
    DatabaseService(const DatabaseService&) = delete;
    DatabaseService& operator=(const DatabaseService&) = delete;

    void OnInit() override;
    void OnDestroy() override;

    bool Has(const std::string& key) override;
    void Remove(const std::string& key) override;
    void RemoveAll() override;
    std::optional<std::string> GetText(const std::string& key) override;
    using IPersistenceService::SetText;
    void SetText(const std::string& key, std::string json, bool flush) override;
    /// Prints into the buffer of the key's text before last (kept for that), then swaps it in.
    void SetPrinted(const std::string& key, const std::function<void(std::string&)>& print,
                    bool flush) override;

    /// Whether the database file is in use for saving; false after it could not be opened and
    /// while it is read-only.
    bool IsOpen() const { return connection != nullptr && !readOnly; }
    const std::filesystem::path& FilePath() const { return path; }

private:
    /// The file's own rows, each logged as it is read; throws SqliteError.
    static std::map<std::string, DatabaseItem> ReadRows(SqliteConnection& db);
    void Open();
    void LeaveUnused(const std::string& reason);
    void StartAfresh(const std::string& damage);
    void Flush();
    void ReportFailure(const std::string& message);
    /// Drops the connection (and the statement kept on it).
    void CloseConnection();

    std::filesystem::path path;
    std::unique_ptr<SqliteConnection> connection;
    // The flush's upsert, prepared once on the connection rather than at every flush; it goes
    // before the connection does.
    std::unique_ptr<SqliteStatement> upsert;
    std::map<std::string, DatabaseItem> dbDict;
    // Removals the file has not seen yet (their immediate delete failed); the next flush makes
    // them first, so a removed row never comes back.
    std::set<std::string> pendingRemovals;
    // Keys set since the last flush that got through: the rows the file does not hold as cached.
    std::set<std::string> unflushed;
    // The text each printed key held before its current one, emptied for its next print: a
    // record is printed into room it had before, and the cached text is only swapped once the
    // print has got through.
    std::map<std::string, std::string> spareTexts;
    bool pendingRemoveAll = false;
    bool readOnly = false;
    bool failureReported = false;
};

} // namespace Tolv::Framework::Services::Persistence
