/*
 * Supplies persistence tests with a record of mixed field shapes and with helpers that read the
 * database table directly through a SqliteConnection. ReadKeys builds on ReadRows, so both give
 * their results in key order, whatever the order of insertion.
 */
#pragma once

#include "engine/math/Vector3.h"
#include "engine/records/FieldTable.h"
#include "framework/persistence/SqliteConnection.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace Tolv::Framework::Services::Persistence::Testing {

/// A save-record-shaped value: nested vector, optional text, list.
struct SampleRecord {
    std::string appVersion;
    long long gen = 0;
    Engine::Vector3 position;
    std::optional<std::string> note;
    std::vector<int> levels;

    bool operator==(const SampleRecord&) const = default;

    // The JSON text compared in PersistenceServiceTest lists the fields in this order.
    TOLV_FIELDS(SampleRecord, TOLV_FIELD(appVersion), TOLV_FIELD(gen), TOLV_FIELD(position),
                TOLV_FIELD(note), TOLV_FIELD(levels))
};

struct Row {
    std::string key;
    // Stays nullopt for a NULL column, which keeps it apart from an empty text.
    std::optional<std::string> data;
    std::string date;
    bool operator==(const Row&) const = default;
};

/// Reads "gameDB" behind the service's back, through SQLite itself.
inline std::vector<Row> ReadRows(const std::filesystem::path& file) {
    SqliteConnection db(file);
    auto select = db.Prepare(R"(SELECT "Key", "Data", "Date" FROM "DatabaseItem" ORDER BY "Key")");
    std::vector<Row> rows;
    while (select.Step()) {
        // The key is dereferenced unchecked, so it must not be NULL; a NULL date turns into an
        // empty text.
        rows.push_back(
            {*select.ColumnText(0), select.ColumnText(1), select.ColumnText(2).value_or("")});
    }
    return rows;
}

inline std::vector<std::string> ReadKeys(const std::filesystem::path& file) {
    std::vector<std::string> keys;
    for (const auto& row : ReadRows(file)) {
        keys.push_back(row.key);
    }
    return keys;
}

} // namespace Tolv::Framework::Services::Persistence::Testing
