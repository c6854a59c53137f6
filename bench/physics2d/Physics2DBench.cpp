// Costs of the 2D hit tests on a board of 1,000 colliders (circles and boxes on a 40 x 25 grid
// of one world unit): the game's pick, a circle overlap of radius 0.01 into a buffer of 100, at
// collider centres (one hit each) and in the gaps between them (none); and placing all 1,000
// colliders at their objects' new positions, the work done once per frame before the first
// query. Each case checks the hits it finds against the board's geometry.

#include <benchmark/benchmark.h>

#include <array>
#include <cstddef>
#include <vector>

#include "engine/core/FrameDriver.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"

namespace {

using Engine::Collider2D;
using Engine::Physics2D;
using Engine::Vector2;

constexpr int COLUMNS = 40;
constexpr int ROWS = 25;
constexpr float PICK_RADIUS = 0.01f;

struct Board {
    Engine::FrameDriver driver; // queries within one stretch of time place the colliders once
    std::vector<Collider2D*> colliders;

    Board() {
        Engine::SceneManager::Instance().Reset();
        for (int y = 0; y < ROWS; ++y) {
            for (int x = 0; x < COLUMNS; ++x) {
                Engine::SceneObject* o = Engine::SceneObject::Create("Unit");
                o->GetTransform().SetPosition(Engine::Vector3(Cell(x, y)));
                if ((x + y) % 2 == 0) {
                    auto& c = o->AddComponent<Engine::CircleCollider2D>();
                    c.SetRadius(0.3f);
                    colliders.push_back(&c);
                } else {
                    auto& b = o->AddComponent<Engine::BoxCollider2D>();
                    b.SetSize({0.6f, 0.6f});
                    colliders.push_back(&b);
                }
            }
        }
    }
    ~Board() { Engine::SceneManager::Instance().Reset(); }

    static Vector2 Cell(int x, int y) {
        return {static_cast<float>(x) - COLUMNS / 2.0f, static_cast<float>(y) - ROWS / 2.0f};
    }
};

void BM_OverlapCircleAmong1000(benchmark::State& state) {
    Board board;
    if (Physics2D::ColliderCount() != board.colliders.size()) {
        state.SkipWithError("the board's colliders are not all live");
        return;
    }
    // Every 7th collider's centre (one hit: itself) and the gap beside it (no hit).
    std::vector<Vector2> points;
    std::vector<Collider2D*> expected;
    for (std::size_t i = 0; i < board.colliders.size(); i += 7) {
        const int x = static_cast<int>(i) % COLUMNS;
        const int y = static_cast<int>(i) / COLUMNS;
        points.push_back(Board::Cell(x, y));
        expected.push_back(board.colliders[i]);
        points.push_back(Board::Cell(x, y) + Vector2{0.5f, 0.5f});
        expected.push_back(nullptr);
    }
    std::array<Collider2D*, 100> buffer{};
    for (std::size_t i = 0; i < points.size(); ++i) {
        const int n = Physics2D::OverlapCircle(points[i], PICK_RADIUS, buffer);
        if (n != (expected[i] != nullptr ? 1 : 0) || (n == 1 && buffer[0] != expected[i])) {
            state.SkipWithError("a pick found other colliders than the board holds there");
            return;
        }
    }
    const std::size_t expectedHitsPerRound = points.size() / 2;

    std::size_t hits = 0;
    std::size_t queries = 0;
    for (auto _ : state) {
        for (const Vector2& p : points) {
            hits += static_cast<std::size_t>(Physics2D::OverlapCircle(p, PICK_RADIUS, buffer));
        }
        queries += points.size();
        benchmark::DoNotOptimize(buffer.data());
    }
    if (hits != expectedHitsPerRound * static_cast<std::size_t>(state.iterations())) {
        state.SkipWithError("the timed picks found a different number of colliders");
        return;
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(queries));
    state.counters["ns_per_query"] = benchmark::Counter(
        static_cast<double>(queries), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_OverlapCircleAmong1000)->Unit(benchmark::kMicrosecond);

void BM_PlaceAll1000AfterTheyMoved(benchmark::State& state) {
    Board board;
    float shift = 0;
    for (auto _ : state) {
        shift = shift > 0.2f ? 0.0f : shift + 0.05f;
        state.PauseTiming();
        for (std::size_t i = 0; i < board.colliders.size(); ++i) {
            const int x = static_cast<int>(i) % COLUMNS;
            const int y = static_cast<int>(i) / COLUMNS;
            board.colliders[i]->GetTransform().SetPosition(
                Engine::Vector3(Board::Cell(x, y) + Vector2{shift, 0}));
        }
        state.ResumeTiming();
        Physics2D::SyncTransforms();
    }
    // The last placement must hold: the first and last colliders under their moved centres.
    const Vector2 first = Board::Cell(0, 0) + Vector2{shift, 0};
    const Vector2 last = Board::Cell(COLUMNS - 1, ROWS - 1) + Vector2{shift, 0};
    if (Physics2D::OverlapPoint(first) != board.colliders.front() ||
        Physics2D::OverlapPoint(last) != board.colliders.back()) {
        state.SkipWithError("moved colliders were not found at their new places");
        return;
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(board.colliders.size()));
}
BENCHMARK(BM_PlaceAll1000AfterTheyMoved)->Unit(benchmark::kMicrosecond);

} // namespace
