// Costs of the entity-component framework on 10,000 entities: creating and destroying them,
// replacing a component that two groups, a primary index and a reactive system's collector
// follow, and walking a group. Every case also counts heap allocations per iteration (after a
// warm-up pass), which must be zero in the steady state.

#include "bench/ecs/AllocationCounter.h"
#include "engine/ecs/Ecs.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

namespace Ecs = Engine::Ecs;

constexpr int EntityCount = 10000;

struct PositionComponent : Ecs::IComponent {
    int x = 0;
    int y = 0;
};
struct VelocityComponent : Ecs::IComponent {
    float dx = 0;
    float dy = 0;
};
struct HealthComponent : Ecs::IComponent {
    int value = 0;
};

constexpr int Position = 0;
constexpr int Velocity = 1;
constexpr int Health = 2;
constexpr int TotalComponents = 3;

class BenchEntity : public Ecs::Entity {
public:
    void ReplacePosition(int newX, int newY) {
        auto* c = CreateComponent<PositionComponent>(Position);
        c->x = newX;
        c->y = newY;
        ReplaceComponent(Position, c);
    }
    void AddPosition(int newX, int newY) {
        auto* c = CreateComponent<PositionComponent>(Position);
        c->x = newX;
        c->y = newY;
        AddComponent(Position, c);
    }
    void AddVelocity(float newDx, float newDy) {
        auto* c = CreateComponent<VelocityComponent>(Velocity);
        c->dx = newDx;
        c->dy = newDy;
        AddComponent(Velocity, c);
    }
    void AddHealth(int newValue) {
        auto* c = CreateComponent<HealthComponent>(Health);
        c->value = newValue;
        AddComponent(Health, c);
    }
    const PositionComponent& position() const { return GetComponent<PositionComponent>(Position); }
    const VelocityComponent& velocity() const { return GetComponent<VelocityComponent>(Velocity); }
};

class BenchContext : public Ecs::Context<BenchEntity> {
public:
    BenchContext()
        : Context(TotalComponents, 0,
                  Ecs::ContextInfo{"Bench", {"Position", "Velocity", "Health"}, {}},
                  [] { return std::make_unique<BenchEntity>(); }) {}
};

class MoveSystem : public Ecs::ReactiveSystem<BenchEntity> {
public:
    explicit MoveSystem(BenchContext& context)
        : ReactiveSystem(context, {Ecs::Matcher::AllOf({Position}).Added()}) {}
    long long sum = 0;

protected:
    bool Filter(BenchEntity& e) override { return e.HasComponent(Position); }
    void React(std::vector<BenchEntity*>& entities) override {
        for (BenchEntity* e : entities) {
            sum += e->position().x;
        }
    }
};

void Populate(BenchContext& context) {
    for (int i = 0; i < EntityCount; ++i) {
        BenchEntity* e = context.CreateEntity();
        e->AddPosition(i, 0);
        e->AddVelocity(1.0F, 2.0F);
        e->AddHealth(100);
    }
}

void ReportPerEntity(benchmark::State& state, long long allocations) {
    state.counters["time_per_entity"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * EntityCount,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_iter"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
}

void CreateAndDestroy(benchmark::State& state) {
    BenchContext context;
    context.GetGroup(Ecs::Matcher::AllOf({Position, Velocity}));
    std::vector<BenchEntity*> entities;
    entities.reserve(EntityCount);
    auto pass = [&] {
        entities.clear();
        Populate(context);
        context.GetEntities(entities);
        for (BenchEntity* e : entities) {
            e->Destroy();
        }
    };
    pass(); // warm-up: entity objects and components are made once, then reused
    const long long before = AllocationCount();
    for (auto _ : state) {
        pass();
    }
    ReportPerEntity(state, AllocationCount() - before);
}
BENCHMARK(CreateAndDestroy)->Unit(benchmark::kMicrosecond);

// Argument: what follows the replaced component. 0 nothing, 1 two groups, 2 two groups and a
// reactive system's collector, 3 all of those and a primary index re-keyed on every replace (the
// case the frame budget is set for).
void ReplaceWithNotifications(benchmark::State& state) {
    const auto followers = state.range(0);
    BenchContext context;
    std::unique_ptr<MoveSystem> system;
    if (followers >= 1) {
        context.GetGroup(Ecs::Matcher::AllOf({Position}));
        context.GetGroup(Ecs::Matcher::AllOf({Position, Velocity}));
    }
    if (followers >= 2) {
        system = std::make_unique<MoveSystem>(context);
    }
    if (followers >= 3) {
        context.AddEntityIndex(std::make_unique<Ecs::PrimaryEntityIndex<BenchEntity, int>>(
            "Position", context.GetGroup(Ecs::Matcher::AllOf({Position})),
            [](BenchEntity&, Ecs::IComponent* c) {
                return static_cast<PositionComponent*>(c)->x;
            }));
    }
    Populate(context);
    std::vector<BenchEntity*> entities;
    context.GetEntities(entities);

    int round = 0;
    auto pass = [&] {
        ++round;
        const int offset = (round % 2) * EntityCount; // every key moves, and stays unique
        int i = 0;
        for (BenchEntity* e : entities) {
            e->ReplacePosition(offset + i++, round);
        }
        if (system) {
            system->Execute();
        }
    };
    pass();
    pass();
    const long long before = AllocationCount();
    for (auto _ : state) {
        pass();
    }
    ReportPerEntity(state, AllocationCount() - before);
    if (system) {
        benchmark::DoNotOptimize(system->sum);
    }
}
BENCHMARK(ReplaceWithNotifications)->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMicrosecond);

void IterateGroup(benchmark::State& state) {
    BenchContext context;
    Ecs::Group<BenchEntity>& group = context.GetGroup(Ecs::Matcher::AllOf({Position, Velocity}));
    Populate(context);
    const long long before = AllocationCount();
    for (auto _ : state) {
        float sum = 0;
        for (BenchEntity* e : group.Iterate()) {
            sum += static_cast<float>(e->position().x) + e->velocity().dx;
        }
        benchmark::DoNotOptimize(sum);
    }
    ReportPerEntity(state, AllocationCount() - before);
}
BENCHMARK(IterateGroup)->Unit(benchmark::kMicrosecond);

} // namespace
