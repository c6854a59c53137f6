/*
 * Draws unless culling applies and the context cannot see the bounds, reporting which happened.
 */
#include "engine/render/Drawable.h"

#include "engine/render/RenderContext.h"

namespace Engine {

bool Drawable::DrawIfSeen(RenderContext& context) {
    if (CullByBounds() && !context.MaySee(GetBounds())) {
        return false;
    }
    Draw(context);
    return true;
}

} // namespace Engine
