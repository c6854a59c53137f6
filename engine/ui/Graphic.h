#pragma once
// Base of what a canvas draws: a colour, whether pointer rays may hit it, and the drawing over its
// rect transform's screen rectangle. The canvas passes the tint with the alpha of the canvas
// groups above already multiplied in.

#include "engine/display/IColoredGraphic.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"

namespace Engine {
class Camera;
class RenderContext;
} // namespace Engine

namespace Engine::Ui {

class Canvas;

class Graphic : public Component, public IColoredGraphic {
public:
    Color color = Color::White();
    /// Multiplied with the colour when drawn; controls tint their graphics through it, so the
    /// colour set in data stays as it is.
    Color stateTint = Color::White();
    /// Pointer rays stop at it (and its handlers receive them).
    bool raycastTarget = true;

    Color GetColor() const override { return color; }
    void SetColor(Color value) override { color = value; }
    void ClearMaterial() override {}

    /// The nearest canvas above (its own object's included), or null.
    Canvas* GetCanvas() const;
    /// Where the graphic lies on the screen, through its canvas's camera.
    Rect ScreenRect() const;
    /// Draws into `screenRect` with `tint` (colour times the canvas groups' alpha).
    virtual void DrawGraphic(RenderContext& context, const Rect& screenRect, Color tint) = 0;
    /// Whether a ray at the screen point hits it: inside its rectangle, and accepted by every
    /// raycast filter on its object.
    virtual bool IsHitBy(Vector2 screenPoint, const Camera* eventCamera) const;

    /// Reads "color" ({"r","g","b","a"}) and "raycastTarget" of a registered graphic type.
    template <class T>
    static void RegisterGraphicFields(ComponentRegistry::Builder<T>& builder) {
        builder
            .Field("color", std::function<void(T&, const Json&)>(
                                [](T& g, const Json& v) { g.color = ReadColor(v); }))
            .Field("raycastTarget", std::function<void(T&, const Json&)>(
                                        [](T& g, const Json& v) { FromJson(v, g.raycastTarget); }));
    }
    /// A colour from {"r","g","b","a"}, each 1 when left out.
    static Color ReadColor(const Json& json);
};

} // namespace Engine::Ui
