// Costs of the entity-component framework per entity, at 1,000, 10,000 and 100,000 entities (the
// last argument of every case), on a context shaped like the generated ones:
//   - creating entities with three components and destroying them, on first creation (new
//     entity objects and components) and on reuse (the steady state);
//   - replacing a component with nothing following it, with two groups, with two groups and a
//     reactive system's collector (the pass included), and with all of those and a primary
//     index re-keyed on every replace;
//   - moving every entity between two keys of a many-per-key index, each key holding all of
//     them in turn (the set under one key is as large as the context, or every fourth entity of
//     it);
//   - walking a group of two components, beside a walk over plain arrays of the same bytes.
// Each case checks the work it claims (every entity created, collected, re-keyed or visited, and
// the sums the passes compute) and fails when a steady-state case allocates.

#include "bench/ecs/AllocationCounter.h"
#include "engine/ecs/Ecs.h"

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace Ecs = Engine::Ecs;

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

constexpr int POSITION = 0;
constexpr int VELOCITY = 1;
constexpr int HEALTH = 2;
constexpr int TOTAL_COMPONENTS = 3;

class BenchEntity : public Ecs::Entity {
public:
    void ReplacePosition(int newX, int newY) {
        auto* c = CreateComponent<PositionComponent>(POSITION);
        c->x = newX;
        c->y = newY;
        ReplaceComponent(POSITION, c);
    }
    void AddPosition(int newX, int newY) {
        auto* c = CreateComponent<PositionComponent>(POSITION);
        c->x = newX;
        c->y = newY;
        AddComponent(POSITION, c);
    }
    void AddVelocity(float newDx, float newDy) {
        auto* c = CreateComponent<VelocityComponent>(VELOCITY);
        c->dx = newDx;
        c->dy = newDy;
        AddComponent(VELOCITY, c);
    }
    void AddHealth(int newValue) {
        auto* c = CreateComponent<HealthComponent>(HEALTH);
        c->value = newValue;
        AddComponent(HEALTH, c);
    }
    void ReplaceHealth(int newValue) {
        auto* c = CreateComponent<HealthComponent>(HEALTH);
        c->value = newValue;
        ReplaceComponent(HEALTH, c);
    }
    const PositionComponent& position() const { return GetComponent<PositionComponent>(POSITION); }
    const VelocityComponent& velocity() const { return GetComponent<VelocityComponent>(VELOCITY); }
};

const std::vector<std::string>& ComponentNames() {
    static const std::vector<std::string> names{"Position", "Velocity", "Health"};
    return names;
}

const std::vector<Ecs::ComponentType>& ComponentTypes() {
    static const std::vector<Ecs::ComponentType> types{
        Ecs::ComponentType::Of<PositionComponent>("PositionComponent"),
        Ecs::ComponentType::Of<VelocityComponent>("VelocityComponent"),
        Ecs::ComponentType::Of<HealthComponent>("HealthComponent")};
    return types;
}

class BenchContext : public Ecs::Context<BenchEntity> {
public:
    BenchContext()
        : Context(TOTAL_COMPONENTS, 0,
                  Ecs::ContextInfo{"Bench", ComponentNames(), ComponentTypes()}) {}
};

// Sums the x of every entity whose Position was added or replaced since the last pass.
class MoveSystem : public Ecs::ReactiveSystem<BenchEntity> {
public:
    explicit MoveSystem(BenchContext& context)
        : ReactiveSystem(context, {Ecs::Matcher::AllOf({POSITION}).Added()}) {}
    long long sum = 0;
    long long reacted = 0;

protected:
    bool Filter(BenchEntity& e) override { return e.HasComponent(POSITION); }
    void React(std::vector<BenchEntity*>& entities) override {
        for (BenchEntity* e : entities) {
            sum += e->position().x;
        }
        reacted += static_cast<long long>(entities.size());
    }
};

void Populate(BenchContext& context, int count) {
    for (int i = 0; i < count; ++i) {
        BenchEntity* e = context.CreateEntity();
        e->AddPosition(i, 0);
        e->AddVelocity(1.0F, 2.0F);
        e->AddHealth(100);
    }
}

void DestroyAll(BenchContext& context, std::vector<BenchEntity*>& buffer) {
    context.GetEntities(buffer);
    for (BenchEntity* e : buffer) {
        e->Destroy();
    }
}

// The entity count is the last argument of every case: the second of Replace and IndexOneKey,
// else the first.
int EntityCountOf(const benchmark::State& state, int argument = 0) {
    return static_cast<int>(state.range(argument));
}

