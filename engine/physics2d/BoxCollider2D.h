#pragma once
// A box hit-test shape ("BoxCollider2D" in object trees: "size", "offset"), turned with its
// object's rotation about z and sized by its world x and y scales. Code adds one at run time
// with AddComponent<BoxCollider2D>() and may size it at once; it is found from the next query on.

#include "engine/physics2d/Collider2D.h"

namespace Engine {

class BoxCollider2D : public Collider2D {
public:
    ShapeKind Kind() const override { return ShapeKind::Box; }

    Vector2 Size() const { return size; }
    /// Negative or non-finite sides are taken as 0.
    void SetSize(Vector2 value);

    /// Registers the component type for object trees; also done when this file is linked.
    static void RegisterType();

private:
    Vector2 size = Vector2::One();
};

} // namespace Engine
