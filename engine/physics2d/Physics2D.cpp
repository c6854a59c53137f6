#include "engine/physics2d/Physics2D.h"

#include <box2d/b2_circle_shape.h>
#include <box2d/b2_collision.h>
#include <box2d/b2_polygon_shape.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>
#include <unordered_map>

#include "engine/core/FrameDriver.h"
#include "engine/memory/LargeBlocks.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace Engine {

namespace {

// A box thinner than this is kept this thin, so its shape stays a valid polygon.
constexpr float MIN_HALF_EXTENT = 1e-6f;
// The side of the grid's square cells, in world units: a board piece covers at most four.
constexpr float CELL = 2.0f;
// A shape over more cells than this is kept in the list of large shapes, which every query reads.
constexpr std::int64_t MOST_CELLS = 4;
// Cell coordinates are kept within this, so that far-off shapes share the outermost cells.
constexpr double MOST_CELL = 1 << 30;

} // namespace

// Where a shape is listed: its slot among the placed shapes, and which of its cells the list is.
struct CellEntry {
    std::uint32_t slot = 0;
    std::uint32_t which = 0;
};

// One live collider as Box2D sees it: its shape in world space and its place in the grid.
struct PlacedCollider {
    Collider2D* collider = nullptr;
    bool isBox = false;
    b2CircleShape circle;
    // Only for a box: a polygon is several times a circle's size, and boards are mostly circles.
    std::unique_ptr<b2PolygonShape> box;
    b2Transform transform;
    b2AABB bounds{};
    // Listed in the grid: in the cells x0..x1 by y0..y1, or among the large shapes.
    bool inGrid = false;
    bool large = false;
    std::int32_t x0 = 0;
    std::int32_t y0 = 0;
    std::int32_t x1 = 0;
    std::int32_t y1 = 0;
    // Its index in each of its cells' lists (row by row), or in the list of large shapes.
    std::array<std::uint32_t, MOST_CELLS> entryAt{};
    // The last query that met it, so that a shape over several cells is seen once.
    std::uint64_t seen = 0;
    // When it was placed, counted over the run: among hits at one distance the earlier first.
    std::uint64_t sequence = 0;

    const b2Shape& Shape() const {
        return isBox ? static_cast<const b2Shape&>(*box) : static_cast<const b2Shape&>(circle);
    }
    b2Vec2 Centre() const { return isBox ? transform.p : circle.m_p; }
};

// A shape a query found, with what orders it among the others.
struct Hit {
    float distance = 0;
    std::uint64_t sequence = 0;
    Collider2D* collider = nullptr;

    bool operator<(const Hit& other) const {
        return distance != other.distance ? distance < other.distance : sequence < other.sequence;
    }
};

class Physics2DWorld {
public:
    // Mapped in huge pages once long (a board's worth of shapes is tens of megabytes).
    std::vector<PlacedCollider, LargeBlocks::Allocator<PlacedCollider>> placed;
    // Shapes to place again before the next query; null where one was removed since.
    std::vector<Collider2D*> changed;
    std::size_t changedHoles = 0;
    // The shapes by the grid cells their boxes overlap (cells that hold none are not kept), and
    // the shapes too large for cells. Adding, moving and removing a shape touch only its own
    // cells; queries order their hits themselves, so nothing depends on the order of the lists.
    std::unordered_map<std::uint64_t, std::vector<CellEntry>> cells;
    std::vector<CellEntry> large;
    std::uint64_t queries = 0;
    // The hits of the query running now (kept, so that queries do not allocate once it has grown).
    std::vector<Hit> hits;
    std::uint64_t placements = 0;
    bool autoSync = false;
    // Which stretch of time the colliders were last placed in (see SyncKey).
    std::int64_t syncedKey = -1;

    // Frames and the stretches between them each have a key of their own; without a frame
    // driver every query places the colliders.
    static std::int64_t SyncKey() {
        const FrameDriver* driver = FrameDriver::Current();
        if (driver == nullptr) {
            return -1;
        }
        return driver->GetClock().FrameCount() * 2 + (driver->InFrame() ? 0 : 1);
    }

