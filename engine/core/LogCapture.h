#pragma once

#include "engine/core/EngineLog.h"

#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

namespace Engine {

/// Records the engine log lines written while it lives (delivered on the main thread). Made for
/// tests: `LogCapture log; ...; EXPECT_EQ(log.Messages(), ...)`.
class LogCapture {
public:
    LogCapture()
        : subscription(EngineLog::Subscribe([this](const LogEntry& entry) {
            std::lock_guard lock(mutex);
            entries.push_back(entry);
        })) {}

    std::vector<LogEntry> Entries() const {
        std::lock_guard lock(mutex);
        return entries;
    }

    /// The texts of the lines, optionally of one level only.
    std::vector<std::string> Messages() const {
        std::lock_guard lock(mutex);
        std::vector<std::string> result;
        for (const LogEntry& e : entries) {
            result.push_back(e.message);
        }
        return result;
    }
    std::vector<std::string> Messages(LogLevel level) const {
        std::lock_guard lock(mutex);
        std::vector<std::string> result;
        for (const LogEntry& e : entries) {
            if (e.level == level) {
                result.push_back(e.message);
            }
        }
        return result;
    }

    std::size_t Count() const {
        std::lock_guard lock(mutex);
        return entries.size();
    }
    std::size_t Count(LogLevel level) const {
        std::lock_guard lock(mutex);
        return static_cast<std::size_t>(
            std::count_if(entries.begin(), entries.end(),
                          [level](const LogEntry& e) { return e.level == level; }));
    }

    /// Whether some line's text contains the fragment.
    bool Contains(const std::string& fragment) const {
        std::lock_guard lock(mutex);
        return std::any_of(entries.begin(), entries.end(), [&](const LogEntry& e) {
            return e.message.find(fragment) != std::string::npos;
        });
    }

    void Clear() {
        std::lock_guard lock(mutex);
        entries.clear();
    }

private:
    mutable std::mutex mutex;
    std::vector<LogEntry> entries;
    Subscription subscription;
};

} // namespace Engine
