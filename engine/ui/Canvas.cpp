/*
 * Places a root canvas for the current screen or camera and draws its object tree depth first.
 * Each draw first decides whether this canvas and this camera belong together, then refreshes the
 * root's placement and the dirty layouts, and only then walks the objects. The walk passes the
 * group alpha down as an argument and narrows the context's clip at masks, restoring it on the way
 * out. Camera and scale are taken from the root, so nested canvases share its mapping from units
 * to pixels.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/core/EngineLog.h"
#include "engine/display/Display.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderContext.h"
#include "engine/render/RenderLayers.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/RectMask2D.h"

namespace Engine::Ui {

bool Canvas::IsRootCanvas() const {
    const SceneObject* parent = GetSceneObject().Parent();
    return parent == nullptr || parent->GetComponentAbove<Canvas>() == nullptr;
}

Canvas& Canvas::RootCanvas() {
    Canvas* root = this;
    // The walk goes on past the first canvas it meets, so the topmost one wins.
    for (SceneObject* o = GetSceneObject().Parent(); o != nullptr; o = o->Parent()) {
        if (Canvas* c = o->GetComponent<Canvas>()) {
            root = c;
        }
    }
    return *root;
}

Vector2 Canvas::ScreenSize() {
    return {static_cast<float>(Display::ScreenWidth()),
            static_cast<float>(Display::ScreenHeight())};
}

float Canvas::ScaleFactorFor(Vector2 screen) const {
    // A zero or negative size would break the logarithms below, so such input takes the constant
    // factor, or 1 when that is not positive either.
    if (scaleMode == ScaleMode::ConstantPixelSize || referenceResolution.x <= 0 ||
        referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0) {
        return constantScaleFactor > 0 ? constantScaleFactor : 1.0f;
    }
    // Blending in log space keeps a half-way match symmetric between growing and shrinking.
    const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    const float byWidth = std::log2(screen.x / referenceResolution.x);
    const float byHeight = std::log2(screen.y / referenceResolution.y);
    // With a 1080 x 1920 reference, a 2160 x 1920 screen and a match of 0.5, the logs are 1 and 0,
    // so the scale is 2^0.5, about 1.41. A match of 0 would give 2, and a match of 1 would give 1.
    return std::exp2(byWidth + (byHeight - byWidth) * match);
}

float Canvas::ScaleFactor() const {
    const Canvas& root = const_cast<Canvas*>(this)->RootCanvas();
    const Camera* camera = root.EventCamera();
    return root.ScaleFactorFor(camera != nullptr
                                   ? Vector2{static_cast<float>(camera->PixelWidth()),
                                             static_cast<float>(camera->PixelHeight())}
                                   : ScreenSize());
}

const Camera* Canvas::EventCamera() const {
    // A nested canvas's own render mode and camera are not consulted.
    const Canvas& root = const_cast<Canvas*>(this)->RootCanvas();
    if (root.renderMode == RenderMode::ScreenSpaceCamera) {
        // May be null when no camera is set, and callers then treat the canvas as an overlay.
        return root.worldCamera.Get();
    }
    return nullptr;
}

void Canvas::UpdatePlacement() {
    if (!IsRootCanvas()) {
        return;
    }
    SceneObject& object = GetSceneObject();
    RectTransform& rect = object.GetRectTransform() != nullptr ? *object.GetRectTransform()
                                                               : object.AddRectTransform();
    const Camera* camera = EventCamera();
    const Vector2 screen = camera != nullptr ? Vector2{static_cast<float>(camera->PixelWidth()),
                                                       static_cast<float>(camera->PixelHeight())}
                                             : ScreenSize();
    const float scale = ScaleFactorFor(screen);
    // Anchors and pivot at the centre make the position set below the middle of the canvas.
    rect.lowerAnchor = rect.upperAnchor = rect.pivot = {0.5f, 0.5f};
    rect.anchoredPosition = {};
    // A 2160 x 3840 screen at scale 2 gives a canvas of 1080 x 1920 units, which the transform's
    // scale turns back into pixels.
    rect.size = screen / scale;
    Transform& transform = object.GetTransform();
    if (camera == nullptr) {
        // With its centre at half the screen size, the canvas has its lower left corner at the
        // world origin, so world positions read as pixels.
        transform.SetWorldPlacement({screen.x * 0.5f, screen.y * 0.5f, 0.0f},
                                    Quaternion::Identity(), {scale, scale, 1.0f});
        return;
    }
    const Transform& eye = camera->GetTransform();
    // The full height of the view at the plane distance, divided over its pixels: a half extent of
    // 50 on 1000 pixels gives 0.1 world units per pixel. At scale 2, one canvas unit is then 0.2
    // world units.
    const float unitsPerPixel =
        2.0f * camera->HalfExtentsAt(planeDistance).y / static_cast<float>(camera->PixelHeight());
    const float s = unitsPerPixel * scale;
    transform.SetWorldPlacement(eye.TransformPoint({0.0f, 0.0f, planeDistance}), eye.Rotation(),
                                {s, s, s});
}

void Canvas::OnEnabled() {
    UpdatePlacement();
}

Bounds Canvas::GetBounds() const {
    // A point without extent is enough here because CullByBounds is false, so the tree is not
    // culled by it.
    return Bounds::AtPoint(GetTransform().Position());
}

void Canvas::Draw(RenderContext& context) {
    if (!IsDrawnOnItsOwn()) {
        return; // drawn with its parent canvas
    }
    Canvas& root = RootCanvas();
    const Camera* wanted = root.EventCamera();
    const Camera* drawing = context.GetCamera();
    // An overlay drawn without any camera passes both branches and is drawn directly.
    if (wanted != nullptr) {
        if (drawing != wanted) {
            return;
        }
    } else if (drawing != nullptr) {
        // An overlay is drawn once, over the last camera that draws to the screen and sees the
        // canvas's layer (a camera that leaves the layer out never offers it to be drawn).
        const auto cameras = Camera::AllCameras();
        // Stays null when no camera qualifies, and the comparison below then rejects the camera
        // that is drawing.
        const Camera* last = nullptr;
        for (const Camera* c : cameras) {
            if (c->targetTexture == nullptr && c->IsLive() &&
                RenderLayers::InMask(c->cullingMask, GetSceneObject().Layer())) {
                last = c;
            }
        }
        if (drawing != last) {
            return;
        }
    }
    // The root is placed before the layouts are rebuilt, so that they work with the size for this
    // screen. A nested canvas that draws on its own needs this as well, as it may be drawn before
    // its root.
    root.UpdatePlacement();
    LayoutRebuilder::RebuildDirty();
    const SceneObject* parent = GetSceneObject().Parent();
    // Starts from the parent because DrawTree applies the groups on the canvas object itself;
    // starting here would count them twice.
    const float alpha = parent != nullptr ? CanvasGroup::AlphaAt(*parent) : 1.0f;
    DrawTree(context, GetSceneObject(), alpha, true);
}

void Canvas::DrawTree(RenderContext& context, SceneObject& object, float alpha, bool top) {
    if (!object.IsActiveInHierarchy()) {
        return;
    }
    if (!top) {
        // Skips the whole subtree, which would otherwise be drawn twice. The top object is exempt,
        // or a nested canvas drawing itself would stop here.
        if (const Canvas* nested = object.GetComponent<Canvas>();
            nested != nullptr && nested->IsEnabled() && nested->overrideSorting) {
            return; // an item of its own
        }
    }
    for (const CanvasGroup* group : object.GetComponents<CanvasGroup>()) {
        if (group->IsEnabled()) {
            // With 0.5 inherited and 0.8 on the group, the result is 0.4, or 0.8 when the group
            // ignores its parents.
            alpha = group->ignoreParentGroups ? group->alpha : alpha * group->alpha;
        }
    }
    const PixelRect outerClip = context.Clip();
    const RectMask2D* mask = object.GetComponent<RectMask2D>();
    const bool masked = mask != nullptr && mask->IsLive() && object.GetRectTransform() != nullptr;
    if (masked) {
        context.SetClip(RectLayout::ScreenRect(*object.GetRectTransform(), EventCamera()));
        // Intersecting with the outer clip means a nested mask can only narrow the visible area,
        // never reopen what an outer mask hides.
        context.SetClip(context.Clip().Intersect(outerClip));
    }
    for (Graphic* graphic : object.GetComponents<Graphic>()) {
        if (!graphic->IsLive() || object.GetRectTransform() == nullptr) {
            continue;
        }
        const Color base = graphic->color;
        const Color mul = graphic->stateTint;
        Color tint{base.r * mul.r, base.g * mul.g, base.b * mul.b, base.a * mul.a * alpha};
        // Only this graphic is skipped: children are still visited, since a group below that
        // ignores its parents can be visible again.
        if (tint.a <= 0.0f) {
            continue;
        }
        graphic->DrawGraphic(context, graphic->ScreenRect(), tint);
    }
    DrawEffects(context, object, alpha);
    for (SceneObject* child : object.Children()) {
        DrawTree(context, *child, alpha, false);
    }
    if (masked) {
        // Siblings drawn after this object must not inherit its mask.
        context.SetClip(outerClip);
    }
}

void Canvas::DrawEffects(RenderContext& context, SceneObject& object, float alpha) {
    if (alpha <= 0.0f) {
        return;
    }
    std::optional<RenderContext::HostPlacement> placement; // the same for every effect here
    for (Drawable* effect : object.GetComponents<Drawable>()) {
        if (!effect->IsLive() || !effect->DrawnByHost()) {
            continue;
        }
        // Computed at the first live effect only, so objects without effects skip the search for
        // their host and the projections.
        if (!placement) {
            // Canvas units map to the screen as rect transforms do: through the canvas's camera,
            // or as pixels for an overlay.
            const Transform& units = EffectSpace::HostOf(object)->GetTransform();
            const Camera* camera = EventCamera();
            placement.emplace();
            placement->origin = RectLayout::ScreenPoint(units.TransformPoint({0, 0, 0}), camera);
            // Subtracting the origin leaves the screen offset of one canvas unit, which carries
            // both scale and rotation.
            placement->right = RectLayout::ScreenPoint(units.TransformPoint({1, 0, 0}), camera) -
                               placement->origin;
            placement->up = RectLayout::ScreenPoint(units.TransformPoint({0, 1, 0}), camera) -
                            placement->origin;
            placement->alpha = alpha;
        }
        context.SetHostPlacement(*placement);
        // A failing effect is logged and the loop goes on, so the placement is still reset and the
        // rest of the tree still draws.
        try {
            effect->Draw(context);
        } catch (...) {
            EngineLog::LogException(std::current_exception());
        }
        context.ResetHostPlacement();
    }
}

void Canvas::RegisterType() {
    auto builder = ComponentRegistry::Instance().Register<Canvas>("Canvas");
    RegisterSortingFields(builder);
    builder
        .Field("renderMode",
               std::function<void(Canvas&, const Json&)>([](Canvas& c, const Json& v) {
                   // Any other value, including one that is not a string, selects the overlay.
                   c.renderMode = v.is_string() && v.get<std::string>() == "ScreenSpaceCamera"
                                      ? RenderMode::ScreenSpaceCamera
                                      : RenderMode::ScreenSpaceOverlay;
               }))
        .Reference("worldCamera", &Canvas::worldCamera)
        .Field("planeDistance", &Canvas::planeDistance)
        .Field("scaleMode", std::function<void(Canvas&, const Json&)>([](Canvas& c, const Json& v) {
                   // Any other value falls back to scaling with the screen size.
                   c.scaleMode = v.is_string() && v.get<std::string>() == "ConstantPixelSize"
                                     ? ScaleMode::ConstantPixelSize
                                     : ScaleMode::ScaleWithScreenSize;
               }))
        .Field("referenceResolution", &Canvas::referenceResolution)
        .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
        .Field("constantScaleFactor", &Canvas::constantScaleFactor)
        .Field("overrideSorting", &Canvas::overrideSorting)
        .Field("additionalShaderChannels", &Canvas::additionalShaderChannels);
}

} // namespace Engine::Ui
