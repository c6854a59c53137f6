/*
 * Advances scaled and unscaled time together frame by frame, while fixed time trails behind scaled
 * time and catches up one step per TakeFixedStep call, so the caller loops until it returns false.
 */
#include "engine/core/Clock.h"

namespace Engine {

Clock::Clock() : start(std::chrono::steady_clock::now()) {
}

void Clock::BeginFrame(double unscaledDelta) {
    if (unscaledDelta < 0) {
        unscaledDelta = 0;
    }
    ++frameCount;
    unscaledDeltaTime = unscaledDelta;
    deltaTime = unscaledDelta * timeScale;
    unscaledTime += unscaledDelta;
    time += deltaTime;
    steppedRealTime += unscaledDelta;
}

void Clock::SetTimeScale(double scale) {
    timeScale = scale < 0 ? 0 : scale;
}

double Clock::RealtimeSinceStartup() const {
    if (realTimeMode == RealTimeMode::Stepped) {
        return steppedRealTime;
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void Clock::SetFixedDeltaTime(double seconds) {
    if (seconds > 0) {
        fixedDeltaTime = seconds;
    }
}

bool Clock::TakeFixedStep() {
    // A tiny tolerance keeps sums of decimal frame times (0.02 + 0.02 + ...) from losing a step.
    constexpr double EPSILON = 1e-9;
    // With steps of 0.02, a first frame of 0.05 yields steps at 0.02 and 0.04; the remaining 0.01
    // carries over to later frames.
    if (fixedTime + fixedDeltaTime <= time + EPSILON) {
        fixedTime += fixedDeltaTime;
        return true;
    }
    return false;
}

} // namespace Engine
