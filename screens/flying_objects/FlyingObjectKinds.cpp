/*
 * Moves three kinds of flying object along a quadratic curve, one step per frame, and calls
 * `onReached` once the flight time has run out. Each flight fixes its duration up front, then
 * turns elapsed time into an eased fraction that picks the point on the curve. They differ in what
 * follows a moving layout: the first reads both ends again every frame, the currency coin reads
 * just its end again, and the board icon fixes both at launch. Registration exposes their tunable
 * fields by name.
 */
#include <algorithm>
#include <cmath>

#include "data_model/generated/Contexts.h"
#include "engine/random/Random.h"
#include "engine/scene/ComponentRegistry.h"
#include "gameplay/config/ConfigManager.h"
#include "screens/flying_objects/BezierFlyingObject.h"
#include "screens/flying_objects/BoardFlyingObject.h"
#include "screens/flying_objects/CurrencyFlyingObject.h"
#include "screens/flying_objects/FlightSteps.h"
#include "screens/flying_objects/FlyingObjectHelper.h"
#include "screens/helpers/SpriteLoader.h"
#include "ui_framework/easing/Easing.h"

using Tolv::UISystem::Easing;

namespace {

constexpr float PI = 3.14159265f;
constexpr float BOARD_CONTROL_OFFSET = 150.0f;
constexpr float BOARD_SWELL = 1.5f;

// The configured picture of a configuration entry, or null.
std::shared_ptr<Engine::Sprite> ImageOf(const std::string& id) {
    // An unknown id or an entry without info gives null, and the coin then keeps the sprite it
    // already has.
    const DataModel::ConfigEntity* entry = ConfigManager::GetConfig(id);
    return entry != nullptr && entry->hasInfo() ? SpriteLoader::GetSprite(entry->info().image)
                                                : nullptr;
}

} // namespace

Engine::Routine BezierFlyingObject::Fly(std::shared_ptr<Tolv::UISystem::FlyingObjectData> data,
                                        std::function<void()> onReached) {
    // Landing switches the picture off, so an instance that flies again has to switch it back on
    // here.
    if (Engine::Ui::Image* picture = image.Get()) {
        picture->SetEnabled(true);
    }
    // Measured once, at launch: 500 units at a speed of 1000 take 0.5 seconds. If an end moves
    // later the time stays the same and the pace changes instead. A speed of 0 or less gives 0,
    // which skips the loop and lands at once.
    const float duration =
        speed > 0 ? (data->EndCanvasPosition() - data->StartCanvasPosition()).Magnitude() / speed
                  : 0.0f;
    // Picked once per flight, outside the loop; a new value each frame would make the curve
    // jitter.
    const float r = Engine::Random::Range(-CurrencyFlyingObject::Constants::CURVE_RANDOM,
                                          CurrencyFlyingObject::Constants::CURVE_RANDOM);
    float t = 0;
    while (t < duration) {
        const float e = Easing::Ease(easeType, 0, 1, t / duration);
        const Engine::Vector2 start = data->StartCanvasPosition();
        const Engine::Vector2 control{start.x - r,
                                      start.y - CurrencyFlyingObject::Constants::CURVE_DEPTH};
        FlightSteps::PlaceAt(*this, Easing::Bezier(e, data->EndCanvasPosition(), control, start));
        co_await Engine::NextFrame{};
        t += FlightSteps::DeltaTime();
    }
    // The picture vanishes on arrival, and `onReached` runs before the wait for particles, so a
    // lingering trail does not hold up whatever depends on the landing.
    if (Engine::Ui::Image* picture = image.Get()) {
        picture->SetEnabled(false);
    }
    onReached();
    co_await FlightSteps::WaitForParticles(particleSystems);
}

void BezierFlyingObject::RegisterType() {
    auto builder =
        Engine::ComponentRegistry::Instance().Register<BezierFlyingObject>("BezierFlyingObject");
    builder.Reference("image", &BezierFlyingObject::image)
        .Field("speed", &BezierFlyingObject::speed)
        .Field("easeType", &BezierFlyingObject::easeType)
        .Reference("particleSystems", &BezierFlyingObject::particleSystems);
}

void CurrencyFlyingObject::SetAlpha(float alpha) {
    if (Engine::Ui::CanvasGroup* group = canvasGroup.Get()) {
        group->alpha = alpha;
    }
}

// Raises alpha in step with elapsed time: 0.05 seconds into a fade of 0.2 it is 0.25. The last
// frame can stop short of full, so the closing call sets exactly 1. A duration of 0 never enters
// the loop, so there is no division by zero.
Engine::Routine CurrencyFlyingObject::FadeIn() {
    SetAlpha(0.0f);
    float t = 0;
    while (t < fadeInDuration) {
        SetAlpha(t / fadeInDuration);
        co_await Engine::NextFrame{};
        t += FlightSteps::DeltaTime();
    }
    SetAlpha(1.0f);
}