    static std::int32_t CellOf(float v) {
        return static_cast<std::int32_t>(
            std::clamp(std::floor(static_cast<double>(v) / CELL), -MOST_CELL, MOST_CELL));
    }
    static std::uint64_t Key(std::int32_t x, std::int32_t y) {
        return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(x)) << 32) |
               static_cast<std::uint32_t>(y);
    }

    // Lists the shape at `slot` under the cells of its box.
    void List(std::uint32_t slot) {
        PlacedCollider& p = placed[slot];
        p.x0 = CellOf(p.bounds.lowerBound.x);
        p.y0 = CellOf(p.bounds.lowerBound.y);
        p.x1 = CellOf(p.bounds.upperBound.x);
        p.y1 = CellOf(p.bounds.upperBound.y);
        const std::int64_t count = (static_cast<std::int64_t>(p.x1) - p.x0 + 1) *
                                   (static_cast<std::int64_t>(p.y1) - p.y0 + 1);
        p.inGrid = true;
        p.large = count > MOST_CELLS;
        if (p.large) {
            p.entryAt[0] = static_cast<std::uint32_t>(large.size());
            large.push_back(CellEntry{slot, 0});
            return;
        }
        std::uint32_t which = 0;
        for (std::int32_t y = p.y0; y <= p.y1; ++y) {
            for (std::int32_t x = p.x0; x <= p.x1; ++x) {
                std::vector<CellEntry>& list = cells[Key(x, y)];
                p.entryAt[which] = static_cast<std::uint32_t>(list.size());
                list.push_back(CellEntry{slot, which});
                ++which;
            }
        }
    }

    // Takes the shape at `slot` out of its cells.
    void Unlist(std::uint32_t slot) {
        PlacedCollider& p = placed[slot];
        if (!p.inGrid) {
            return;
        }
        p.inGrid = false;
        if (p.large) {
            TakeOut(large, p.entryAt[0]);
            return;
        }
        std::uint32_t which = 0;
        for (std::int32_t y = p.y0; y <= p.y1; ++y) {
            for (std::int32_t x = p.x0; x <= p.x1; ++x) {
                auto it = cells.find(Key(x, y));
                TakeOut(it->second, p.entryAt[which]);
                if (it->second.empty()) {
                    cells.erase(it);
                }
                ++which;
            }
        }
    }

    // Removes list[at], moving the last entry into its place.
    void TakeOut(std::vector<CellEntry>& list, std::uint32_t at) {
        if (at + 1 != list.size()) {
            list[at] = list.back();
            placed[list[at].slot].entryAt[list[at].which] = at;
        }
        list.pop_back();
    }

    // The shape listed at `from` now sits at slot `to`.
    void Moved(std::uint32_t to) {
        PlacedCollider& p = placed[to];
        if (!p.inGrid) {
            return;
        }
        if (p.large) {
            large[p.entryAt[0]].slot = to;
            return;
        }
        std::uint32_t which = 0;
        for (std::int32_t y = p.y0; y <= p.y1; ++y) {
            for (std::int32_t x = p.x0; x <= p.x1; ++x) {
                cells.find(Key(x, y))->second[p.entryAt[which]].slot = to;
                ++which;
            }
        }
    }

    void Prepare() {
        const std::int64_t key = SyncKey();
        if (autoSync || key < 0 || key != syncedKey) {
            SyncAll();
            syncedKey = key;
            return;
        }
        if (!changed.empty()) {
            for (Collider2D* c : changed) {
                if (c != nullptr) {
                    Sync(placed[SlotOf(*c)]);
                }
            }
            changed.clear();
            changedHoles = 0;
        }
    }

    void SyncAll() {
        for (PlacedCollider& p : placed) {
            Sync(p);
        }
        changed.clear();
        changedHoles = 0;
    }

    // Drops the holes removed shapes left once they outnumber the shapes still waiting, so the
    // list stays within twice the changed shapes however many come and go between queries.
    void CompactChanged() {
        if (changedHoles < 64 || changedHoles * 2 < changed.size()) {
            return;
        }
        std::erase(changed, nullptr);
        for (std::size_t i = 0; i < changed.size(); ++i) {
            changed[i]->changedAt = i;
        }
        changedHoles = 0;
    }

    static void Sync(PlacedCollider& p);
    static std::size_t SlotOf(const Collider2D& c) { return c.slot; }
    static void Place(Collider2D& collider);
    static void Remove(Collider2D& collider);
    static void Changed(Collider2D& collider);
};

