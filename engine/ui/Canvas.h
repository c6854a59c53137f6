#pragma once
// The root of a UI tree and what draws it. A root canvas is sized to the screen: with "scale with
// screen size" its units are those of a 1080 x 1920 reference screen, scaled to the real one by
// matching its width (0), its height (1) or a blend of the two. As an overlay its world units are
// screen pixels; with a camera it stands `planeDistance` in front of that camera and is drawn
// only by it.
//
// A nested canvas is drawn with its parent's canvas unless it overrides sorting: then it is an
// item of its own at its own sorting layer and order.
//
// Particle systems and trails under a canvas are drawn by it like UI elements (after the graphics
// of their object, before its children, faded by canvas groups, inside masks), in the units of
// the nearest canvas above them; cameras leave them to the canvas.

#include <cstdint>

#include "engine/math/Vector2.h"
#include "engine/render/Drawable.h"
#include "engine/render/EffectSpace.h"
#include "engine/scene/Handle.h"

namespace Engine {
class Camera;
class SceneObject;
} // namespace Engine

namespace Engine::Ui {

class Canvas : public Drawable, public IEffectHost {
public:
    enum class RenderMode {
        ScreenSpaceOverlay,
        ScreenSpaceCamera,
    };
    enum class ScaleMode {
        ConstantPixelSize,
        ScaleWithScreenSize,
    };

    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    /// The camera of ScreenSpaceCamera (an overlay when none is set).
    Handle<Camera> worldCamera;
    float planeDistance = 100.0f;
    ScaleMode scaleMode = ScaleMode::ScaleWithScreenSize;
    Vector2 referenceResolution{1080.0f, 1920.0f};
    /// 0 matches the reference width, 1 its height.
    float matchWidthOrHeight = 0.0f;
    /// Units per pixel for ConstantPixelSize.
    float constantScaleFactor = 1.0f;
    /// Nested canvases only: drawn on their own at their own sorting layer and order.
    bool overrideSorting = false;
    /// Kept for data that sets it; drawing is the same either way.
    std::uint32_t additionalShaderChannels = 0;

    bool IsRootCanvas() const;
    Canvas& RootCanvas();
    /// Drawn as an item of its own (a root, or a nested canvas that overrides sorting).
    bool IsDrawnOnItsOwn() const { return IsRootCanvas() || overrideSorting; }
    /// Screen pixels per canvas unit for the given screen size.
    float ScaleFactorFor(Vector2 screenSize) const;
    float ScaleFactor() const;
    /// The camera that sees the canvas (null for an overlay).
    const Camera* EventCamera() const;
    /// Sizes and places the root canvas for the current screen (nothing for nested ones).
    void UpdatePlacement();

    void Draw(RenderContext& context) override;
    Bounds GetBounds() const override;
    bool CullByBounds() const override { return false; }

    static void RegisterType();

protected:
    void OnEnabled() override;

private:
    void DrawTree(RenderContext& context, SceneObject& object, float alpha, bool top);
    // The particle systems and trails on `object`, in the units of the canvas object above them.
    void DrawEffects(RenderContext& context, SceneObject& object, float alpha);
    static Vector2 ScreenSize();
};

} // namespace Engine::Ui
