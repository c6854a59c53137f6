#pragma once
// Base of the 2D hit-test shapes on scene objects. A collider counts while it is live (enabled
// on an object active in a loaded scene); it follows its object's world position, rotation and
// scale, read before the first query of each frame (see Physics2D). The shapes serve queries
// only: nothing is simulated and nothing moves by physics.

#include <cstddef>

#include "engine/math/Vector2.h"
#include "engine/records/Json.h"
#include "engine/scene/Component.h"

namespace Engine {

class Collider2D : public Component {
public:
    enum class ShapeKind { Circle, Box };

    ~Collider2D() override = default;

    virtual ShapeKind Kind() const = 0;

    /// Centre of the shape in the object's local space.
    Vector2 Offset() const { return offset; }
    void SetOffset(Vector2 value);

    /// Reads the "offset" field of an object tree's collider.
    static void ReadOffset(Collider2D& collider, const Json& value);

    /// Whether a world point lies on the shape (its edge included), as last placed.
    bool ContainsPoint(Vector2 worldPoint) const;

protected:
    Collider2D() = default;
    // A copy is placed anew when its object goes live.
    Collider2D(const Collider2D& other) : Component(other), offset(other.offset) {}

    void OnEnabled() override;
    void OnDisabled() override;
    /// The shape's size or offset changed: placed again before the next query.
    void MarkChanged();

private:
    friend class Physics2D;
    friend class Physics2DWorld;

    Vector2 offset;
    // Place in the physics world while live, else NOT_PLACED.
    static constexpr std::size_t NOT_PLACED = static_cast<std::size_t>(-1);
    std::size_t slot = NOT_PLACED;
    // Waiting in the world's list of shapes to place again before the next query, at this index.
    bool changed = false;
    std::size_t changedAt = 0;
};

} // namespace Engine
