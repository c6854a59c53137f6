#pragma once
// A small particle system: particles emitted at a rate and in bursts from the object's place,
// flying out at a speed within a spread of directions, pulled by gravity, growing or shrinking
// and changing colour over their life. It plays for `duration` seconds (again and again with
// `loop`) and starts by itself when its object is activated (`playOnAwake`). It is alive while it
// emits or any particle lives. Randomness comes from a generator of its own, so effects never
// disturb the game's seeded random source. Each particle is drawn as its sprite ("Atlas#Sprite")
// at its size in world units, tinted by its colour, or as a tinted square without a sprite.
// Under a UI canvas the canvas draws it and its positions, sizes and speeds are in canvas units
// (EffectSpace).
//
// In a template: {"type": "ParticleSystem", "fields": {"duration": 1, "loop": false,
//   "startLifetime": {"min": 0.4, "max": 0.6}, "startSpeed": {"min": 2, "max": 4},
//   "bursts": [{"time": 0, "count": 30}], "rateOverTime": 0, "sprite": "Effects#Star"}}

#include <cstddef>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/anim/ColorGradient.h"
#include "engine/anim/TimeMode.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/records/FieldTable.h"
#include "engine/render/Drawable.h"
#include "engine/render/EffectSpace.h"

namespace Engine {

/// A value drawn evenly between two ends (equal ends: a constant).
struct FloatRange {
    float min = 1;
    float max = 1;

    TOLV_FIELDS(FloatRange, TOLV_FIELD(min), TOLV_FIELD(max))
};

struct ParticleBurst {
    /// Seconds into each pass of the system.
    float time = 0;
    int count = 10;

    TOLV_FIELDS(ParticleBurst, TOLV_FIELD(time), TOLV_FIELD(count))
};

class Sprite;

class ParticleSystem : public Drawable {
public:
    struct Particle {
        Vector3 position;
        Vector3 velocity;
        float age = 0;
        float lifetime = 1;
        float startSize = 1;
        Color startColor;
        /// Now, after the size and colour over life.
        float size = 1;
        Color color;
    };

    float duration = 5;
    bool loop = true;
    bool playOnAwake = true;
    FloatRange startLifetime{1, 1};
    FloatRange startSpeed{5, 5};
    FloatRange startSize{1, 1};
    /// A start colour is drawn along this gradient; empty: white.
    ColorGradient startColor;
    /// Particles per second while playing.
    float rateOverTime = 10;
    std::vector<ParticleBurst> bursts;
    std::size_t maxParticles = 1000;
    /// Direction of emission in degrees on the plane (90 is up) and the spread around it.
    float emitAngle = 90;
    float spreadAngle = 360;
    /// Particles start at a random point of a circle of this radius around the object.
    float shapeRadius = 0;
    /// World units per second squared, downwards.
    float gravity = 0;
    /// Multiplies the start size over the particle's life (0..1); empty: 1.
    AnimationCurve sizeOverLifetime;
    /// Multiplies the start colour over the particle's life (0..1); empty: white.
    ColorGradient colorOverLifetime;
    /// "Atlas#Sprite"; empty: squares.
    std::string sprite;
    TimeMode timeMode = TimeMode::Scaled;
    /// 0: a seed of its own for every system.
    std::uint32_t randomSeed = 0;

    TOLV_FIELDS(ParticleSystem, TOLV_FIELD(duration), TOLV_FIELD(loop), TOLV_FIELD(playOnAwake),
                TOLV_FIELD(startLifetime), TOLV_FIELD(startSpeed), TOLV_FIELD(startSize),
                TOLV_FIELD(startColor), TOLV_FIELD(rateOverTime), TOLV_FIELD(bursts),
                TOLV_FIELD(maxParticles), TOLV_FIELD(emitAngle), TOLV_FIELD(spreadAngle),
                TOLV_FIELD(shapeRadius), TOLV_FIELD(gravity), TOLV_FIELD(sizeOverLifetime),
                TOLV_FIELD(colorOverLifetime), TOLV_FIELD(sprite), TOLV_FIELD(timeMode),
                TOLV_FIELD(randomSeed))

    static void RegisterType();

    /// Starts a pass from its beginning (particles alive already live on).
    void Play();
    /// Stops emitting; with `clear` the live particles go too, else they live out their lives.
    void Stop(bool clear = false);
    void Clear() { particles.clear(); }
    /// Emits `count` particles now, playing or not.
    void Emit(int count);

    /// Emitting (inside a pass).
    bool IsPlaying() const { return playing; }
    /// Emitting, or any particle still alive.
    bool IsAlive() const { return playing || !particles.empty(); }
    std::size_t ParticleCount() const { return particles.size(); }
    /// Positions in world units, or in the units of the host that draws the system.
    const std::vector<Particle>& Particles() const { return particles; }
    /// Seconds into the current pass.
    float Time() const { return time; }

    /// One step of `seconds`: emit, move and age the particles.
    void Simulate(float seconds);

    void Draw(RenderContext& context) override;
    Bounds GetBounds() const override;
    bool DrawnByHost() const override { return EffectSpace::HostOf(GetSceneObject()) != nullptr; }

protected:
    void OnEnabled() override;
    void OnUpdate() override;

private:
    float Draw(const FloatRange& range);
    void EmitMany(int count);
    void EmitOne();

    // A copied system draws a sequence of its own.
    struct Generator {
        Generator();
        Generator(const Generator&);
        Generator& operator=(const Generator&) { return *this; }
        std::minstd_rand engine;
    };

    std::vector<Particle> particles;
    EffectSpace space;
    Generator random;
    std::shared_ptr<Sprite> loadedSprite;
    std::string loadedSpriteName;
    float time = 0;
    float emitDebt = 0;
    bool playing = false;
};

} // namespace Engine
