#pragma once
// A mark that flies on a curve bowing to a random side of its travel (by a random whole 100 to
// 299 canvas units at its middle), reading both points at every step so it follows a moving
// target, and leaving a trail. On landing it shows its hit effect and lasts until the trail has
// faded and its particle systems have no live particles. It reports its progress fraction once.

#include <vector>

#include "data_model/types/EaseType.h"
#include "engine/math/Vector2.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "ui_framework/flying_objects/FlyingObject.h"

class RemainingMoveFlyingObject
    : public Tolv::UISystem::FlyingObject<Tolv::UISystem::FlyingObjectData> {
public:
    class Constants {
    public:
        /// The bow's depth is drawn from [MIN_BOW, MAX_BOW).
        static constexpr int MIN_BOW = 100;
        static constexpr int MAX_BOW = 300;
        /// A shorter travel has no direction to bow across.
        static constexpr float MIN_TRAVEL = 0.00001f;
    };

    float speed = 1200.0f;
    DataModel::EaseType easeType = DataModel::EaseType::QuadInOut;
    Engine::Handle<Engine::TrailRenderer> trail;
    Engine::Handle<Engine::ParticleSystem> hitParticle;
    std::vector<Engine::Handle<Engine::ParticleSystem>> particleSystems;

    /// The offset of the curve's control point from the middle of the travel `d`: across it, to
    /// the left for side +1 and to the right otherwise, `depth` long; zero for a travel too short.
    static Engine::Vector2 BowNormal(Engine::Vector2 d, int side, int depth);

    static void RegisterType();

protected:
    Engine::Routine Fly(std::shared_ptr<Tolv::UISystem::FlyingObjectData> data,
                        std::function<void()> onReached) override;

private:
    void SetHitActive(bool active);
};