// Reports the time per entity and the allocations per entity; a steady-state case that allocated
// fails. Returns false when the case failed.
bool Report(benchmark::State& state, int count, long long allocations, bool steady) {
    const double entities = static_cast<double>(state.iterations()) * count;
    state.counters["per_entity"] =
        benchmark::Counter(entities, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_entity"] = static_cast<double>(allocations) / entities;
    if (steady && allocations != 0) {
        const std::string message =
            "the steady state allocated " + std::to_string(allocations) + " times";
        state.SkipWithError(message.c_str());
        return false;
    }
    return true;
}

bool CounterReady(benchmark::State& state) {
    if (!EcsBench::AllocationCounterWorks()) {
        state.SkipWithError("the allocation counter does not see every kind of allocation");
        return false;
    }
    return true;
}

// Checks one create-and-destroy pass: every entity joined the group and left it again.
bool CheckCreated(benchmark::State& state, const Ecs::Group<BenchEntity>& group, int count,
                  std::size_t groupCountAfterCreate) {
    if (groupCountAfterCreate != static_cast<std::size_t>(count) || group.Count() != 0) {
        state.SkipWithError("the group did not follow the created and destroyed entities");
        return false;
    }
    return true;
}

// Pages of memory the process touched for the first time so far. Each costs the kernel a fault
// (about 2 microseconds on the machines the figures were taken on), which dominates first creation.
long long PageFaultCount() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt + usage.ru_majflt;
}

// Entities with three components, created in fresh contexts: every entity object and component
// is made new. Building and freeing the context are left out of the time. Besides the time it
// reports the page faults per entity: the new memory a first creation touches.
void CreateDestroyFirstTime(benchmark::State& state) {
    const int count = EntityCountOf(state);
    if (!CounterReady(state)) {
        return;
    }
    std::vector<BenchEntity*> buffer;
    buffer.reserve(static_cast<std::size_t>(count));
    long long allocations = 0;
    long long faults = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto context = std::make_unique<BenchContext>();
        Ecs::Group<BenchEntity>& group =
            context->GetGroup(Ecs::Matcher::AllOf({POSITION, VELOCITY}));
        const long long before = AllocationCount();
        const long long faultsBefore = PageFaultCount();
        state.ResumeTiming();
        Populate(*context, count);
        const std::size_t joined = group.Count();
        DestroyAll(*context, buffer);
        state.PauseTiming();
        faults += PageFaultCount() - faultsBefore;
        allocations += AllocationCount() - before;
        const bool ok = CheckCreated(state, group, count, joined) &&
                        context->EntityObjectCount() == static_cast<std::size_t>(count);
        context.reset();
        state.ResumeTiming();
        if (!ok) {
            state.SkipWithError("a first pass did not make one entity object per entity");
            return;
        }
    }
    state.counters["page_faults_per_entity"] =
        static_cast<double>(faults) / (static_cast<double>(state.iterations()) * count);
    Report(state, count, allocations, false);
}
BENCHMARK(CreateDestroyFirstTime)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMicrosecond);

// The same on a context whose destroyed entities and spare components are reused: no allocation.
void CreateDestroyReused(benchmark::State& state) {
    const int count = EntityCountOf(state);
    if (!CounterReady(state)) {
        return;
    }
    BenchContext context;
    Ecs::Group<BenchEntity>& group = context.GetGroup(Ecs::Matcher::AllOf({POSITION, VELOCITY}));
    std::vector<BenchEntity*> buffer;
    buffer.reserve(static_cast<std::size_t>(count));
    Populate(context, count); // warm-up: entity objects and components are made once
    DestroyAll(context, buffer);
    const long long before = AllocationCount();
    std::size_t joined = 0;
    for (auto _ : state) {
        Populate(context, count);
        joined = group.Count();
        DestroyAll(context, buffer);
    }
    const long long allocations = AllocationCount() - before;
    if (!CheckCreated(state, group, count, joined) ||
        context.EntityObjectCount() != static_cast<std::size_t>(count)) {
        state.SkipWithError("destroyed entities were not reused");
        return;
    }
    Report(state, count, allocations, true);
}
BENCHMARK(CreateDestroyReused)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

using PositionIndex = Ecs::PrimaryEntityIndex<BenchEntity, int>;

