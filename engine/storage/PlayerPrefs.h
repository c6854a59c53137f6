#pragma once

#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/records/Json.h"

namespace Engine {

/// The player-preferences store: small named values (texts, integers, floats) kept in one JSON
/// file in the persistent data folder. Changes live in memory until Save, which replaces the
/// file atomically, so a crash leaves either the old file or the new one, never half of one.
/// Safe to use from several threads.
class PlayerPrefs {
public:
    struct Constants {
        static constexpr const char* FILE_NAME = "PlayerPrefs.json";
    };

    /// Reads the store from `file`. A missing file is an empty store. A file that was read and
    /// found damaged (not a JSON object, or nested too deeply) is reported to the engine log and
    /// read as empty; the next Save first moves it aside to a copy of its own, `<name>.damaged-<UTC time>`
    /// (DamagedCopies: the newest five are kept). A file that exists
    /// but cannot be read (permissions, an I/O error, not a regular file) is reported and read as
    /// empty too, but is never replaced: every Save of this store fails, so the player's real
    /// preferences are not overwritten by defaults.
    explicit PlayerPrefs(std::filesystem::path file);

    /// The store of the current data folder (DataFolder::Path() / FILE_NAME), opened on first
    /// use and opened afresh when the data folder has changed since. Unsaved changes of the
    /// previous folder's store are dropped with it, so keep no reference across such a change.
    static PlayerPrefs& Shared();

    bool HasKey(const std::string& key) const;

    /// The value when the key holds one of the asked kind, else `defaultValue`.
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
    int GetInt(const std::string& key, int defaultValue = 0) const;
    float GetFloat(const std::string& key, float defaultValue = 0.0F) const;
    /// Any value as text: a text as it is, a number in its JSON form; nullopt when not held.
    std::optional<std::string> GetText(const std::string& key) const;

    void SetString(const std::string& key, const std::string& value);
    void SetInt(const std::string& key, int value);
    void SetFloat(const std::string& key, float value);

    void DeleteKey(const std::string& key);
    void DeleteAll();

    /// The keys held, in the order they were first set.
    std::vector<std::string> Keys() const;

    /// Writes the store to its file: a temporary file beside it, flushed to disk, renamed over
    /// the old one. Returns false (and logs the reason) when the file cannot be written or was
    /// not readable when the store opened; the values in memory stay as they are.
    bool Save();

    const std::filesystem::path& FilePath() const { return file; }

private:
    enum class FileState { Usable, Damaged, Unreadable };

    bool KeepDamagedFileAside();

    std::filesystem::path file;
    mutable std::mutex mutex;
    Json values = Json::object();
    FileState fileState = FileState::Usable;
};

} // namespace Engine
