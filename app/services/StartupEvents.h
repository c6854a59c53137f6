#pragma once
// What start-up announces to the layers below it: the composition root raises these, and
// services that must wait for the game to have started (the tutorial manager) subscribe here.

#include "engine/core/Event.h"

class StartupEvents {
public:
    StartupEvents() = delete;

    /// Raised once when start-up has completed, right after the start-up machine's own event.
    static inline Engine::Event<> InitializationCompleted;
};
