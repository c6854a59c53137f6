#pragma once
// Stand-in of the analytics back-end: its asynchronous dependency check answers on a worker
// thread with a configurable status after a configurable delay; calls are recorded in
// "platform/backend.jsonl".

#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "engine/platform/CallRecorder.h"

namespace Engine::Platform {

enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdateRequired,
    UnavailableUpdating,
    UnavailableOther,
};

const char* DependencyStatusName(DependencyStatus status);

class BackendSdk {
public:
    struct Answer {
        DependencyStatus status = DependencyStatus::Available;
        std::chrono::milliseconds delay{0};
    };

    static BackendSdk& Instance();

    void SetAnswer(Answer answer);
    /// Starts the check; `continuation` runs on the returned worker thread once it completes.
    /// The caller keeps the thread and joins it (a std::jthread joins when it goes; a check still
    /// in its delay then ends at once without calling the continuation).
    std::jthread CheckAndFixDependencies(std::function<void(DependencyStatus)> continuation);
    /// The name of the back-end's default app.
    std::string DefaultAppName() const { return "[DEFAULT]"; }

    CallRecorder& Recorder() { return recorder; }
    void Reset();

private:
    BackendSdk() = default;

    CallRecorder recorder{"backend"};
    mutable std::mutex mutex;
    Answer answer;
};

} // namespace Engine::Platform
