#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace Tolv::Framework::Services::Persistence {

/// An SQLite failure, carrying SQLite's own message and (extended) result code.
class SqliteError : public std::runtime_error {
public:
    explicit SqliteError(const std::string& message, int resultCode = 0)
        : std::runtime_error(message)
        , code(resultCode) {}

    int Code() const { return code; }
    /// Whether the file itself is damaged or is no database at all (as opposed to being busy,
    /// read-only or out of reach).
    bool IsDamage() const;

private:
    int code;
};

/// One prepared statement. Values are always bound, never pasted into the SQL text.
class SqliteStatement {
public:
    SqliteStatement(sqlite3* connection, std::string_view sql);
    /// A statement kept to run many times (the store's upsert), which SQLite prepares for that.
    struct Kept {};
    SqliteStatement(sqlite3* connection, std::string_view sql, Kept);
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    /// Whether SQLite takes a copy of a bound text, or reads the caller's own (which must then
    /// stay as it is until the statement is reset or finalised: a save's large texts).
    enum class TextLifetime { COPIED, KEPT_BY_CALLER };

    /// Binds a text (or NULL for nullopt) to the 1-based parameter `index`.
    void Bind(int index, std::string_view text, TextLifetime lifetime = TextLifetime::COPIED);
    void BindNullable(int index, const std::optional<std::string>& text,
                      TextLifetime lifetime = TextLifetime::COPIED);

    /// Runs one step: true when a row is ready to read, false when the statement is done.
    bool Step();
    /// Makes the statement ready to run again with new bindings.
    void Reset();

    /// The column's text; nullopt for NULL.
    std::optional<std::string> ColumnText(int column) const;
    int ColumnInt(int column) const;

private:
    sqlite3* connection;
    sqlite3_stmt* statement = nullptr;
};

/// An open SQLite database file, closed with the object.
class SqliteConnection {
public:
    /// Opens the file for reading and writing, creating it when missing. Throws SqliteError.
    explicit SqliteConnection(const std::filesystem::path& file);
    ~SqliteConnection();
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

    /// Runs SQL without parameters (schema, transaction control). Throws SqliteError.
    void Execute(std::string_view sql);

    /// Runs SQL that answers with one value (a PRAGMA that sets or reads a setting) and returns
    /// that value as text; empty when it answers nothing. Throws SqliteError.
    std::string QueryText(std::string_view sql);

    /// SQLite's own quick consistency check of the whole file: empty when it finds nothing
    /// wrong, else its first findings. Throws SqliteError when the check cannot run.
    std::string QuickCheckProblems();
    /// The names of the table's columns in order; empty when there is no such table.
    std::vector<std::string> ColumnNames(std::string_view table);
    /// Whether the file was opened for reading only (the file or its folder is read-only).
    bool IsReadOnly() const;

    SqliteStatement Prepare(std::string_view sql) { return SqliteStatement(connection, sql); }
    /// A statement to keep and run again and again; it must go before the connection.
    std::unique_ptr<SqliteStatement> PrepareKept(std::string_view sql) {
        return std::make_unique<SqliteStatement>(connection, sql, SqliteStatement::Kept{});
    }

    /// Runs `work` inside one transaction: committed when it returns, rolled back when it throws
    /// (the exception then goes on to the caller).
    template <typename Work>
    void InTransaction(Work&& work) {
        Execute("BEGIN IMMEDIATE");
        try {
            work();
            Execute("COMMIT");
        } catch (...) {
            Rollback();
            throw;
        }
    }

private:
    void Rollback() noexcept;

    sqlite3* connection = nullptr;
};

} // namespace Tolv::Framework::Services::Persistence
