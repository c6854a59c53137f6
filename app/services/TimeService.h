#pragma once
// The game's clock: the system clock in UTC, and the engine's scaled frame time.

#include "gameplay/services/ITimeService.h"

class TimeService final : public ITimeService {
public:
    Engine::DateTime Now() const override;
    float DeltaTime() const override;

    void OnInit() override {}
    void OnDestroy() override {}
};
