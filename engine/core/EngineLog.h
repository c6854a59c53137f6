#pragma once

#include "engine/core/LogLevel.h"
#include "engine/core/Subscription.h"

#include <exception>
#include <functional>
#include <string>
#include <thread>

namespace Engine {

/// The engine log hub: every log line of the program passes here and goes to its subscribers.
/// Safe to call from any thread. A line written on the main thread reaches the subscribers at
/// once; a line written on another thread is queued and delivered on the main thread by the next
/// frame step (DeliverPending). Threaded subscribers get every line at once, on the thread that
/// wrote it.
class EngineLog {
public:
    using Handler = std::function<void(const LogEntry&)>;

    static void Write(LogLevel level, std::string message, std::string stackTrace = {});

    static void Log(std::string message) { Write(LogLevel::Log, std::move(message)); }
    static void LogWarning(std::string message) { Write(LogLevel::Warning, std::move(message)); }
    static void LogError(std::string message);
    /// Writes an assert line when the condition does not hold.
    static void Assert(bool condition, std::string message);
    /// Writes an exception line: the exception's type and text, and the stack where it was caught.
    static void LogException(const std::exception_ptr& error);
    static void LogException(const std::exception& error);

    /// Lines delivered on the main thread.
    [[nodiscard]] static Subscription Subscribe(Handler handler);
    /// Lines delivered at once on the writing thread (any thread).
    [[nodiscard]] static Subscription SubscribeThreaded(Handler handler);

    /// Delivers the lines queued by other threads; called on the main thread by each frame step.
    static void DeliverPending();

    /// Makes the calling thread the main thread (the frame driver does this when it is made).
    static void SetMainThread();
    static bool IsMainThread();

    /// Text for an exception: "<type>: <what>".
    static std::string Describe(const std::exception_ptr& error);
};

} // namespace Engine
