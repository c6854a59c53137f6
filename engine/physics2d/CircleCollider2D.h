#pragma once
// A circle hit-test shape ("CircleCollider2D" in object trees: "radius", "offset"). Its world
// radius is the radius times the larger of the object's world x and y scales.

#include "engine/physics2d/Collider2D.h"

namespace Engine {

class CircleCollider2D : public Collider2D {
public:
    class Constants {
    public:
        static constexpr float DEFAULT_RADIUS = 0.5f;
    };

    ShapeKind Kind() const override { return ShapeKind::Circle; }

    float Radius() const { return radius; }
    /// Negative or non-finite radii are taken as 0.
    void SetRadius(float value);

    /// Registers the component type for object trees; also done when this file is linked.
    static void RegisterType();

private:
    float radius = Constants::DEFAULT_RADIUS;
};

} // namespace Engine
