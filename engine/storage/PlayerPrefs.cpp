/*
 * Loads a JSON object into memory once, serves lookups and changes from it under a mutex, and
 * writes the whole object back on Save. What the constructor finds decides what Save may do: a
 * missing or good file is simply replaced, a damaged one is moved aside first, and an unreadable
 * one blocks saving. Shared keeps one instance for the current data folder and builds another when
 * the path changes.
 */
#include "engine/storage/PlayerPrefs.h"

#include "engine/core/EngineLog.h"
#include "engine/records/Json.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/DamagedCopies.h"
#include "engine/storage/DataFolder.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <unistd.h>

namespace Engine {

namespace {

// Missing and Failed are kept apart because only a missing file may later be overwritten.
enum class ReadResult { Read, Missing, Failed };

// The whole file, telling a missing file from one that is there but could not be read.
ReadResult ReadWholeFile(const std::filesystem::path& path, std::string& contents,
                         std::string& error) {
    std::error_code code;
    const auto status = std::filesystem::status(path, code);
    // Tested before the error code, which may also be set for a file that does not exist.
    if (status.type() == std::filesystem::file_type::not_found) {
        return ReadResult::Missing;
    }
    if (code) {
        error = code.message();
        return ReadResult::Failed;
    }
    // Refused before the open, since opening a pipe for reading could block until a writer
    // appears.
    if (status.type() != std::filesystem::file_type::regular) {
        error = "not a regular file";
        return ReadResult::Failed;
    }
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = std::strerror(errno);
        return ReadResult::Failed;
    }
    char buffer[8192];
    for (;;) {
        const ssize_t count = ::read(fd, buffer, sizeof buffer);
        if (count == 0) {
            break;
        }
        if (count < 0) {
            // A signal interrupted the read before any data arrived; nothing is lost by trying
            // again.
            if (errno == EINTR) {
                continue;
            }
            // Taken before close, which may overwrite errno.
            error = std::strerror(errno);
            ::close(fd);
            return ReadResult::Failed;
        }
        contents.append(buffer, static_cast<std::size_t>(count));
    }
    ::close(fd);
    return ReadResult::Read;
}

} // namespace

PlayerPrefs::PlayerPrefs(std::filesystem::path filePath) : file(std::move(filePath)) {
    std::string text;
    std::string error;
    switch (ReadWholeFile(file, text, error)) {
    case ReadResult::Missing:
        // fileState keeps its default, Usable, so the first Save creates the file.
        return;
    case ReadResult::Failed:
        fileState = FileState::Unreadable;
        EngineLog::LogError("Player preferences file " + file.string() + " cannot be read (" +
                            error +
                            "); starting with empty preferences, and the file is not replaced");
        return;
    case ReadResult::Read:
        break;
    }
    std::string problem;
    try {
        Json parsed = ParseJson(text);
        // Valid JSON such as [1, 2] is still refused: the lookups and setters below need values to
        // be an object with keys.
        if (parsed.is_object()) {
            values = std::move(parsed);
            return;
        }
        problem = "is not a JSON object";
    } catch (const std::exception& parseError) {
        problem = "is not a JSON object (" + std::string(parseError.what()) + ")";
    }
    // Only the state is recorded here. The file stays in place until Save, so opening a store and
    // reading from it changes nothing on disk.
    fileState = FileState::Damaged;
    EngineLog::LogError("Player preferences file " + file.string() + " " + problem +
                        "; starting with empty preferences (the file is kept aside as " +
                        file.filename().string() + DamagedCopies::Constants::MARK +
                        "<UTC time> at the next save)");
}

PlayerPrefs& PlayerPrefs::Shared() {
    static std::mutex sharedMutex;
    static std::unique_ptr<PlayerPrefs> shared;
    // Covers both the path comparison and the replacement, so two threads cannot each build a
    // store.
    std::lock_guard lock(sharedMutex);
    auto path = DataFolder::Path() / Constants::FILE_NAME;
    // Replacing the store destroys the previous one, and references to it dangle from then on.
    if (!shared || shared->FilePath() != path) {
        shared = std::make_unique<PlayerPrefs>(path);
    }
    return *shared;
}

bool PlayerPrefs::HasKey(const std::string& key) const {
    std::lock_guard lock(mutex);
    return values.contains(key);
}

std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) const {
    std::lock_guard lock(mutex);
    auto it = values.find(key);
    // A key of another kind gives the default, not a conversion: a stored 5 is not returned as
    // "5".
    return it != values.end() && it->is_string() ? it->get<std::string>() : defaultValue;
}

