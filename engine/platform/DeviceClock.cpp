/*
 * Keeps one optional pinned instant behind a mutex; while none is set, the system clock answers.
 */
#include "engine/platform/DeviceClock.h"

#include <mutex>

namespace Engine::Platform {

namespace {

std::mutex& Mutex() {
    static std::mutex mutex;
    return mutex;
}

std::optional<DateTime>& Pinned() {
    static std::optional<DateTime> pinned;
    return pinned;
}

} // namespace

DateTime DeviceClock::Now() {
    std::lock_guard lock(Mutex());
    return Pinned().value_or(std::chrono::system_clock::now());
}

void DeviceClock::Pin(std::optional<DateTime> instant) {
    std::lock_guard lock(Mutex());
    Pinned() = instant;
}

void DeviceClock::Advance(std::chrono::system_clock::duration step) {
    std::lock_guard lock(Mutex());
    // Advancing a free clock also stops it: one hour from 10:00 pins 11:00, and another hour then
    // gives 12:00.
    Pinned() = Pinned().value_or(std::chrono::system_clock::now()) + step;
}

} // namespace Engine::Platform
