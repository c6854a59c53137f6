/*
 * Builds one rich-text string and hands the whole of it to subscribers after each change. Engine
 * entries arrive at Mirror through the constructor's subscription, are filtered by a bit mask,
 * then go through Log or LogError like console lines. The mask is copied from the settings once,
 * so a later settings reset does not affect a live logger.
 */
#include "dev_tools/console/TolvConsoleLogger.h"

#include <chrono>
#include <ctime>

#include "dev_tools/console/TolvConsole.h"
#include "engine/core/Application.h"
#include "engine/core/EngineLog.h"

namespace Tolv::Dev::Console {

TolvConsoleLogger::TolvConsoleLogger() {
    const auto& app = Engine::Application::GetInfo();
    Append("\n\n");
    Append("<b><color=#ED184A>Tolv Console v" + std::string(TolvConsole::Version) + "</color></b>");
    Append(app.productName + " - " + app.version);
    Append("");
    Append("type 'cmdlist' to see all commands");
    Append("type 'help <cmd>' to see info about <cmd>");
    Append("");
    Changed();
    // The mask is None until the assignment below, so entries arriving before it match no kind and
    // are dropped.
    engineLog =
        Engine::EngineLog::Subscribe([this](const Engine::LogEntry& entry) { Mirror(entry); });
    engineLogType = TolvConsoleSettings::Instance().EngineLogTypes();
}

TolvConsoleLogger::~TolvConsoleLogger() = default;

void TolvConsoleLogger::Append(std::string_view text) {
    buffer.append(text);
    buffer.push_back('\n');
}

void TolvConsoleLogger::Changed() {
    if (OnLogChanged.HasSubscribers()) {
        OnLogChanged.Invoke(*this, buffer);
    }
}

void TolvConsoleLogger::Log(std::string_view message) {
    Append(message);
    Changed();
}

void TolvConsoleLogger::LogError(std::string_view message) {
    Append("<color=red>" + std::string(message) + "</color>");
    Changed();
}

void TolvConsoleLogger::Clear() {
    buffer.clear();
    if (OnLogChanged.HasSubscribers()) {
        OnLogChanged.Invoke(*this, buffer);
    }
}

// With a mask of 5 (Error and Log), Log passes because 5 & 4 is 4, while Warning fails because 5 &
// 2 is 0.
bool TolvConsoleLogger::IsLogLevel(EngineLogType kind) const {
    return (engineLogType & kind) == kind;
}

std::string TolvConsoleLogger::EntryHead() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", &utc);
    return "[" + std::string(Constants::ENGINE_TAG) + "] [" + stamp + "]";
}

void TolvConsoleLogger::Mirror(const Engine::LogEntry& entry) {
    switch (entry.level) {
    // Exceptions share the Error bit, and only this branch adds the stack trace.
    case Engine::LogLevel::Error:
    case Engine::LogLevel::Exception:
        if (IsLogLevel(EngineLogType::Error)) {
            LogError(EntryHead() + "\n" + entry.message + "\n" + entry.stackTrace);
        }
        break;
    case Engine::LogLevel::Warning:
        if (IsLogLevel(EngineLogType::Warning)) {
            Log(EntryHead() + "\n" + entry.message);
        }
        break;
    case Engine::LogLevel::Log:
        if (IsLogLevel(EngineLogType::Log)) {
            Log(EntryHead() + "\n" + entry.message);
        }
        break;
    // Asserts have no bit in the mask, so they are dropped whatever the settings say.
    case Engine::LogLevel::Assert:
        break;
    }
}

} // namespace Tolv::Dev::Console
