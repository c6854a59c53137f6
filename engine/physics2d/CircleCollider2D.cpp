/*
 * Keeps a circle's radius finite and non-negative, and ties the object tree fields to the setters
 * that also mark the shape changed.
 */
#include "engine/physics2d/CircleCollider2D.h"

#include <algorithm>
#include <cmath>

#include "engine/records/Json.h"
#include "engine/scene/ComponentRegistry.h"

namespace Engine {

void CircleCollider2D::SetRadius(float value) {
    // Both -1 and infinity end as 0, which leaves a circle that is only its centre point.
    radius = std::isfinite(value) ? std::max(value, 0.0f) : 0.0f;
    MarkChanged();
}

void CircleCollider2D::RegisterType() {
    ComponentRegistry::Instance()
        .Register<CircleCollider2D>("CircleCollider2D")
        .Field("radius", std::function<void(CircleCollider2D&, const Json&)>(
                             [](CircleCollider2D& c, const Json& v) {
                                 // Read into a local, so the stored radius changes only through
                                 // SetRadius.
                                 float r = c.Radius();
                                 FromJson(v, r);
                                 c.SetRadius(r);
                             }))
        .Field("offset",
               std::function<void(CircleCollider2D&, const Json&)>(&Collider2D::ReadOffset));
}

namespace {
const bool registered = (CircleCollider2D::RegisterType(), true);
} // namespace

} // namespace Engine
