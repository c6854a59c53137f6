/*
 * Reads the wall clock for dates and narrows the engine's frame time to float.
 */
#include "app/services/TimeService.h"

#include <chrono>

#include "engine/core/Time.h"

Engine::DateTime TimeService::Now() const {
    return std::chrono::system_clock::now();
}

float TimeService::DeltaTime() const {
    return static_cast<float>(Engine::Time::DeltaTime());
}
