/*
 * Emits, moves and draws short-lived particles. Each update feeds the frame time to Simulate,
 * which first ages and compacts the living particles and then, while playing, emits for the part
 * of the pass just covered. Play, Emit and Simulate all create particles through EmitMany, which
 * enforces the cap, and EmitOne, which draws the random start values. Drawing and bounds only read
 * the resulting list. Positions go through the shared EffectSpace, which is refreshed before
 * particles are emitted or moved.
 */
#include "engine/render/ParticleSystem.h"

#include <atomic>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/math/MathUtils.h"
#include "engine/render/RenderContext.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/WhitePixel.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"

namespace Engine {

namespace {

// The atomic add hands each call its own counter value, even across threads. Setting the lowest
// bit keeps the seed from being 0.
std::uint32_t NextSeed() {
    static std::atomic<std::uint32_t> counter{0x9E3779B9u};
    return counter.fetch_add(0x6D2B79F5u) | 1u;
}

// Passes a single step may run through (a very short looping system after a very long frame).
constexpr int MAX_PASSES_PER_STEP = 16;

} // namespace

void ParticleSystem::RegisterType() {
    auto builder = ComponentRegistry::Instance().Register<ParticleSystem>("ParticleSystem");
    RegisterSortingFields(builder);
}

namespace {
// Registers the type during static initialisation; the comma expression only turns the call into a
// value to store.
const bool registered = (ParticleSystem::RegisterType(), true);
} // namespace

ParticleSystem::Generator::Generator() : engine(NextSeed()) {
}

// Takes a fresh seed instead of the other's state, or a copied system would repeat the same
// particles.
ParticleSystem::Generator::Generator(const Generator&) : engine(NextSeed()) {
}

void ParticleSystem::Play() {
    // A fixed seed is applied at every Play, so each start repeats the same random sequence; with
    // 0 the generator simply runs on.
    if (randomSeed != 0) {
        random.engine.seed(randomSeed);
    }
    time = 0;
    emitDebt = 0;
    playing = true;
    // Bursts at the very start go out at once.
    for (const ParticleBurst& burst : bursts) {
        if (burst.time <= 0) {
            Emit(burst.count);
        }
    }
}

void ParticleSystem::Stop(bool clear) {
    playing = false;
    if (clear) {
        particles.clear();
    }
}

// Equal or reversed ends return the minimum without using up a random number. With a fixed seed,
// turning a constant into a real range therefore shifts all later draws.
float ParticleSystem::Draw(const FloatRange& range) {
    if (range.max <= range.min) {
        return range.min;
    }
    std::uniform_real_distribution<float> between(range.min, range.max);
    return between(random.engine);
}

void ParticleSystem::Emit(int count) {
    space.Refresh(GetSceneObject(), particles);
    EmitMany(count);
}

// Particles over the cap are dropped, not postponed. Callers must have refreshed the space first,
// as Emit and Simulate do.
void ParticleSystem::EmitMany(int count) {
    for (int i = 0; i < count && particles.size() < maxParticles; ++i) {
        EmitOne();
    }
}

void ParticleSystem::EmitOne() {
    Particle p;
    Vector3 origin = space.PositionOf(GetSceneObject());
    if (shapeRadius > 0) {
        const float angle = Draw({0, 2 * Math::PI});
        // The square root spreads points evenly over the disc: half the radius encloses a quarter
        // of the area, and a draw of 0.25 lands exactly there.
        const float radius = shapeRadius * std::sqrt(Draw({0, 1}));
        origin += Vector3{std::cos(angle) * radius, std::sin(angle) * radius, 0};
    }
    // With emitAngle 90 and spreadAngle 60, directions fall between 60 and 120 degrees.
    const float half = spreadAngle * 0.5f;
    const float direction = (emitAngle + Draw({-half, half})) * Math::DEG_TO_RAD;
    const float speed = Draw(startSpeed);
    p.position = origin;
    p.velocity = {std::cos(direction) * speed, std::sin(direction) * speed, 0};
    // The lower limit keeps age / lifetime in Simulate from dividing by zero.
    p.lifetime = std::max(Draw(startLifetime), 1e-4f);
    p.startSize = Draw(startSize);
    p.startColor = startColor.keys.empty() ? Color::White() : startColor.Evaluate(Draw({0, 1}));
    p.size = p.startSize * (sizeOverLifetime.Empty() ? 1.0f : sizeOverLifetime.Evaluate(0));
    p.color = p.startColor;
    particles.push_back(p);
}

void ParticleSystem::Simulate(float seconds) {
    // Negative and NaN steps count as 0.
    const float dt = seconds > 0 ? seconds : 0;
    space.Refresh(GetSceneObject(), particles);
    // Age, move and drop the particles there are.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < particles.size(); ++i) {
        Particle& p = particles[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            continue;
        }
        // Velocity changes before position: from rest, with gravity 10 and a step of 0.1, the
        // speed becomes -1 and the particle falls 0.1 in this same step.
        p.velocity.y -= gravity * dt;
        p.position += p.velocity * dt;
        const float life = p.age / p.lifetime;
        p.size = p.startSize * (sizeOverLifetime.Empty() ? 1.0f : sizeOverLifetime.Evaluate(life));
        const Color tint =
            colorOverLifetime.keys.empty() ? Color::White() : colorOverLifetime.Evaluate(life);
        p.color = {p.startColor.r * tint.r, p.startColor.g * tint.g, p.startColor.b * tint.b,
                   p.startColor.a * tint.a};
        // Survivors slide down over the dead in order. The write index never passes the read
        // index, so no unread particle is overwritten.
        particles[kept++] = p;
    }
    particles.resize(kept);
    if (!playing) {
        return;
    }
    // Emit over this step's part of the pass, pass by pass.
    float left = dt;
    // Time beyond the pass limit is discarded: with a duration of 0.1, a 3 second step plays about
    // 1.6 seconds.
    for (int pass = 0; pass < MAX_PASSES_PER_STEP && playing; ++pass) {
        const float passEnd = duration > 0 ? duration : 0;
        const float step = std::min(left, passEnd - time);
        const float from = time;
        const float to = time + step;
        // Carries the fraction of a particle between steps. At rate 10 and steps of 0.016 each
        // adds 0.16; the seventh reaches 1.12, emits one and keeps 0.12.
        emitDebt += rateOverTime * step;
        const int due = static_cast<int>(emitDebt);
        emitDebt -= static_cast<float>(due);
        EmitMany(due);
        for (const ParticleBurst& burst : bursts) {
            // Open at the start and closed at the end, so a burst on a step boundary fires once. A
            // burst at 0 never matches here; Play and the wrap below emit it.
            if (burst.time > from && burst.time <= to) {
                EmitMany(burst.count);
            }
        }
        time = to;
        left -= step;
        if (time < passEnd) {
            break;
        }
        if (!loop) {
            playing = false;
            break;
        }
        time = 0;
        for (const ParticleBurst& burst : bursts) {
            if (burst.time <= 0) {
                EmitMany(burst.count);
            }
        }
        if (left <= 0) {
            break;
        }
    }
}

