/*
 * Keeps the current custom keys in a map and passes every report on to the recorder. The map has
 * its own mutex, so keys can be set and read from different threads, and a key set twice has one
 * value in the map but two records.
 */
#include "engine/platform/CrashReporter.h"

namespace Engine::Platform {

CrashReporter& CrashReporter::Instance() {
    static CrashReporter reporter;
    return reporter;
}

void CrashReporter::SetCustomKey(const std::string& key, const std::string& value) {
    {
        // The inner scope frees the lock before Record, which may write to a file.
        std::lock_guard lock(mutex);
        customKeys[key] = value;
    }
    recorder.Record("set_custom_key", Json{{"key", key}, {"value", value}});
}

void CrashReporter::Log(const std::string& message) {
    recorder.Record("log", Json{{"message", message}});
}

void CrashReporter::RecordException(const std::string& type, const std::string& message,
                                    const std::string& stackTrace) {
    recorder.Record("record_exception",
                    Json{{"type", type}, {"message", message}, {"stack_trace", stackTrace}});
}

std::optional<std::string> CrashReporter::CustomKey(const std::string& key) const {
    std::lock_guard lock(mutex);
    const auto found = customKeys.find(key);
    if (found == customKeys.end()) {
        return std::nullopt;
    }
    return found->second;
}

void CrashReporter::Reset() {
    recorder.Clear();
    std::lock_guard lock(mutex);
    customKeys.clear();
}

} // namespace Engine::Platform
