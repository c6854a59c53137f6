#pragma once

#include <cstdint>

#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/scene/Component.h"

/// A visual effect's object: shown for its animation's or particle system's length (scaled
/// time), then hidden with Completed raised; a looping one runs until cancelled.
class VFXView : public Engine::Component {
public:
    VFXView() = default;
    /// A copy (a pooled instance) has no subscribers and nothing running.
    VFXView(const VFXView& other) : Engine::Component(other) {}
    VFXView& operator=(const VFXView&) = delete;

    std::int32_t ID() const { return id; }
    bool IsLooping() const { return loop; }

    void Show(std::int32_t effectId);
    void Cancel();

    Engine::Event<VFXView&> Completed;

    static void RegisterType();

private:
    Engine::Routine WaitAndHide(float duration);
    void Finish();

    std::int32_t id = -1;
    bool loop = false;
    Engine::RoutineHandle waitRoutine;
};
