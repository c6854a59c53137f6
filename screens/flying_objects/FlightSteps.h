#pragma once
// Steps the game's kinds of flying objects share: the frame's scaled time, placing the instance
// at a canvas point, a duration from a distance and a speed, turning about the z axis, reporting
// the progress fraction once, and waiting until particle systems have no live particles.

#include <vector>

#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Transform.h"
#include "ui_framework/flying_objects/FlyingObjectData.h"

class FlightSteps {
public:
    FlightSteps() = delete;

    static float DeltaTime() { return static_cast<float>(Engine::Time::DeltaTime()); }

    /// The instance's local position at a canvas point, z 0.
    static void PlaceAt(Engine::Component& kind, Engine::Vector2 point) {
        kind.GetTransform().SetLocalPosition({point.x, point.y, 0.0f});
    }

    /// Seconds to cover `distance` at `speed`; a speed of 0 or less lands at once.
    static float Duration(float distance, float speed) { return speed > 0 ? distance / speed : 0; }

    static void RotateZ(Engine::Transform& transform, float degrees) {
        transform.SetLocalRotation(Engine::Quaternion::Euler(0.0f, 0.0f, degrees) *
                                   transform.LocalRotation());
    }

    /// Calls the request's progress callback the first time `fraction` exceeds its `xPercent`.
    static void ReportProgress(Tolv::UISystem::FlyingObjectData& data, float fraction) {
        if (fraction > data.xPercent && !data.isXPercentReached) {
            data.isXPercentReached = true;
            if (data.onXPercentReached) {
                data.onXPercentReached();
            }
        }
    }

    /// Each system in order, frame by frame while it has live particles; absent ones are skipped.
    static Engine::Routine
    WaitForParticles(const std::vector<Engine::Handle<Engine::ParticleSystem>>& systems) {
        for (const auto& system : systems) {
            while (system && system->ParticleCount() > 0) {
                co_await Engine::NextFrame{};
            }
        }
    }
};
