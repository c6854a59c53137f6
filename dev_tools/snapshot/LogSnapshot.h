#pragma once
// The engine log from the moment the source is made: one entry per line,
// "[<UTC time>] [<kind>] <message>\n<stack trace>\n". Errors and exceptions are recorded up to
// the 30th, which is followed by one cap line; later ones are dropped, every other line is kept.

#include <string>

#include "dev_tools/snapshot/ISnapshot.h"
#include "engine/core/LogLevel.h"
#include "engine/core/Subscription.h"

namespace Tolv::Dev::Snapshot {

class LogSnapshot : public ISnapshot {
public:
    struct Constants {
        static constexpr int MAX_ERRORS = 30;
        static constexpr const char* CAP_TEXT = "Too much errors, stopping logging errors.";
    };

    /// Starts recording the engine log (on the main thread) until the source goes.
    LogSnapshot();

    std::string FileName() const override { return "Logs.txt"; }
    std::vector<std::uint8_t> Take() override;

    /// Records one line as the log subscription does.
    void Record(const Engine::LogEntry& entry);
    const std::string& Text() const { return stringBuilder; }

private:
    std::string stringBuilder;
    int errors = 0;
    Engine::Subscription subscription;
};

} // namespace Tolv::Dev::Snapshot
