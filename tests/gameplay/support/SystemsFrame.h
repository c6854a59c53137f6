#pragma once
// A small root group of systems run as the game root runs it: initialised once, then frame by
// frame Execute followed by Cleanup, with the frame time set on a manual time service.

#include <memory>

#include "data_model/systems/Feature.h"
#include "tests/gameplay/support/ManualTimeService.h"

class SystemsFrame {
public:
    DataModel::Feature root{"_Systems"};
    ManualTimeService time;

    template <class TSystem, class... TArgs>
    TSystem& Add(TArgs&&... args) {
        return root.Emplace<TSystem>(std::forward<TArgs>(args)...);
    }

    void Initialize() { root.Initialize(); }

    // One frame of `deltaTime` seconds.
    void Frame(float deltaTime) {
        time.deltaTime = deltaTime;
        root.Execute();
        root.Cleanup();
    }
};
