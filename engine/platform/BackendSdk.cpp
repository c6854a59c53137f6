/*
 * Simulates a dependency check whose outcome is set beforehand. SetAnswer stores a status and a
 * delay, and CheckAndFixDependencies copies them and returns a worker thread that waits, records
 * the status and then calls the continuation. The mutex guards the stored answer alone, as the
 * recorder has its own lock.
 */
#include "engine/platform/BackendSdk.h"

#include <condition_variable>

namespace Engine::Platform {

const char* DependencyStatusName(DependencyStatus status) {
    switch (status) {
    case DependencyStatus::Available:
        return "Available";
    case DependencyStatus::UnavailableDisabled:
        return "UnavailableDisabled";
    case DependencyStatus::UnavailableInvalid:
        return "UnavailableInvalid";
    case DependencyStatus::UnavailableMissing:
        return "UnavailableMissing";
    case DependencyStatus::UnavailablePermission:
        return "UnavailablePermission";
    case DependencyStatus::UnavailableUpdateRequired:
        return "UnavailableUpdateRequired";
    case DependencyStatus::UnavailableUpdating:
        return "UnavailableUpdating";
    case DependencyStatus::UnavailableOther:
        return "UnavailableOther";
    }
    // Reached just for a value that matches no enumerator, such as one cast from an integer.
    return "UnavailableOther";
}

BackendSdk& BackendSdk::Instance() {
    static BackendSdk sdk;
    return sdk;
}

void BackendSdk::SetAnswer(Answer value) {
    std::lock_guard lock(mutex);
    answer = value;
}

std::jthread
BackendSdk::CheckAndFixDependencies(std::function<void(DependencyStatus)> continuation) {
    Answer given;
    {
        // Copied under the lock, so a later SetAnswer or Reset affects the next check and not this
        // one.
        std::lock_guard lock(mutex);
        given = answer;
    }
    recorder.Record("check_dependencies");
    return std::jthread([this, given, done = std::move(continuation)](std::stop_token stop) {
        if (given.delay.count() > 0) {
            // A check still waiting when its owner goes is abandoned without an answer.
            std::mutex waitMutex;
            std::condition_variable_any wake;
            std::unique_lock lock(waitMutex);
            // The predicate is constantly false, so wait_for returns false after a timeout and
            // after a stop alike; stop_requested tells the two apart.
            if (wake.wait_for(lock, stop, given.delay, [] { return false; }) ||
                stop.stop_requested()) {
                return;
            }
        }
        recorder.Record("dependencies_checked",
                        Json{{"status", DependencyStatusName(given.status)}});
        if (done) {
            done(given.status);
        }
    });
}

void BackendSdk::Reset() {
    recorder.Clear();
    std::lock_guard lock(mutex);
    answer = Answer{};
}

} // namespace Engine::Platform
