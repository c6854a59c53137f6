#pragma once
// The console's log buffer: one growing rich-text document that starts with a banner, takes every
// line the console and its commands print, mirrors the engine log kinds the settings choose, and
// tells its subscribers (the console view) the whole text after each change.

#include <string>
#include <string_view>

#include "dev_tools/console/TolvConsoleSettings.h"
#include "engine/core/Event.h"
#include "engine/core/LogLevel.h"
#include "engine/core/Subscription.h"

namespace Tolv::Dev::Console {

class TolvConsoleLogger {
public:
    struct Constants {
        /// Names the engine at the head of mirrored engine lines.
        static constexpr std::string_view ENGINE_TAG = "Engine";
    };

    /// Writes the banner, copies the mirrored kinds from the settings and starts mirroring.
    TolvConsoleLogger();
    ~TolvConsoleLogger();
    TolvConsoleLogger(const TolvConsoleLogger&) = delete;
    TolvConsoleLogger& operator=(const TolvConsoleLogger&) = delete;

    /// Appends the message (an empty line without one) and a line break.
    void Log(std::string_view message = {});
    /// Appends the message in red and a line break.
    void LogError(std::string_view message);
    /// Empties the buffer (the banner does not come back); subscribers get an empty text.
    void Clear();
    /// True when every bit of `kind` is mirrored.
    bool IsLogLevel(EngineLogType kind) const;

    const std::string& Content() const { return buffer; }

    /// (sender, the whole buffer) after each change.
    Engine::Event<const TolvConsoleLogger&, const std::string&> OnLogChanged;

private:
    void Append(std::string_view text);
    void Changed();
    void Mirror(const Engine::LogEntry& entry);
    static std::string EntryHead();

    std::string buffer;
    EngineLogType engineLogType = EngineLogType::None;
    Engine::Subscription engineLog;
};

} // namespace Tolv::Dev::Console
