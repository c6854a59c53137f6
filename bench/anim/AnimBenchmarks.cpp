// Cost of one frame of the animation layer: 5,000 running tweens (values and transforms),
// animation players sampling clips, and 20 particle systems of 100 particles.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationPlayer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"

namespace {

constexpr int TWEEN_COUNT = 5000;
constexpr double FRAME = 1.0 / 60.0;

// 5,000 float tweens through a getter and a setter, all running for the whole benchmark.
void RunningValueTweens(benchmark::State& state) {
    Engine::TweenManager& manager = Engine::TweenManager::Instance();
    // The manager is shared by the whole process, so tweens left from elsewhere would add to the
    // measured time and upset the ActiveCount check below.
    manager.KillAll();
    std::vector<float> values(TWEEN_COUNT, 0.0f);
    long long writes = 0;
    for (int i = 0; i < TWEEN_COUNT; ++i) {
        // The vector gets its full size up front and never grows, so these pointers into it stay
        // valid for every tween.
        float* value = &values[static_cast<std::size_t>(i)];
        // At 1/60 s a step, a duration of 1e9 s would take 6e10 frames to run out, so no tween
        // finishes and the load stays the same throughout.
        Engine::Tweens::To<float>([value] { return *value; },
                                  [value, &writes](float v) {
                                      *value = v;
                                      ++writes;
                                  },
                                  1.0f, 1e9f)
            .SetEase(Engine::TweenEase::OutBack(1.5f));
    }
    long long frames = 0;
    for (auto _ : state) {
        manager.Update(FRAME, FRAME);
        ++frames;
    }
    // Each tween must call its setter exactly once per update: 3 frames, for example, need 15,000
    // writes. A tween that was skipped or had ended would make the timing look better than it is.
    if (writes != frames * TWEEN_COUNT || manager.ActiveCount() != TWEEN_COUNT) {
        state.SkipWithError("not every tween took its step in every frame");
    }
    benchmark::DoNotOptimize(values.data());
    state.counters["tweens"] = TWEEN_COUNT;
    // The tweens hold pointers into values and a reference to writes, both locals, so they must be
    // gone before this function returns.
    manager.KillAll();
}
BENCHMARK(RunningValueTweens)->Unit(benchmark::kMicrosecond);

// 5,000 local-position tweens of scene objects, linked to them.
void RunningTransformTweens(benchmark::State& state) {
    Engine::SceneManager::Instance().Reset();
    Engine::TweenManager& manager = Engine::TweenManager::Instance();
    manager.KillAll();
    std::vector<Engine::SceneObject*> objects;
    for (int i = 0; i < TWEEN_COUNT; ++i) {
        Engine::SceneObject* object = Engine::SceneObject::Create("Coin");
        objects.push_back(object);
        Engine::Tweens::LocalMove(*object, {100, 50, 0}, 1e9f);
    }
    for (auto _ : state) {
        manager.Update(FRAME, FRAME);
    }
    for (Engine::SceneObject* object : objects) {
        // One step of a billion-second move towards x = 100 is tiny, so the check asks only that x
        // has risen above 0, not for a particular distance.
        if (object->GetTransform().LocalPosition().x <= 0.0f) {
            state.SkipWithError("an object did not move");
            break;
        }
    }
    state.counters["tweens"] = TWEEN_COUNT;
    // Tweens are killed before the scene is reset, while the objects they move still exist.
    manager.KillAll();
    Engine::SceneManager::Instance().Reset();
}
BENCHMARK(RunningTransformTweens)->Unit(benchmark::kMicrosecond);

// 200 animation players each sampling a looping clip of three curves.
void PlayingClips(benchmark::State& state) {
    constexpr int PLAYERS = 200;
    Engine::SceneManager::Instance().Reset();
    Engine::AnimationClip clip;
    clip.name = "Bob";
    clip.loop = true;
    clip.curves = {{"", "localPosition.y", Engine::AnimationCurve({{0, 0}, {0.5f, 1}, {1, 0}})},
                   {"", "localScale.x", Engine::AnimationCurve::EaseInOut(0, 1, 1, 1.2f)},
                   {"", "localScale.y", Engine::AnimationCurve::EaseInOut(0, 1, 1, 0.8f)}};
    std::vector<Engine::AnimationPlayer*> players;
    for (int i = 0; i < PLAYERS; ++i) {
        auto& player = Engine::SceneObject::Create("Unit")->AddComponent<Engine::AnimationPlayer>();
        player.AddClip(clip);
        player.Play("Bob");
        players.push_back(&player);
    }
    for (auto _ : state) {
        // Players are advanced directly, with no frame driver involved, so the timing covers clip
        // sampling and writing the results to the transforms.
        for (Engine::AnimationPlayer* player : players) {
            player->Advance(static_cast<float>(FRAME));
        }
    }
    // The clip takes localScale.x from 1 towards 1.2, so a value other than 1 shows that a sampled
    // curve reached the transform.
    for (Engine::AnimationPlayer* player : players) {
        if (!player->IsPlaying() ||
            player->GetSceneObject().GetTransform().LocalScale().x == 1.0f) {
            state.SkipWithError("a clip did not play");
            break;
        }
    }
    state.counters["players"] = PLAYERS;
    Engine::SceneManager::Instance().Reset();
}
BENCHMARK(PlayingClips)->Unit(benchmark::kMicrosecond);

// 20 looping systems that each keep 100 particles alive: 100 a second living 1 second.
void ParticleSystems(benchmark::State& state) {
    constexpr int SYSTEMS = 20;
    constexpr std::size_t PARTICLES = 100;
    Engine::SceneManager::Instance().Reset();
    std::vector<Engine::ParticleSystem*> systems;
    for (int i = 0; i < SYSTEMS; ++i) {
        Engine::SceneObject* object = Engine::SceneObject::Create("Sparkles");
        // The object stays inactive while the fields are filled in, so the system becomes active
        // with its full settings and not its defaults.
        object->SetActive(false);
        auto& system = object->AddComponent<Engine::ParticleSystem>();
        system.rateOverTime = 100;
        system.startLifetime = {1.0f, 1.0f};
        system.startSpeed = {1, 3};
        system.gravity = 2;
        system.maxParticles = PARTICLES;
        system.sizeOverLifetime = Engine::AnimationCurve::Linear(0, 1, 1, 0);
        system.colorOverLifetime = Engine::ColorGradient::Between({1, 1, 1, 1}, {1, 1, 1, 0});
        object->SetActive(true);
        systems.push_back(&system);
    }
    // Fill them up to their steady state first.
    for (int frame = 0; frame < 90; ++frame) {
        // Ninety frames are 1.5 s, longer than the 1 s lifetime, so the first particles have
        // already expired and births balance deaths before timing starts.
        for (Engine::ParticleSystem* system : systems) {
            system->Simulate(static_cast<float>(FRAME));
        }
    }
    std::size_t smallest = PARTICLES;
    for (auto _ : state) {
        for (Engine::ParticleSystem* system : systems) {
            system->Simulate(static_cast<float>(FRAME));
            // Keeps the lowest count seen in any system on any timed frame, so a brief dip is
            // caught even if the system fills up again.
            smallest = std::min(smallest, system->ParticleCount());
        }
    }
    // A frame emits 100/60, about 1.67 particles, so births and deaths fall unevenly on whole
    // frames and the count may dip slightly. A low of 98 passes and 97 fails.
    if (smallest < PARTICLES - 2) {
        state.SkipWithError("a system fell below its 100 particles");
    }
    state.counters["particles"] = static_cast<double>(SYSTEMS * PARTICLES);
    Engine::SceneManager::Instance().Reset();
}
BENCHMARK(ParticleSystems)->Unit(benchmark::kMicrosecond);

} // namespace
