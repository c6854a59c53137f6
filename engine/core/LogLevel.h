#pragma once

#include <string>
#include <string_view>

namespace Engine {

/// The kinds of engine log lines, from plain information to exceptions.
enum class LogLevel { Log, Warning, Error, Assert, Exception };

std::string_view ToString(LogLevel level);

/// One line of the engine log: its kind, its text and the stack text where it was written
/// (captured for errors, asserts and exceptions; empty for information and warnings).
struct LogEntry {
    LogLevel level = LogLevel::Log;
    std::string message;
    std::string stackTrace;
};

} // namespace Engine
