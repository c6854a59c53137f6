#pragma once

#include "framework/debug/LogText.h"

#include <atomic>
#include <source_location>
#include <string>
#include <string_view>

namespace Tolv::Framework::Utils {

/// The logger of the whole program. Every line reads "[frame] [CallingClass]message" and goes to
/// the engine log: Log at information level (only while the loggable switch is on, and it is off
/// unless something turns it on), LogWarning and LogError always.
///
/// The calling class is taken from the call site: the class that declares the calling function
/// (for a lambda, the function around it), without namespace or template arguments; a free
/// function gives "[]". Call sites pass nothing for it: the source location is a defaulted
/// argument.
class Dbg {
public:
    template <class T>
    static void Log(const T& message,
                    std::source_location caller = std::source_location::current()) {
        if (!IsLoggable()) {
            return;
        }
        Write(Level::Log, BuildLine(ToLogText(message), caller));
    }

    /// As Log, with the whole line wrapped in a colour tag (a LogColor value or any hex code).
    template <class T>
    static void Log(const T& message, std::string_view color,
                    std::source_location caller = std::source_location::current()) {
        if (!IsLoggable()) {
            return;
        }
        Write(Level::Log, Color(BuildLine(ToLogText(message), caller), color));
    }

    template <class T>
    static void LogWarning(const T& message,
                           std::source_location caller = std::source_location::current()) {
        Write(Level::Warning, BuildLine(ToLogText(message), caller));
    }

    template <class T>
    static void LogError(const T& message,
                         std::source_location caller = std::source_location::current()) {
        Write(Level::Error, BuildLine(ToLogText(message), caller));
    }

    /// Does nothing; kept for the tools that call it when they start.
    static void Init() {}

    /// "[" + the calling class + "]", "[]" for a free function, "[NoClass]" when the call site is
    /// unknown.
    static std::string CurrentClass(std::source_location caller = std::source_location::current());

    static bool IsLoggable() { return loggable.load(std::memory_order_relaxed); }
    /// Developer builds and tests may turn information lines on.
    static void SetLoggable(bool on) { loggable.store(on, std::memory_order_relaxed); }

    /// The simple name of the class declaring the function of a compiler function signature
    /// (std::source_location::function_name); empty for a free function.
    static std::string ClassNameFromSignature(std::string_view signature);

    /// Tells the class lookup that a name is a namespace, so that a free function inside it gives
    /// "[]". The framework's and the engine's namespaces are known already; each higher layer
    /// registers its own when it starts (registering a name again changes nothing).
    static void RegisterNamespace(std::string_view name);

    /// The logger's process-wide state as at start: information lines off and only the built-in
    /// namespaces known (those higher layers registered are forgotten). Test fixtures that turn
    /// lines on or register namespaces call it in SetUp and TearDown.
    static void Reset();

    /// "[" + frame count + "] " + bracketedClass + message.
    static std::string FormatLine(std::string_view bracketedClass, std::string_view message);

private:
    enum class Level { Log, Warning, Error };

    static std::string BuildLine(const std::string& message, const std::source_location& caller);
    static std::string Color(const std::string& line, std::string_view color);
    static void Write(Level level, std::string line);

    static inline std::atomic<bool> loggable{false};
};

} // namespace Tolv::Framework::Utils
