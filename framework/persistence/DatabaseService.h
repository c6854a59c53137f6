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

/// The game's stored state in one table of the SQLite file "gameDB" in the persistent data
/// folder. Every row is cached when the service is made and reads answer from the cache; a
/// flushed Set writes the whole cache in one transaction, so the file always holds one
/// complete saved state. When the file cannot be used the service says so once and keeps
/// working from its cache for the session, leaving the file as it found it.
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
    void SetText(const std::string& key, std::string json, bool flush = true) override;

    /// Whether the database file is in use; false after it could not be opened.
    bool IsOpen() const { return connection != nullptr; }
    const std::filesystem::path& FilePath() const { return path; }

private:
    void Open();
    void Flush();

    std::filesystem::path path;
    std::unique_ptr<SqliteConnection> connection;
    std::map<std::string, DatabaseItem> dbDict;
    // Removals the file has not seen yet (their immediate delete failed); the next flush makes
    // them first, so a removed row never comes back.
    std::set<std::string> pendingRemovals;
    bool pendingRemoveAll = false;
};

} // namespace Tolv::Framework::Services::Persistence
