#pragma once
// A star that pops up (springing to `maxScale`), then flies on a wide curve that swings out to
// the side of its travel, spinning and shrinking to its normal size as it lands. Start and end
// are copied when it starts flying. It reports its progress fraction once and, after landing,
// lasts until its particle systems have no live particles.

#include <vector>

#include "engine/math/Vector3.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "ui_framework/flying_objects/FlyingObject.h"

class StarFlyingObject : public Tolv::UISystem::FlyingObject<Tolv::UISystem::FlyingObjectData> {
public:
    class Constants {
    public:
        /// The pop ends this long before `scaleUpDuration`; shorter pops are skipped.
        static constexpr float POP_CUT = 0.2f;
        /// How far the curve's control point swings sideways, as a share of the travel across.
        static constexpr float SWING = 1.7f;
    };

    Engine::Handle<Engine::Ui::Image> starImage;
    Engine::Vector3 maxScale{1.5f, 1.5f, 1.0f};
    float scaleUpDuration = 0.5f;
    float flySpeed = 1200.0f;
    /// Degrees per second.
    float rotateSpeed = 360.0f;
    std::vector<Engine::Handle<Engine::ParticleSystem>> particleSystems;

    /// The quadratic Bezier point from `c` through control `b` to `a` (t clamped to 0..1).
    static Engine::Vector2 Bezier(float t, Engine::Vector2 a, Engine::Vector2 b, Engine::Vector2 c);

    static void RegisterType();

protected:
    Engine::Routine Fly(std::shared_ptr<Tolv::UISystem::FlyingObjectData> data,
                        std::function<void()> onReached) override;
};