namespace {

using World = Physics2DWorld;

World& TheWorld() {
    // Never destroyed: colliders may leave it during static teardown.
    static World* world = new World();
    return *world;
}

b2Vec2 ToB2(Vector2 v) {
    return {v.x, v.y};
}

void Refit(World& world, PlacedCollider& p, const b2AABB& bounds) {
    const auto slot = static_cast<std::uint32_t>(World::SlotOf(*p.collider));
    // A shape placed at a point that is not finite (a broken position or scale) stays out of the
    // grid, and out of every query, until it is finite again.
    if (!bounds.IsValid()) {
        world.Unlist(slot);
        return;
    }
    const bool sameCells = p.inGrid && !p.large && World::CellOf(bounds.lowerBound.x) == p.x0 &&
                           World::CellOf(bounds.lowerBound.y) == p.y0 &&
                           World::CellOf(bounds.upperBound.x) == p.x1 &&
                           World::CellOf(bounds.upperBound.y) == p.y1;
    if (sameCells) {
        p.bounds = bounds;
        return;
    }
    world.Unlist(slot);
    p.bounds = bounds;
    world.List(slot);
}

// Runs `visit(placed)` once for each collider whose box overlaps `box` (in no particular order).
template <class F>
void VisitCandidates(World& world, const b2AABB& box, F&& visit) {
    const std::uint64_t query = ++world.queries;
    auto meet = [&](const CellEntry& entry) {
        PlacedCollider& p = world.placed[entry.slot];
        if (p.seen != query) {
            p.seen = query;
            if (b2TestOverlap(p.bounds, box)) {
                visit(p);
            }
        }
    };
    for (const CellEntry& entry : world.large) {
        meet(entry);
    }
    const std::int32_t x0 = World::CellOf(box.lowerBound.x);
    const std::int32_t y0 = World::CellOf(box.lowerBound.y);
    const std::int32_t x1 = World::CellOf(box.upperBound.x);
    const std::int32_t y1 = World::CellOf(box.upperBound.y);
    const std::int64_t count =
        (static_cast<std::int64_t>(x1) - x0 + 1) * (static_cast<std::int64_t>(y1) - y0 + 1);
    if (count > static_cast<std::int64_t>(world.cells.size())) {
        for (const auto& [key, list] : world.cells) {
            for (const CellEntry& entry : list) {
                meet(entry);
            }
        }
        return;
    }
    for (std::int32_t y = y0; y <= y1; ++y) {
        for (std::int32_t x = x0; x <= x1; ++x) {
            auto it = world.cells.find(World::Key(x, y));
            if (it != world.cells.end()) {
                for (const CellEntry& entry : it->second) {
                    meet(entry);
                }
            }
        }
    }
}

// Every placed shape that `test` accepts among those whose box overlaps `box`, nearest
// centre to `point` first (ties: placed first), into `results` (as many as fit); returns how many
// were written. The order is the shapes' own, whatever the order of the grid's lists.
template <class F>
int OrderedQuery(World& world, Vector2 point, const b2AABB& box, F&& test,
                 std::span<Collider2D*> results) {
    world.Prepare();
    world.hits.clear();
    const b2Vec2 from = ToB2(point);
    VisitCandidates(world, box, [&](const PlacedCollider& placed) {
        if (test(placed)) {
            world.hits.push_back(
                Hit{b2DistanceSquared(placed.Centre(), from), placed.sequence, placed.collider});
        }
    });
    const std::size_t count = std::min(world.hits.size(), results.size());
    std::partial_sort(world.hits.begin(), world.hits.begin() + static_cast<std::ptrdiff_t>(count),
                      world.hits.end());
    for (std::size_t i = 0; i < count; ++i) {
        results[i] = world.hits[i].collider;
    }
    return static_cast<int>(count);
}

int PointQuery(Vector2 point, std::span<Collider2D*> results) {
    World& world = TheWorld();
    if (results.empty()) {
        return 0;
    }
    const b2Vec2 p = ToB2(point);
    return OrderedQuery(
        world, point, b2AABB{p, p},
        [&](const PlacedCollider& placed) { return placed.Shape().TestPoint(placed.transform, p); },
        results);
}

} // namespace

void World::Sync(PlacedCollider& p) {
    Collider2D& c = *p.collider;
    const Transform& t = c.GetTransform();
    const Vector3 centre = t.TransformPoint(Vector3(c.Offset()));
    const Vector3 scale = t.LossyScale();
    World& world = TheWorld();
    b2AABB bounds;
    if (p.isBox) {
        const Vector2 size = static_cast<const BoxCollider2D&>(c).Size();
        const float hx = std::max(std::abs(size.x * scale.x) * 0.5f, MIN_HALF_EXTENT);
        const float hy = std::max(std::abs(size.y * scale.y) * 0.5f, MIN_HALF_EXTENT);
        p.box->SetAsBox(hx, hy);
        p.box->m_radius = 0; // no rounded skin: the box is exactly its size
        const float degrees = t.Rotation().EulerAngles().z;
        p.transform.Set({centre.x, centre.y}, degrees * std::numbers::pi_v<float> / 180.0f);
        p.box->ComputeAABB(&bounds, p.transform, 0);
    } else {
        const float radius = static_cast<const CircleCollider2D&>(c).Radius() *
                             std::max(std::abs(scale.x), std::abs(scale.y));
        p.circle.m_p.Set(centre.x, centre.y);
        p.circle.m_radius = radius;
        p.transform.SetIdentity();
        p.circle.ComputeAABB(&bounds, p.transform, 0);
    }
    c.changed = false;
    Refit(world, p, bounds);
}

