/*
 * Wraps SQLite's C interface so that a failed open, prepare, bind, step or exec becomes a
 * SqliteError with SQLite's message and extended code. A connection makes statements; each is
 * bound, stepped, read while Step returns true, and finalised by its destructor. InTransaction
 * sends BEGIN and COMMIT through Execute and falls back on Rollback. Error details live in the
 * connection and a later SQLite call may replace them, so they are read at once.
 */
#include "framework/persistence/SqliteConnection.h"

#include <sqlite3.h>

namespace Tolv::Framework::Services::Persistence {

namespace {

// How long SQLite keeps retrying a locked file before the call fails with SQLITE_BUSY.
constexpr int BUSY_TIMEOUT_MS = 2000;

[[noreturn]] void Fail(sqlite3* connection, const std::string& what) {
    throw SqliteError(what + ": " +
                          (connection != nullptr ? sqlite3_errmsg(connection) : "out of memory"),
                      connection != nullptr ? sqlite3_extended_errcode(connection) : SQLITE_NOMEM);
}

} // namespace

bool SqliteError::IsDamage() const {
    // An extended code carries its primary code in the low byte: SQLITE_CORRUPT_INDEX is 779, and
    // 779 & 0xFF gives 11, which is SQLITE_CORRUPT.
    const int primary = code & 0xFF;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

SqliteStatement::SqliteStatement(sqlite3* db, std::string_view sql) : connection(db) {
    if (sqlite3_prepare_v2(connection, sql.data(), static_cast<int>(sql.size()), &statement,
                           nullptr) != SQLITE_OK) {
        // A failed prepare leaves `statement` null, so nothing leaks although the destructor does
        // not run after a throwing constructor.
        Fail(connection, "prepare '" + std::string(sql) + "'");
    }
}

SqliteStatement::SqliteStatement(sqlite3* db, std::string_view sql, Kept) : connection(db) {
    if (sqlite3_prepare_v3(connection, sql.data(), static_cast<int>(sql.size()),
                           SQLITE_PREPARE_PERSISTENT, &statement, nullptr) != SQLITE_OK) {
        Fail(connection, "prepare '" + std::string(sql) + "'");
    }
}

SqliteStatement::~SqliteStatement() {
    sqlite3_finalize(statement);
}

void SqliteStatement::Bind(int index, std::string_view text, TextLifetime lifetime) {
    if (sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()),
                          lifetime == TextLifetime::KEPT_BY_CALLER
                              ? SQLITE_STATIC
                              : SQLITE_TRANSIENT) != SQLITE_OK) {
        Fail(connection, "bind");
    }
}

void SqliteStatement::BindNullable(int index, const std::optional<std::string>& text,
                                   TextLifetime lifetime) {
    if (text) {
        Bind(index, std::string_view(*text), lifetime);
    } else if (sqlite3_bind_null(statement, index) != SQLITE_OK) {
        Fail(connection, "bind");
    }
}

bool SqliteStatement::Step() {
    int result = sqlite3_step(statement);
    if (result == SQLITE_ROW) {
        return true;
    }
    if (result == SQLITE_DONE) {
        return false;
    }
    Fail(connection, "step");
}

void SqliteStatement::Reset() {
    // sqlite3_reset repeats the error of the last step, which Step has already thrown, so its
    // result is dropped. It also keeps the bindings; clearing them lets go of texts bound as
    // KEPT_BY_CALLER.
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
}

std::optional<std::string> SqliteStatement::ColumnText(int column) const {
    const unsigned char* text = sqlite3_column_text(statement, column);
    if (text == nullptr) {
        return std::nullopt;
    }
    // The byte count is asked for after the text, since fetching the text may convert the value.
    // Using it keeps NUL bytes inside the text.
    return std::string(reinterpret_cast<const char*>(text),
                       static_cast<std::size_t>(sqlite3_column_bytes(statement, column)));
}

int SqliteStatement::ColumnInt(int column) const {
    return sqlite3_column_int(statement, column);
}

SqliteConnection::SqliteConnection(const std::filesystem::path& file) {
    int result = sqlite3_open_v2(file.c_str(), &connection,
                                 SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (result != SQLITE_OK) {
        // A failed open usually still yields a handle. Message and code are copied before the
        // close frees it, and the close must happen here because the destructor will not run.
        std::string message =
            connection != nullptr ? sqlite3_errmsg(connection) : sqlite3_errstr(result);
        const int code = connection != nullptr ? sqlite3_extended_errcode(connection) : result;
        sqlite3_close_v2(connection);
        connection = nullptr;
        throw SqliteError("open: " + message, code);
    }
    sqlite3_extended_result_codes(connection, 1);
    // Another process (a second instance of the game) may hold the file for a moment.
    sqlite3_busy_timeout(connection, BUSY_TIMEOUT_MS);
}

SqliteConnection::~SqliteConnection() {
    sqlite3_close_v2(connection);
}

void SqliteConnection::Execute(std::string_view sql) {
    // sqlite3_exec needs a terminated string, which a view does not promise.
    std::string text(sql);
    char* error = nullptr;
    if (sqlite3_exec(connection, text.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        std::string message = error != nullptr ? error : sqlite3_errmsg(connection);
        sqlite3_free(error);
        throw SqliteError("'" + text + "': " + message, sqlite3_extended_errcode(connection));
    }
}

std::string SqliteConnection::QueryText(std::string_view sql) {
    auto query = Prepare(sql);
    std::string value = query.Step() ? query.ColumnText(0).value_or("") : "";
    while (query.Step()) {
    }
    return value;
}

std::string SqliteConnection::QuickCheckProblems() {
    // Bounded: a badly damaged file can yield a line per page.
    constexpr int MAX_FINDINGS = 5;
    auto check = Prepare("PRAGMA quick_check(" + std::to_string(MAX_FINDINGS) + ")");
    std::string problems;
    while (check.Step()) {
        const std::string finding = check.ColumnText(0).value_or("");
        // A sound file answers with the single row "ok", which leaves the result empty; findings
        // "a" and "b" give "a; b".
        if (finding == "ok") {
            continue;
        }
        problems += (problems.empty() ? "" : "; ") + finding;
    }
    return problems;
}

std::vector<std::string> SqliteConnection::ColumnNames(std::string_view table) {
    auto info = Prepare("SELECT \"name\" FROM pragma_table_info(?)");
    info.Bind(1, table);
    std::vector<std::string> names;
    while (info.Step()) {
        names.push_back(info.ColumnText(0).value_or(""));
    }
    return names;
}

bool SqliteConnection::IsReadOnly() const {
    return sqlite3_db_readonly(connection, "main") == 1;
}

void SqliteConnection::Rollback() noexcept {
    // Nothing to do when SQLite already rolled the transaction back on its own (some errors do).
    if (sqlite3_get_autocommit(connection) == 0) {
        // The result is ignored because the exception that led here goes on to the caller. A
        // COMMIT that failed as busy leaves its transaction open, and the next BEGIN would then
        // fail without this.
        sqlite3_exec(connection, "ROLLBACK", nullptr, nullptr, nullptr);
    }
}

} // namespace Tolv::Framework::Services::Persistence
