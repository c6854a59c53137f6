#pragma once
// An icon that waits a moment, then flies on a curve bowing sideways from its start to the end
// (both copied when it leaves), growing or shrinking from `startingScale` to `endingScale` while
// `rotateTarget` spins, with an optional shadow that drops away from it half-way. It reports its
// progress fraction once and, after landing, lasts until its particle systems have no live
// particles.

#include <vector>

#include "data_model/types/EaseType.h"
#include "engine/math/Vector3.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Graphic.h"
#include "ui_framework/flying_objects/FlyingObject.h"

class CurvedFlyingObject : public Tolv::UISystem::FlyingObject<Tolv::UISystem::FlyingObjectData> {
public:
    class Constants {
    public:
        static constexpr float START_DELAY = 0.1f;
        /// The shadow's drop at the middle of the flight.
        static constexpr float SHADOW_X = 40.0f;
        static constexpr float SHADOW_Y = -60.0f;
    };

    std::vector<Engine::Handle<Engine::Ui::Graphic>> images;
    Engine::Vector3 startingScale{1.0f, 1.0f, 1.0f};
    Engine::Vector3 endingScale{1.0f, 1.0f, 1.0f};
    DataModel::EaseType easeType = DataModel::EaseType::QuadIn;
    float flySpeed = 1000.0f;
    /// Degrees per second.
    float rotateSpeed = 0.0f;
    std::vector<Engine::Handle<Engine::ParticleSystem>> particleSystems;
    float midPointOffset = 250.0f;
    Engine::Handle<Engine::SceneObject> rotateTarget;
    Engine::Handle<Engine::SceneObject> shadow;

    /// The quadratic Bezier point from `c` through control `b` to `a` (t clamped to 0..1).
    static Engine::Vector2 Bezier(float t, Engine::Vector2 a, Engine::Vector2 b, Engine::Vector2 c);

    static void RegisterType();

protected:
    Engine::Routine Fly(std::shared_ptr<Tolv::UISystem::FlyingObjectData> data,
                        std::function<void()> onReached) override;

private:
    void ShowImages(bool shown);
};