Engine::Routine CurrencyFlyingObject::Fly(std::shared_ptr<CurrencyFlyingObjectData> data,
                                          std::function<void()> onReached) {
    if (Engine::Ui::Image* picture = image.Get()) {
        if (auto sprite = ImageOf(data->currencyId)) {
            picture->sprite = std::move(sprite);
        }
    }
    const Engine::Vector2 start = data->StartCanvasPosition();
    FlightSteps::PlaceAt(*this, start);
    // The coin already sits at its start during the random delay, so it is kept transparent until
    // the delay is over.
    SetAlpha(0.0f);
    co_await Engine::WaitForSeconds{Engine::Random::Range(minDelay, maxDelay)};
    if (fadeInDuration > 0) {
        // Started as its own routine and not awaited, so the coin fades in while it spreads and
        // flies.
        StartRoutine(FadeIn());
    } else {
        SetAlpha(1.0f);
    }

    // The main flight leaves from this point. Without a spread it is the start itself; with one it
    // is a random point up to `spreadRadius` away, reached in a straight line at even speed. A
    // `spreadSpeed` of 0 or less skips that movement, and the curve begins directly at the spread
    // point.
    Engine::Vector2 spreadPoint = start;
    if (spreadRadius > 0 && data->spread) {
        spreadPoint = start + Engine::Random::InsideUnitCircle() * spreadRadius;
        const float spreadDuration =
            spreadSpeed > 0 ? (spreadPoint - start).Magnitude() / spreadSpeed : 0.0f;
        float t = 0;
        while (t < spreadDuration) {
            FlightSteps::PlaceAt(*this, start + (spreadPoint - start) * (t / spreadDuration));
            co_await Engine::NextFrame{};
            t += FlightSteps::DeltaTime();
        }
    }

    const float duration =
        speed > 0 ? (data->EndCanvasPosition() - spreadPoint).Magnitude() / speed : 0.0f;
    const float r = Engine::Random::Range(-Constants::CURVE_RANDOM, Constants::CURVE_RANDOM);
    const auto side = static_cast<float>(dir);
    float t = 0;
    while (t < duration) {
        const float e = Easing::Ease(easeType, 0, 1, t / duration);
        // Read every frame so that the coin still meets a target that moves during the flight.
        const Engine::Vector2 end = data->EndCanvasPosition();
        const Engine::Vector2 mid = (end + spreadPoint) * 0.5f;
        // The control point is the midpoint pushed aside, with both offsets negated for a climbing
        // flight compared with a level or falling one. With `side` at 1, a climb subtracts
        // `CURVE_DEPTH` from the midpoint's y and a fall adds it; a negative `side` swaps the two.
        const Engine::Vector2 control =
            end.y > spreadPoint.y ? mid + Engine::Vector2{-r * side, -Constants::CURVE_DEPTH * side}
                                  : mid + Engine::Vector2{r * side, Constants::CURVE_DEPTH * side};
        FlightSteps::PlaceAt(*this, Easing::Bezier(e, end, control, spreadPoint));
        co_await Engine::NextFrame{};
        t += FlightSteps::DeltaTime();
    }
    // The last step of the loop falls short of the full duration, so the coin is put exactly on
    // its target before the landing is reported.
    FlightSteps::PlaceAt(*this, data->EndCanvasPosition());
    onReached();
}

void CurrencyFlyingObject::RegisterType() {
    auto builder = Engine::ComponentRegistry::Instance().Register<CurrencyFlyingObject>(
        "CurrencyFlyingObject");
    builder.Reference("image", &CurrencyFlyingObject::image)
        .Reference("canvasGroup", &CurrencyFlyingObject::canvasGroup)
        .Field("fadeInDuration", &CurrencyFlyingObject::fadeInDuration)
        .Field("spreadRadius", &CurrencyFlyingObject::spreadRadius)
        .Field("spreadSpeed", &CurrencyFlyingObject::spreadSpeed)
        .Field("minDelay", &CurrencyFlyingObject::minDelay)
        .Field("maxDelay", &CurrencyFlyingObject::maxDelay)
        .Field("dir", &CurrencyFlyingObject::dir)
        .Field("speed", &CurrencyFlyingObject::speed)
        .Field("easeType", &CurrencyFlyingObject::easeType);
}

Engine::Routine BoardFlyingObject::Fly(std::shared_ptr<BoardFlyingObjectData> data,
                                       std::function<void()> onReached) {
    if (ObjectPreview* preview = objectPreview.Get()) {
        preview->SetObjectID(data->objectId);
    }
    const Engine::Vector2 start = data->StartCanvasPosition();
    const Engine::Vector2 end = data->EndCanvasPosition();
    const float distance = (end - start).Magnitude();
    // Long trips are capped: 1000 units at a speed of 500 would take 2 seconds, but a
    // `maxDuration` of 1 makes it 1. Without a positive speed the flight lasts the full
    // `maxDuration` instead of landing at once as the other kinds do.
    const float duration = std::min(maxDuration, speed > 0 ? distance / speed : maxDuration);
    // Offset from the start and not from the midpoint, so the icon sets off the same way wherever
    // its target lies.
    const Engine::Vector2 control =
        start + Engine::Vector2{BOARD_CONTROL_OFFSET, BOARD_CONTROL_OFFSET};
    float t = 0;
    while (t < duration) {
        const float e = Easing::Ease(easeType, 0, 1, t / duration);
        FlightSteps::PlaceAt(*this, Easing::Bezier(e, end, control, start));
        // The sine is 0 at both ends and 1 half-way, so the scale goes from 1 up to 2.5 at e = 0.5
        // and back to 1.
        const float scale = 1.0f + BOARD_SWELL * std::sin(PI * e);
        GetTransform().SetLocalScale({scale, scale, scale});
        co_await Engine::NextFrame{};
        t += FlightSteps::DeltaTime();
    }
    FlightSteps::PlaceAt(*this, end);
    // The last frame drawn in the loop can still be slightly swollen, so the normal size is
    // restored explicitly.
    GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
    onReached();
}

// Handles are registered through `Reference` and plain values through `Field`, as for the other
// two kinds.
void BoardFlyingObject::RegisterType() {
    auto builder =
        Engine::ComponentRegistry::Instance().Register<BoardFlyingObject>("BoardFlyingObject");
    builder.Reference("objectPreview", &BoardFlyingObject::objectPreview)
        .Field("speed", &BoardFlyingObject::speed)
        .Field("maxDuration", &BoardFlyingObject::maxDuration)
        .Field("easeType", &BoardFlyingObject::easeType);
}
