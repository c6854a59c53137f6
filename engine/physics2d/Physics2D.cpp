#include "engine/physics2d/Physics2D.h"

#include <box2d/b2_circle_shape.h>
#include <box2d/b2_collision.h>
#include <box2d/b2_dynamic_tree.h>
#include <box2d/b2_polygon_shape.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <optional>

#include "engine/core/FrameDriver.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace Engine {

namespace {

// A box thinner than this is kept this thin, so its shape stays a valid polygon.
constexpr float MIN_HALF_EXTENT = 1e-6f;

} // namespace

// One live collider as Box2D sees it: its shape in world space and its leaf in the shape tree.
struct PlacedCollider {
    Collider2D* collider = nullptr;
    bool isBox = false;
    b2CircleShape circle;
    b2PolygonShape box;
    b2Transform transform;
    b2AABB bounds{};
    std::int32_t proxy = b2_nullNode;
    // When it was placed, counted over the run: among hits at one distance the earlier first.
    std::uint64_t sequence = 0;

    const b2Shape& Shape() const {
        return isBox ? static_cast<const b2Shape&>(box) : static_cast<const b2Shape&>(circle);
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
    std::vector<PlacedCollider> placed;
    // Shapes to place again before the next query; null where one was removed since.
    std::vector<Collider2D*> changed;
    std::size_t changedHoles = 0;
    std::optional<b2DynamicTree> tree{std::in_place};
    // Leaves of removed shapes still in the tree, in the order they were removed. They leave it,
    // in that order, before the tree is next queried or changed, which gives the very tree that
    // taking each out at once would have: but when the last shape goes before that, the whole
    // tree is dropped at once instead of leaf by leaf (a board torn down).
    std::vector<std::int32_t> dropped;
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

    void DropRemoved() {
        for (const std::int32_t proxy : dropped) {
            tree->DestroyProxy(proxy);
        }
        dropped.clear();
    }

    void Prepare() {
        DropRemoved();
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
        DropRemoved();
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
    // A shape placed at a point that is not finite (a broken position or scale) would corrupt
    // the tree: it stays out of it, and out of every query, until it is finite again.
    if (!bounds.IsValid()) {
        if (p.proxy != b2_nullNode) {
            world.tree->DestroyProxy(p.proxy);
            p.proxy = b2_nullNode;
        }
        return;
    }
    if (p.proxy == b2_nullNode) {
        p.proxy = world.tree->CreateProxy(bounds, p.collider);
    } else if (bounds.lowerBound != p.bounds.lowerBound ||
               bounds.upperBound != p.bounds.upperBound) {
        world.tree->MoveProxy(p.proxy, bounds, bounds.GetCenter() - p.bounds.GetCenter());
    }
    p.bounds = bounds;
}

// Runs `visit(placed)` for each collider whose tree box overlaps `box`, in tree order, while it
// returns true.
template <class F>
void VisitCandidates(World& world, const b2AABB& box, F&& visit) {
    struct Callback {
        World* world;
        F* visit;
        bool QueryCallback(std::int32_t proxy) {
            auto* c = static_cast<Collider2D*>(world->tree->GetUserData(proxy));
            return (*visit)(world->placed[World::SlotOf(*c)]);
        }
    } callback{&world, &visit};
    world.tree->Query(&callback, box);
}

// Every placed shape that `test` accepts among those whose tree box overlaps `box`, nearest
// centre to `point` first (ties: placed first), into `results` (as many as fit); returns how many
// were written. The order is the shapes' own, whatever the shape tree's layout.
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
        return true;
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
        p.box.SetAsBox(hx, hy);
        p.box.m_radius = 0; // no rounded skin: the box is exactly its size
        const float degrees = t.Rotation().EulerAngles().z;
        p.transform.Set({centre.x, centre.y}, degrees * std::numbers::pi_v<float> / 180.0f);
        p.box.ComputeAABB(&bounds, p.transform, 0);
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
        return true;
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
    world.DropRemoved();
    collider.slot = world.placed.size();
    PlacedCollider& p = world.placed.emplace_back();
    p.collider = &collider;
    p.sequence = world.placements++;
    p.isBox = collider.Kind() == Collider2D::ShapeKind::Box;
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
    if (world.placed[slot].proxy != b2_nullNode) {
        world.dropped.push_back(world.placed[slot].proxy);
    }
    if (slot + 1 != world.placed.size()) {
        world.placed[slot] = world.placed.back();
        world.placed[slot].collider->slot = slot;
    }
    world.placed.pop_back();
    collider.slot = Collider2D::NOT_PLACED;
    if (world.placed.empty() && !world.dropped.empty()) {
        world.dropped.clear();
        world.tree.emplace();
    }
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
    return p.proxy != b2_nullNode && p.Shape().TestPoint(p.transform, ToB2(point));
}

} // namespace Engine
