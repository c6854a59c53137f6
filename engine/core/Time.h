#pragma once

#include "engine/core/Clock.h"

#include <cstdint>

namespace Engine {

/// Read access to the clock of the running frame driver, for code that has no driver at hand
/// (the logger's frame number, services reading real time). With no driver alive it reads a
/// clock that never advances.
class Time {
public:
    static Clock& CurrentClock();

    static std::int64_t FrameCount() { return CurrentClock().FrameCount(); }
    static double DeltaTime() { return CurrentClock().DeltaTime(); }
    static double UnscaledDeltaTime() { return CurrentClock().UnscaledDeltaTime(); }
    static double TimeSinceStart() { return CurrentClock().Time(); }
    static double UnscaledTimeSinceStart() { return CurrentClock().UnscaledTime(); }
    static double TimeScale() { return CurrentClock().TimeScale(); }
    static void SetTimeScale(double scale) { CurrentClock().SetTimeScale(scale); }
    static double RealtimeSinceStartup() { return CurrentClock().RealtimeSinceStartup(); }
    static double FixedDeltaTime() { return CurrentClock().FixedDeltaTime(); }
};

} // namespace Engine