void ParticleSystem::OnEnabled() {
    if (playOnAwake) {
        Play();
    }
}

void ParticleSystem::OnUpdate() {
    const double delta = timeMode == TimeMode::Unscaled ? Engine::Time::UnscaledDeltaTime()
                                                        : Engine::Time::DeltaTime();
    Simulate(static_cast<float>(delta));
}

// Starts from the object's own place, so a system without particles still has a point as its
// bounds.
Bounds ParticleSystem::GetBounds() const {
    Bounds bounds = Bounds::AtPoint(space.PositionOf(GetSceneObject()));
    for (const Particle& p : particles) {
        const Vector3 half{p.size * 0.5f, p.size * 0.5f, 0};
        bounds.Encapsulate(p.position - half);
        bounds.Encapsulate(p.position + half);
    }
    return bounds;
}

void ParticleSystem::Draw(RenderContext& context) {
    if (particles.empty()) {
        return;
    }
    // Looks the sprite up only when the name changes. A failed lookup is remembered too, and
    // squares are drawn until then.
    if (sprite != loadedSpriteName) {
        loadedSpriteName = sprite;
        loadedSprite = sprite.empty() ? nullptr : SpriteAtlas::FindSprite(sprite);
    }
    const float fade = context.Alpha();
    for (const Particle& p : particles) {
        const Color color{p.color.r, p.color.g, p.color.b, p.color.a * fade};
        if (p.size <= 0.0f || color.a <= 0.0f) {
            continue;
        }
        if (!loadedSprite) {
            WhitePixel::DrawSquare(context, p.position, p.size, color);
            continue;
        }
        const Vector2 centre = context.WorldToScreen(p.position);
        // The size becomes screen pixels at the particle's own position: 0.5 units at 100 pixels
        // per unit gives a 50 pixel square, 25 to each side of the centre.
        const float pixels = p.size * context.PixelsPerUnitAt(p.position);
        context.DrawSprite(*loadedSprite,
                           Rect{centre.x - pixels * 0.5f, centre.y - pixels * 0.5f, pixels, pixels},
                           color);
    }
}

} // namespace Engine
