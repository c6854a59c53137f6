#pragma once
// The game's clock as gameplay sees it: the current date-time (save dates, offline time) and the
// scaled frame time that drives every gameplay timer. The application's time service implements it.

#include "engine/records/Json.h"
#include "framework/services/IService.h"

class ITimeService : public Tolv::Framework::Services::IService {
public:
    // The system clock's current time, UTC.
    virtual Engine::DateTime Now() const = 0;
    // The scaled frame time of the current frame, in seconds.
    virtual float DeltaTime() const = 0;
};
