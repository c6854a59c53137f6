#pragma once
// Stand-in of the back-end's crash reporter: custom keys, log lines and non-fatal exceptions,
// recorded in "platform/crash_reporter.jsonl". Safe to use from any thread.

#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "engine/platform/CallRecorder.h"

namespace Engine::Platform {

class CrashReporter {
public:
    static CrashReporter& Instance();

    void SetCustomKey(const std::string& key, const std::string& value);
    void Log(const std::string& message);
    /// A non-fatal exception with its type name, message and stack trace text.
    void RecordException(const std::string& type, const std::string& message,
                         const std::string& stackTrace);

    std::optional<std::string> CustomKey(const std::string& key) const;
    CallRecorder& Recorder() { return recorder; }
    void Reset();

private:
    CrashReporter() = default;

    CallRecorder recorder{"crash_reporter"};
    mutable std::mutex mutex;
    std::map<std::string, std::string> customKeys;
};

} // namespace Engine::Platform
