/*
 * Routes log lines to two listener lists held in one mutex-guarded hub. Write hands a line to the
 * threaded listeners on the calling thread, then either to the main listeners directly or, off the
 * main thread, into a queue that DeliverPending empties. Listener lists are copied under the lock
 * and handlers run after it is released, so a handler may itself write or subscribe. A shared flag
 * per listener tells whether its subscription still stands.
 */
#include "engine/core/EngineLog.h"

#include "engine/core/StackTrace.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <mutex>
#include <typeinfo>
#include <vector>

namespace Engine {

std::string_view ToString(LogLevel level) {
    switch (level) {
    case LogLevel::Log:
        return "Log";
    case LogLevel::Warning:
        return "Warning";
    case LogLevel::Error:
        return "Error";
    case LogLevel::Assert:
        return "Assert";
    case LogLevel::Exception:
        return "Exception";
    }
    return "Log";
}

namespace {

struct Listener {
    EngineLog::Handler handler;
    Subscription::Flag alive;
};
using ListenerPtr = std::shared_ptr<Listener>;

struct Hub {
    std::mutex mutex;
    std::vector<ListenerPtr> mainListeners;
    std::vector<ListenerPtr> threadedListeners;
    std::vector<LogEntry> pending;
    // Starts as the thread that first touches the hub and stays so until SetMainThread names
    // another.
    std::thread::id mainThread = std::this_thread::get_id();
};

Hub& TheHub() {
    static Hub hub;
    return hub;
}

// Made during static initialisation, which runs on the thread that starts the program.
const bool hubReady = (TheHub(), true);

// A subscriber that writes lines itself must not recurse without end.
thread_local int deliveryDepth = 0;
constexpr int MAX_DELIVERY_DEPTH = 8;

// The caller must hold the hub mutex, because ended listeners are erased from the shared list
// here. The returned copy shares ownership of the listeners, so they stay alive even when the list
// changes during delivery.
std::vector<ListenerPtr> Snapshot(std::vector<ListenerPtr>& listeners) {
    std::erase_if(listeners, [](const ListenerPtr& l) { return !l->alive->load(); });
    return listeners;
}

void Deliver(const std::vector<ListenerPtr>& listeners, const LogEntry& entry) {
    // The depth counts nested deliveries on this thread. A handler that logs from inside its own
    // call is served through eight levels; at the ninth the listeners are skipped, which ends the
    // recursion.
    if (deliveryDepth >= MAX_DELIVERY_DEPTH) {
        return;
    }
    ++deliveryDepth;
    struct Guard {
        ~Guard() { --deliveryDepth; }
    } guard;
    for (const ListenerPtr& listener : listeners) {
        // Checked again here because a handler called earlier in this loop may have ended this
        // subscription after the copy was made.
        if (listener->alive->load()) {
            listener->handler(entry);
        }
    }
}

Subscription AddListener(std::vector<ListenerPtr> Hub::*list, EngineLog::Handler handler) {
    // The listener and the returned Subscription share this flag. Ending a subscription leaves the
    // entry in the list until the next Snapshot drops it.
    auto flag = Subscription::MakeFlag();
    Hub& hub = TheHub();
    std::lock_guard lock(hub.mutex);
    (hub.*list).push_back(std::make_shared<Listener>(Listener{std::move(handler), flag}));
    return Subscription(std::move(flag));
}

std::string Demangle(const char* name) {
    int status = 0;
    // The demangler allocates its result with malloc, so it must be released with free. When it
    // fails, the raw type name is returned.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(name, nullptr, nullptr, &status), std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(name);
}

} // namespace

void EngineLog::Write(LogLevel level, std::string message, std::string stackTrace) {
    (void)hubReady;
    LogEntry entry{level, std::move(message), std::move(stackTrace)};
    Hub& hub = TheHub();
    std::vector<ListenerPtr> threaded;
    std::vector<ListenerPtr> main;
    // Asked before the lock is taken: IsMainThread locks the same non-recursive mutex and would
    // deadlock inside the block below.
    const bool onMain = IsMainThread();
    {
        std::lock_guard lock(hub.mutex);
        threaded = Snapshot(hub.threadedListeners);
        if (onMain) {
            main = Snapshot(hub.mainListeners);
        } else {
            hub.pending.push_back(entry);
        }
    }
    Deliver(threaded, entry);
    if (onMain) {
        Deliver(main, entry);
    }
}

void EngineLog::LogError(std::string message) {
    Write(LogLevel::Error, std::move(message), StackTrace::Capture(1));
}

void EngineLog::Assert(bool condition, std::string message) {
    if (!condition) {
        Write(LogLevel::Assert, std::move(message), StackTrace::Capture(1));
    }
}

void EngineLog::LogException(const std::exception_ptr& error) {
    Write(LogLevel::Exception, Describe(error), StackTrace::Capture(1));
}

void EngineLog::LogException(const std::exception& error) {
    Write(LogLevel::Exception, Demangle(typeid(error).name()) + ": " + error.what(),
          StackTrace::Capture(1));
}

std::string EngineLog::Describe(const std::exception_ptr& error) {
    if (!error) {
        return "unknown exception";
    }
    try {
        // Rethrowing is how the stored exception's type is reached. Catching by reference keeps
        // the dynamic type, so typeid names the derived class.
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return Demangle(typeid(e).name()) + ": " + e.what();
    } catch (...) {
        return "unknown exception";
    }
}

Subscription EngineLog::Subscribe(Handler handler) {
    return AddListener(&Hub::mainListeners, std::move(handler));
}

Subscription EngineLog::SubscribeThreaded(Handler handler) {
    return AddListener(&Hub::threadedListeners, std::move(handler));
}

void EngineLog::DeliverPending() {
    if (!IsMainThread()) {
        return;
    }
    Hub& hub = TheHub();
    std::vector<LogEntry> lines;
    std::vector<ListenerPtr> main;
    {
        std::lock_guard lock(hub.mutex);
        if (hub.pending.empty()) {
            return;
        }
        // Swapping takes the whole queue in its written order. Lines that other threads add during
        // the delivery land in the emptied queue and wait for the next call.
        lines.swap(hub.pending);
        main = Snapshot(hub.mainListeners);
    }
    for (const LogEntry& entry : lines) {
        Deliver(main, entry);
    }
}

void EngineLog::SetMainThread() {
    Hub& hub = TheHub();
    std::lock_guard lock(hub.mutex);
    hub.mainThread = std::this_thread::get_id();
}

bool EngineLog::IsMainThread() {
    Hub& hub = TheHub();
    std::lock_guard lock(hub.mutex);
    return hub.mainThread == std::this_thread::get_id();
}

} // namespace Engine
