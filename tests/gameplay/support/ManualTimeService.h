#pragma once
// A time service for tests: the frame time is whatever the test sets before a frame.

#include "gameplay/services/ITimeService.h"

class ManualTimeService final : public ITimeService {
public:
    Engine::DateTime now{};
    float deltaTime = 0.0f;

    Engine::DateTime Now() const override { return now; }
    float DeltaTime() const override { return deltaTime; }
    void OnInit() override {}
    void OnDestroy() override {}
};
