#pragma once
// Queries over the live 2D colliders of every loaded scene: a circle overlap into a caller's
// buffer (the game's pick uses a buffer of 100), and point queries returning every shape at a
// world point. Results come nearest first: by the distance from the query's point to the shape's
// centre, and among shapes at one distance the one placed first (made live earlier) first; a
// buffer too small for every hit gets the nearest ones. The order never depends on how the
// shapes are arranged inside the world.
//
// Colliders follow their objects: before the first query of each frame (and of each stretch
// between frames) every collider is placed at its object's current world placement; colliders
// added, enabled or resized since are placed before the next query. An object moved after the
// frame's first query is seen at its new place by later queries of that frame only after
// SyncTransforms() (or with SetAutoSyncTransforms(true), which places every collider before
// every query).

#include <cstddef>
#include <span>
#include <vector>

#include "engine/math/Vector2.h"

namespace Engine {

class Collider2D;
class SceneObject;

class Physics2D {
public:
    /// Colliders overlapping the circle, the nearest results.size() of them (the others are not
    /// seen); returns how many were written. A negative radius counts as 0.
    static int OverlapCircle(Vector2 point, float radius, std::span<Collider2D*> results);
    /// Colliders whose shape holds the point (edges included), at most results.size().
    static int OverlapPoint(Vector2 point, std::span<Collider2D*> results);
    /// Every collider whose shape holds the point.
    static std::vector<Collider2D*> OverlapPointAll(Vector2 point);
    /// The first collider holding the point, or null.
    static Collider2D* OverlapPoint(Vector2 point);

    /// Places every collider at its object's current world placement now.
    static void SyncTransforms();
    static bool AutoSyncTransforms();
    static void SetAutoSyncTransforms(bool everyQuery);

    /// The object carries a 2D hit-test shape (a collider component, enabled or not).
    static bool HasShape(const SceneObject& object);
    /// Live colliders.
    static std::size_t ColliderCount();

private:
    friend class Collider2D;
    static void Place(Collider2D& collider);
    static void Remove(Collider2D& collider);
    static void Changed(Collider2D& collider);
    static bool Contains(const Collider2D& collider, Vector2 point);
};

} // namespace Engine