// First argument: what follows the replaced component. 0 nothing, 1 two groups, 2 two groups and
// a reactive system's collector with the system's pass, 3 all of those and a primary index
// re-keyed on every replace (the case the frame budget is set for).
void Replace(benchmark::State& state) {
    const auto followers = state.range(0);
    const int count = EntityCountOf(state, 1);
    if (!CounterReady(state)) {
        return;
    }
    BenchContext context;
    std::unique_ptr<MoveSystem> system;
    PositionIndex* index = nullptr;
    if (followers >= 1) {
        context.GetGroup(Ecs::Matcher::AllOf({POSITION}));
        context.GetGroup(Ecs::Matcher::AllOf({POSITION, VELOCITY}));
    }
    if (followers >= 2) {
        system = std::make_unique<MoveSystem>(context);
    }
    if (followers >= 3) {
        auto made = std::make_unique<PositionIndex>(
            "Position", context.GetGroup(Ecs::Matcher::AllOf({POSITION})),
            [](BenchEntity&, Ecs::IComponent* c) { return static_cast<PositionComponent*>(c)->x; });
        index = made.get();
        context.AddEntityIndex(std::move(made));
    }
    Populate(context, count);
    std::vector<BenchEntity*> entities;
    context.GetEntities(entities);

    const long long n = count;
    int round = 0;
    bool collectedAll = true;
    auto pass = [&] {
        ++round;
        const int offset = (round % 2) * count; // every key moves, and stays unique
        int i = 0;
        for (BenchEntity* e : entities) {
            e->ReplacePosition(offset + i++, round);
        }
        if (system) {
            const long long sumBefore = system->sum;
            const long long reactedBefore = system->reacted;
            system->Execute();
            collectedAll = collectedAll && system->reacted - reactedBefore == n &&
                           system->sum - sumBefore == n * offset + n * (n - 1) / 2;
        }
    };
    pass(); // warm-up: the collector's and the system's lists reach their size
    pass();
    const long long before = AllocationCount();
    for (auto _ : state) {
        pass();
    }
    const long long allocations = AllocationCount() - before;

    const int offset = (round % 2) * count;
    for (int i = 0; i < count; ++i) {
        const BenchEntity* e = entities[static_cast<std::size_t>(i)];
        const bool rekeyed = index == nullptr || index->GetEntity(offset + i) == e;
        if (e->position().x != offset + i || e->position().y != round || !rekeyed) {
            state.SkipWithError("an entity does not hold, or is not filed under, its last value");
            return;
        }
    }
    if (index != nullptr && index->Count() != static_cast<std::size_t>(count)) {
        state.SkipWithError("the index holds stale keys");
        return;
    }
    if (!collectedAll) {
        state.SkipWithError("the reactive system did not collect every entity once, or its sum "
                            "is wrong");
        return;
    }
    Report(state, count, allocations, true);
}
BENCHMARK(Replace)
    ->ArgsProduct({{0, 1, 2, 3}, {1000, 10000, 100000}})
    ->ArgNames({"followers", "entities"})
    ->Unit(benchmark::kMicrosecond);

using HealthIndex = Ecs::EntityIndex<BenchEntity, int>;

// Every entity is filed under one key of a many-per-key index; a pass replaces each entity's key
// component in creation order, moving it from the front of one set (of every entity) to the end
// of another, so that the two sets swap their members once a pass. First argument: the stride of
// the members' slots in the context (with 4, three entities without the key are made after each
// member, as a context that makes a few entities per unit has them).
void IndexOneKey(benchmark::State& state) {
    const auto stride = static_cast<int>(state.range(0));
    const int count = EntityCountOf(state, 1);
    if (!CounterReady(state)) {
        return;
    }
    BenchContext context;
    auto made = std::make_unique<HealthIndex>(
        "Health", context.GetGroup(Ecs::Matcher::AllOf({HEALTH})),
        [](BenchEntity&, Ecs::IComponent* c) { return static_cast<HealthComponent*>(c)->value; });
    HealthIndex& index = *made;
    context.AddEntityIndex(std::move(made));
    std::vector<BenchEntity*> entities; // every member under the key 100, in creation order
    entities.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        BenchEntity* e = context.CreateEntity();
        e->AddPosition(i, 0);
        e->AddHealth(100);
        entities.push_back(e);
        for (int other = 1; other < stride; ++other) {
            context.CreateEntity()->AddPosition(i, other);
        }
    }

    int round = 0;
    auto pass = [&] {
        ++round;
        const int key = 100 + round % 2;
        for (BenchEntity* e : entities) {
            e->ReplaceHealth(key);
        }
    };
    pass(); // warm-up: both sets have held every entity
    pass();
    const long long before = AllocationCount();
    for (auto _ : state) {
        pass();
    }
    const long long allocations = AllocationCount() - before;

    const Ecs::EntitySet<BenchEntity>& filled = index.GetEntities(100 + round % 2);
    const Ecs::EntitySet<BenchEntity>& emptied = index.GetEntities(100 + (round + 1) % 2);
    if (filled.Count() != entities.size() || !emptied.IsEmpty() ||
        !std::equal(filled.begin(), filled.end(), entities.begin(), entities.end())) {
        state.SkipWithError("the sets do not hold every entity under its last key, in order");
        return;
    }
    if (!filled.Contains(entities.back()) || emptied.Contains(entities.front())) {
        state.SkipWithError("the sets do not answer membership");
        return;
    }
    Report(state, count, allocations, true);
}
BENCHMARK(IndexOneKey)
    ->ArgsProduct({{1, 4}, {1000, 10000, 100000}})
    ->ArgNames({"stride", "entities"})
    ->Unit(benchmark::kMicrosecond);

