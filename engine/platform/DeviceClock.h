#pragma once
// The device's wall clock as the platform services read it (session gaps, install date,
// notification times). Tests pin it to a chosen instant and move it by hand.

#include <chrono>
#include <optional>

#include "engine/records/Json.h"

namespace Engine::Platform {

class DeviceClock {
public:
    /// The pinned instant when one is set, else the system clock.
    static DateTime Now();
    /// Pins the clock (nullopt lets it run with the system clock again).
    static void Pin(std::optional<DateTime> instant);
    /// Moves a pinned clock on; pins it at now + step when it runs free.
    static void Advance(std::chrono::system_clock::duration step);
};

} // namespace Engine::Platform
