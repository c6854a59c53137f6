#pragma once
// What colour tools need of something drawn with a tint (a UI image, a sprite renderer): its
// colour, and a way back to the default material.

#include "engine/math/Color.h"

namespace Engine {

class IColoredGraphic {
public:
    virtual ~IColoredGraphic() = default;
    virtual Color GetColor() const = 0;
    virtual void SetColor(Color color) = 0;
    /// Draws with the default material from now on.
    virtual void ClearMaterial() = 0;
};

} // namespace Engine