// Reads two components of every member of a group.
void WalkGroup(benchmark::State& state) {
    const int count = EntityCountOf(state);
    if (!CounterReady(state)) {
        return;
    }
    BenchContext context;
    Ecs::Group<BenchEntity>& group = context.GetGroup(Ecs::Matcher::AllOf({POSITION, VELOCITY}));
    Populate(context, count);
    const double expected = static_cast<double>(count) * (count - 1) / 2.0 + count;
    bool summedAll = true;
    const long long before = AllocationCount();
    for (auto _ : state) {
        double sum = 0;
        for (BenchEntity* e : group.Iterate()) {
            sum += static_cast<double>(e->position().x) + e->velocity().dx;
        }
        benchmark::DoNotOptimize(sum);
        summedAll = summedAll && sum == expected;
    }
    const long long allocations = AllocationCount() - before;
    if (!summedAll) {
        state.SkipWithError("the walk did not visit every member once");
        return;
    }
    Report(state, count, allocations, true);
}
BENCHMARK(WalkGroup)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// The bytes a group walk reads, laid out as plain arrays indexed by the member's number: the
// member list, the entity objects, their rows and the two components, each read where the walk
// reads it, with no load waiting for another. It tells how much of the walk's cost at a size is
// the memory the walk must go through at all: a walk that scales no better than this one is
// bound by the caches, not by its own work.
void WalkPlainArrays(benchmark::State& state) {
    const int count = EntityCountOf(state);
    const auto n = static_cast<std::size_t>(count);
    // A row of three kinds: its places, then room for three components and their indices, in
    // the rows' 8-byte steps (see ContextCore::AllocateRow).
    constexpr std::size_t ROW_BYTES =
        (Ecs::detail::ContextCore::PlaceBytes(TOTAL_COMPONENTS) +
         TOTAL_COMPONENTS * (sizeof(Ecs::IComponent*) + sizeof(Ecs::detail::ContextCore::Place)) +
         7) /
        8 * 8;
    struct alignas(8) EntityBytes {
        std::byte bytes[sizeof(BenchEntity)];
    };
    struct alignas(8) RowBytes {
        std::byte bytes[ROW_BYTES];
    };
    std::vector<std::uint32_t*> list(n);
    std::vector<EntityBytes> objects(n);
    std::vector<RowBytes> rows(n);
    std::vector<PositionComponent> positions(n);
    std::vector<VelocityComponent> velocities(n);
    for (std::size_t i = 0; i < n; ++i) {
        positions[i].x = static_cast<int>(i);
        velocities[i].dx = 1.0F;
        objects[i].bytes[8] = std::byte{1};
        rows[i].bytes[0] = std::byte{1};
        list[i] = nullptr;
    }
    const double expected = static_cast<double>(count) * (count - 1) / 2.0 + count;
    bool summedAll = true;
    for (auto _ : state) {
        double sum = 0;
        std::size_t seen = 0;
        for (std::size_t i = 0; i < n; ++i) {
            // What the walk reads of each: the list entry, the object's row pointer, the row's
            // place of a kind, and the components' fields.
            seen += list[i] == nullptr ? 1 : 0;
            seen += static_cast<std::size_t>(objects[i].bytes[8]) +
                    static_cast<std::size_t>(rows[i].bytes[0]);
            sum += static_cast<double>(positions[i].x) + velocities[i].dx;
        }
        benchmark::DoNotOptimize(sum);
        benchmark::DoNotOptimize(seen);
        summedAll = summedAll && sum == expected && seen == 3 * n;
    }
    if (!summedAll) {
        state.SkipWithError("the walk did not read every record once");
        return;
    }
    state.counters["bytes_per_entity"] =
        static_cast<double>(sizeof(std::uint32_t*) + sizeof(EntityBytes) + sizeof(RowBytes) +
                            sizeof(PositionComponent) + sizeof(VelocityComponent));
    Report(state, count, 0, false);
}
BENCHMARK(WalkPlainArrays)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

} // namespace
