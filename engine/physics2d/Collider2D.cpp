/*
 * Links a collider's life and edits to the physics world: enabling places it, disabling removes
 * it.
 */
#include "engine/physics2d/Collider2D.h"

#include "engine/physics2d/Physics2D.h"

namespace Engine {

void Collider2D::SetOffset(Vector2 value) {
    offset = value;
    MarkChanged();
}

void Collider2D::ReadOffset(Collider2D& collider, const Json& value) {
    Vector2 read = collider.Offset();
    FromJson(value, read);
    collider.SetOffset(read);
}

bool Collider2D::ContainsPoint(Vector2 worldPoint) const {
    // The slot indexes the world's array, so it must be tested first.
    return slot != NOT_PLACED && Physics2D::Contains(*this, worldPoint);
}

void Collider2D::OnEnabled() {
    Physics2D::Place(*this);
}

void Collider2D::OnDisabled() {
    Physics2D::Remove(*this);
}

void Collider2D::MarkChanged() {
    // An unplaced collider needs no mark, since placing it reads its current values.
    if (slot != NOT_PLACED) {
        Physics2D::Changed(*this);
    }
}

} // namespace Engine
