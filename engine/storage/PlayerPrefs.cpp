#include "engine/storage/PlayerPrefs.h"

#include "engine/core/EngineLog.h"
#include "engine/records/Json.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/DataFolder.h"

#include <fstream>
#include <memory>
#include <sstream>

namespace Engine {

PlayerPrefs::PlayerPrefs(std::filesystem::path filePath) : file(std::move(filePath)) {
    std::error_code code;
    if (!std::filesystem::exists(file, code)) {
        return;
    }
    std::ifstream in(file, std::ios::binary);
    if (!std::filesystem::is_regular_file(file, code) || !in) {
        EngineLog::LogError("Player preferences file " + file.string() +
                            " cannot be read; starting with empty preferences");
        return;
    }
    std::stringstream text;
    text << in.rdbuf();
    auto parsed = nlohmann::ordered_json::parse(text.str(), nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) {
        EngineLog::LogError("Player preferences file " + file.string() +
                            " is not a JSON object; starting with empty preferences");
        return;
    }
    values = std::move(parsed);
}

PlayerPrefs& PlayerPrefs::Shared() {
    static std::mutex sharedMutex;
    static std::unique_ptr<PlayerPrefs> shared;
    std::lock_guard lock(sharedMutex);
    auto path = DataFolder::Path() / Constants::FILE_NAME;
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
    return it != values.end() && it->is_string() ? it->get<std::string>() : defaultValue;
}

int PlayerPrefs::GetInt(const std::string& key, int defaultValue) const {
    std::lock_guard lock(mutex);
    auto it = values.find(key);
    return it != values.end() && it->is_number_integer() ? it->get<int>() : defaultValue;
}

float PlayerPrefs::GetFloat(const std::string& key, float defaultValue) const {
    std::lock_guard lock(mutex);
    auto it = values.find(key);
    return it != values.end() && it->is_number() ? it->get<float>() : defaultValue;
}

std::optional<std::string> PlayerPrefs::GetText(const std::string& key) const {
    std::lock_guard lock(mutex);
    auto it = values.find(key);
    if (it == values.end()) {
        return std::nullopt;
    }
    return it->is_string() ? it->get<std::string>() : it->dump();
}

void PlayerPrefs::SetString(const std::string& key, const std::string& value) {
    std::lock_guard lock(mutex);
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
    values.erase(key);
}

void PlayerPrefs::DeleteAll() {
    std::lock_guard lock(mutex);
    values = nlohmann::ordered_json::object();
}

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
    // A text that is not valid UTF-8 (SetString takes any bytes) would make the JSON writer throw;
    // its bad bytes are saved as U+FFFD instead, so one odd value never stops every later save.
    std::string text =
        values.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + '\n';
    std::string error;
    if (!AtomicFile::Write(file, text, error)) {
        EngineLog::LogError("Player preferences could not be saved to " + file.string() + ": " +
                            error);
        return false;
    }
    return true;
}

} // namespace Engine
