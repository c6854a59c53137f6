/*
 * Runs one flight as a coroutine that advances once per frame. Before the loop it fixes the
 * duration and a sideways offset; inside it reads both end points again, places the object on the
 * curve and reports progress. When the time is up it calls the landing callback, stops the trail
 * and shows the hit effect, then stays suspended until trail and particles have died down. A
 * target that moves in flight therefore shifts the ends of the curve, but neither its duration nor
 * its offset.
 */
#include "screens/flying_objects/RemainingMoveFlyingObject.h"

#include "engine/random/Random.h"
#include "engine/scene/ComponentRegistry.h"
#include "framework/random_helpers/RandomUtils.h"
#include "screens/flying_objects/FlightSteps.h"
#include "ui_framework/easing/Easing.h"

using Tolv::UISystem::Easing;

Engine::Vector2 RemainingMoveFlyingObject::BowNormal(Engine::Vector2 d, int side, int depth) {
    // For d = (3, 4), side 1 and depth 100 the normal is (-4, 3) with length 5, so the result is
    // (-80, 60).
    const Engine::Vector2 normal =
        side == 1 ? Engine::Vector2{-d.y, d.x} : Engine::Vector2{d.y, -d.x};
    const float length = normal.Magnitude();
    if (length <= Constants::MIN_TRAVEL) {
        return {};
    }
    return normal * (static_cast<float>(depth) / length);
}

void RemainingMoveFlyingObject::SetHitActive(bool active) {
    if (Engine::ParticleSystem* hit = hitParticle.Get()) {
        hit->GetSceneObject().SetActive(active);
    }
}

Engine::Routine
RemainingMoveFlyingObject::Fly(std::shared_ptr<Tolv::UISystem::FlyingObjectData> data,
                               std::function<void()> onReached) {
    SetHitActive(false);
    if (Engine::TrailRenderer* line = trail.Get()) {
        // Points left from an earlier flight are dropped first, or the trail would join them to
        // the new start.
        line->Clear();
        line->SetEmitting(true);
    }
    const float duration = FlightSteps::Duration(
        (data->EndCanvasPosition() - data->StartCanvasPosition()).Magnitude(), speed);
    const int side = Tolv::Framework::Utils::RandomUtils::Sign();
    const Engine::Vector2 normal =
        BowNormal(data->EndCanvasPosition() - data->StartCanvasPosition(), side,
                  Engine::Random::Range(Constants::MIN_BOW, Constants::MAX_BOW));
    float t = 0;
    // A duration of zero or less skips the loop, so the division by it is not reached and the
    // landing follows at once.
    while (t < duration) {
        const float e = Easing::Ease(easeType, 0, 1, t / duration);
        const Engine::Vector2 start = data->StartCanvasPosition();
        const Engine::Vector2 end = data->EndCanvasPosition();
        // The curve runs from its last point to its first, so e = 0 is the start. A quadratic
        // curve passes halfway to its control point: an offset of 200 moves its middle by 100.
        FlightSteps::PlaceAt(*this, Easing::Bezier(e, end, (start + end) * 0.5f + normal, start));
        co_await Engine::NextFrame{};
        t += FlightSteps::DeltaTime();
        FlightSteps::ReportProgress(*data, t / duration);
    }

    onReached();
    SetHitActive(true);
    // A trail that kept emitting would keep its head point for ever; once landed it only fades.
    if (Engine::TrailRenderer* line = trail.Get()) {
        line->SetEmitting(false);
    }
    while (trail && trail->HasPoints()) {
        co_await Engine::NextFrame{};
    }
    co_await FlightSteps::WaitForParticles(particleSystems);
    SetHitActive(false);
}

void RemainingMoveFlyingObject::RegisterType() {
    Engine::ComponentRegistry::Instance()
        .Register<RemainingMoveFlyingObject>("RemainingMoveFlyingObject")
        .Field("speed", &RemainingMoveFlyingObject::speed)
        .Field("easeType", &RemainingMoveFlyingObject::easeType)
        .Reference("trail", &RemainingMoveFlyingObject::trail)
        .Reference("hitParticle", &RemainingMoveFlyingObject::hitParticle)
        .Reference("particleSystems", &RemainingMoveFlyingObject::particleSystems);
}