int Physics2D::OverlapCircle(Vector2 point, float radius, std::span<Collider2D*> results) {
    World& world = TheWorld();
    if (results.empty()) {
        return 0;
    }
    b2CircleShape probe;
    probe.m_p = ToB2(point);
    probe.m_radius = std::isfinite(radius) ? std::max(radius, 0.0f) : 0.0f;
    const b2Vec2 reach(probe.m_radius, probe.m_radius);
    b2Transform identity;
    identity.SetIdentity();
    return OrderedQuery(
        world, point, b2AABB{probe.m_p - reach, probe.m_p + reach},
        [&](const PlacedCollider& p) {
            return b2TestOverlap(&probe, 0, &p.Shape(), 0, identity, p.transform);
        },
        results);
}

int Physics2D::OverlapPoint(Vector2 point, std::span<Collider2D*> results) {
    return PointQuery(point, results);
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vector2 point) {
    World& world = TheWorld();
    world.Prepare();
    std::size_t found = 0;
    const b2Vec2 p = ToB2(point);
    VisitCandidates(world, b2AABB{p, p}, [&](const PlacedCollider& placed) {
        found += placed.Shape().TestPoint(placed.transform, p) ? 1 : 0;
    });
    std::vector<Collider2D*> all(found);
    PointQuery(point, all);
    return all;
}

Collider2D* Physics2D::OverlapPoint(Vector2 point) {
    Collider2D* first = nullptr;
    PointQuery(point, std::span<Collider2D*>(&first, 1));
    return first;
}

void Physics2D::SyncTransforms() {
    TheWorld().SyncAll();
}

bool Physics2D::AutoSyncTransforms() {
    return TheWorld().autoSync;
}

void Physics2D::SetAutoSyncTransforms(bool everyQuery) {
    TheWorld().autoSync = everyQuery;
}

bool Physics2D::HasShape(const SceneObject& object) {
    return object.GetComponent<Collider2D>() != nullptr;
}

std::size_t Physics2D::ColliderCount() {
    return TheWorld().placed.size();
}

void Physics2D::Place(Collider2D& collider) {
    World::Place(collider);
}

void Physics2D::Remove(Collider2D& collider) {
    World::Remove(collider);
}

void Physics2D::Changed(Collider2D& collider) {
    World::Changed(collider);
}

void World::Place(Collider2D& collider) {
    World& world = TheWorld();
    if (collider.slot != Collider2D::NOT_PLACED) {
        return;
    }
    collider.slot = world.placed.size();
    PlacedCollider& p = world.placed.emplace_back();
    p.collider = &collider;
    p.sequence = world.placements++;
    p.isBox = collider.Kind() == Collider2D::ShapeKind::Box;
    if (p.isBox) {
        p.box = std::make_unique<b2PolygonShape>();
    }
    World::Sync(p);
}

void World::Remove(Collider2D& collider) {
    World& world = TheWorld();
    const std::size_t slot = collider.slot;
    if (slot == Collider2D::NOT_PLACED) {
        return;
    }
    // Removing a changed shape costs the same whatever the number of changed ones.
    if (collider.changed) {
        world.changed[collider.changedAt] = nullptr;
        collider.changed = false;
        ++world.changedHoles;
        world.CompactChanged();
    }
    world.Unlist(static_cast<std::uint32_t>(slot));
    if (slot + 1 != world.placed.size()) {
        world.placed[slot] = std::move(world.placed.back());
        world.placed[slot].collider->slot = slot;
        world.Moved(static_cast<std::uint32_t>(slot));
    }
    world.placed.pop_back();
    collider.slot = Collider2D::NOT_PLACED;
}

void World::Changed(Collider2D& collider) {
    if (!collider.changed) {
        collider.changed = true;
        collider.changedAt = TheWorld().changed.size();
        TheWorld().changed.push_back(&collider);
    }
}

bool Physics2D::Contains(const Collider2D& collider, Vector2 point) {
    const PlacedCollider& p = TheWorld().placed[World::SlotOf(collider)];
    return p.inGrid && p.Shape().TestPoint(p.transform, ToB2(point));
}

} // namespace Engine
