/*
 * Cleans and stores a box's size, and registers the component so that object trees set it through
 * the same path as code.
 */
#include "engine/physics2d/BoxCollider2D.h"

#include <algorithm>
#include <cmath>

#include "engine/records/Json.h"
#include "engine/scene/ComponentRegistry.h"

namespace Engine {

void BoxCollider2D::SetSize(Vector2 value) {
    // The finite test comes first because std::max(NaN, 0) would return NaN; (-2, 3) is stored as
    // (0, 3).
    auto side = [](float v) { return std::isfinite(v) ? std::max(v, 0.0f) : 0.0f; };
    size = {side(value.x), side(value.y)};
    MarkChanged();
}

void BoxCollider2D::RegisterType() {
    ComponentRegistry::Instance()
        .Register<BoxCollider2D>("BoxCollider2D")
        .Field("size", std::function<void(BoxCollider2D&, const Json&)>(
                           [](BoxCollider2D& c, const Json& v) {
                               Vector2 s = c.Size();
                               FromJson(v, s);
                               c.SetSize(s);
                           }))
        .Field("offset", std::function<void(BoxCollider2D&, const Json&)>(&Collider2D::ReadOffset));
}

namespace {
// The comma runs the registration during static initialisation, then yields true.
const bool registered = (BoxCollider2D::RegisterType(), true);
} // namespace

} // namespace Engine