int PlayerPrefs::GetInt(const std::string& key, int defaultValue) const {
    std::lock_guard lock(mutex);
    auto it = values.find(key);
    // Integers only: a stored 2.5 gives the default instead of being cut to 2.
    return it != values.end() && it->is_number_integer() ? it->get<int>() : defaultValue;
}

float PlayerPrefs::GetFloat(const std::string& key, float defaultValue) const {
    std::lock_guard lock(mutex);
    auto it = values.find(key);
    // Wider than GetInt, as any number will do: a value stored with SetInt as 3 reads back as 3.0.
    return it != values.end() && it->is_number() ? it->get<float>() : defaultValue;
}

std::optional<std::string> PlayerPrefs::GetText(const std::string& key) const {
    std::lock_guard lock(mutex);
    auto it = values.find(key);
    if (it == values.end()) {
        return std::nullopt;
    }
    // Strings are returned without JSON quotes, whereas dump would add them. Other values take
    // their JSON form, so the number 3 becomes "3".
    return it->is_string() ? it->get<std::string>() : it->dump();
}

void PlayerPrefs::SetString(const std::string& key, const std::string& value) {
    std::lock_guard lock(mutex);
    // Adds the key or replaces its value, whatever kind was there before.
    values[key] = value;
}

void PlayerPrefs::SetInt(const std::string& key, int value) {
    std::lock_guard lock(mutex);
    values[key] = value;
}

void PlayerPrefs::SetFloat(const std::string& key, float value) {
    std::lock_guard lock(mutex);
    values[key] = FloatToJson(value);
}

void PlayerPrefs::DeleteKey(const std::string& key) {
    std::lock_guard lock(mutex);
    // Erasing a key that is not held does nothing.
    values.erase(key);
}

void PlayerPrefs::DeleteAll() {
    std::lock_guard lock(mutex);
    // An empty object, not a null value: it saves as "{}", which the constructor accepts, while
    // "null" would be taken for a damaged file.
    values = Json::object();
}

// Returns copies made under the lock, so the caller may set or delete keys while going through
// them.
std::vector<std::string> PlayerPrefs::Keys() const {
    std::lock_guard lock(mutex);
    std::vector<std::string> keys;
    keys.reserve(values.size());
    for (const auto& item : values.items()) {
        keys.push_back(item.key());
    }
    return keys;
}

bool PlayerPrefs::Save() {
    // Held through the write so two saves never share the temporary file.
    std::lock_guard lock(mutex);
    // This state is never left during the store's life; only a newly constructed store looks at
    // the file again.
    if (fileState == FileState::Unreadable) {
        EngineLog::LogError("Player preferences could not be saved to " + file.string() +
                            ": the file there could not be read, so it is left as it is");
        return false;
    }
    // The move must succeed before anything is written, or the write below would replace the only
    // copy of the damaged data.
    if (fileState == FileState::Damaged && !KeepDamagedFileAside()) {
        return false;
    }
    // A text that is not valid UTF-8 (SetString takes any bytes) would make the JSON writer throw;
    // its bad bytes are saved as U+FFFD instead, so one odd value never stops every later save.
    std::string text = values.dump(2, ' ', false, Json::error_handler_t::replace) + '\n';
    std::string error;
    // On failure the values stay in memory, so a later Save can try again with the same content.
    if (!AtomicFile::Write(file, text, error)) {
        EngineLog::LogError("Player preferences could not be saved to " + file.string() + ": " +
                            error);
        return false;
    }
    return true;
}

// Runs with the mutex already held by Save and must not lock it again.
bool PlayerPrefs::KeepDamagedFileAside() {
    try {
        const auto aside = DamagedCopies::MoveAside(file);
        // An empty path means the file has gone since it was loaded; there is nothing to keep, and
        // the save goes ahead.
        if (!aside.empty()) {
            EngineLog::LogError("The damaged player preferences file is kept as " + aside.string());
        }
    } catch (const std::filesystem::filesystem_error& error) {
        EngineLog::LogError("Player preferences could not be saved to " + file.string() +
                            ": the damaged file there could not be kept aside (" +
                            error.code().message() + ")");
        return false;
    }
    // Reached only when the move did not throw, so after a failure the next Save tries again. Once
    // set, later saves replace the file directly; otherwise each would set a good file aside and,
    // after five more, prune away the damaged copy.
    fileState = FileState::Usable;
    return true;
}

} // namespace Engine
