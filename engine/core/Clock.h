#pragma once

#include <chrono>
#include <cstdint>

namespace Engine {

/// The frame clock: frame count, scaled and unscaled frame time, time scale, real time since
/// start and the fixed step. The frame driver advances it once per frame; tests may make one of
/// their own and advance it by hand.
class Clock {
public:
    class Constants {
    public:
        static constexpr double DEFAULT_FIXED_DELTA_TIME = 0.02;
    };

    /// How real time since start is measured: by the wall clock, or (for tests and headless
    /// runs that must repeat exactly) as the sum of the unscaled frame times stepped so far.
    enum class RealTimeMode { Wall, Stepped };

    Clock();

    /// Starts a new frame lasting `unscaledDelta` seconds.
    void BeginFrame(double unscaledDelta);

    /// Frames begun since start; 0 before the first frame, 1 during the first.
    std::int64_t FrameCount() const { return frameCount; }
    void SetFrameCount(std::int64_t count) { frameCount = count; }

    double DeltaTime() const { return deltaTime; }
    double UnscaledDeltaTime() const { return unscaledDeltaTime; }
    /// Scaled game time since start; stands still while the time scale is 0.
    double Time() const { return time; }
    double UnscaledTime() const { return unscaledTime; }

    double TimeScale() const { return timeScale; }
    /// Negative scales are taken as 0.
    void SetTimeScale(double scale);

    double RealtimeSinceStartup() const;
    RealTimeMode GetRealTimeMode() const { return realTimeMode; }
    void SetRealTimeMode(RealTimeMode mode) { realTimeMode = mode; }
    /// Moves stepped real time on without a frame (time the program spent elsewhere).
    void AdvanceRealTime(double seconds) { steppedRealTime += seconds; }

    double FixedDeltaTime() const { return fixedDeltaTime; }
    /// Values of 0 or less are ignored.
    void SetFixedDeltaTime(double seconds);
    /// Scaled time at the fixed step being run (or last run).
    double FixedTime() const { return fixedTime; }

    /// Fixed steps owed after the current frame's time; the driver takes them one by one.
    bool TakeFixedStep();

private:
    std::int64_t frameCount = 0;
    double deltaTime = 0;
    double unscaledDeltaTime = 0;
    double time = 0;
    double unscaledTime = 0;
    double timeScale = 1;
    double fixedDeltaTime = Constants::DEFAULT_FIXED_DELTA_TIME;
    double fixedTime = 0;
    double steppedRealTime = 0;
    RealTimeMode realTimeMode = RealTimeMode::Wall;
    std::chrono::steady_clock::time_point start;
};

} // namespace Engine
