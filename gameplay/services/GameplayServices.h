#pragma once
// Where gameplay finds the game-level services that a higher layer owns. The application sets each
// service when its registry has built it and clears it (null) before the service goes away; this
// holder only borrows them.

#include "gameplay/services/IAnalyticsHandlerService.h"
#include "gameplay/services/ITimeService.h"

class GameplayServices {
public:
    GameplayServices() = delete;

    // The analytics sender, or null while none is set (reports are then skipped).
    static IAnalyticsHandlerService* AnalyticsHandler() { return analyticsHandler; }
    static void SetAnalyticsHandler(IAnalyticsHandlerService* service) {
        analyticsHandler = service;
    }

    // The time service; throws std::logic_error while none is set, since no timer can run
    // without it.
    static ITimeService& Time();
    static void SetTime(ITimeService* service) { time = service; }

private:
    static inline IAnalyticsHandlerService* analyticsHandler = nullptr;
    static inline ITimeService* time = nullptr;
};
