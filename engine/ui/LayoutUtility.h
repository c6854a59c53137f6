#pragma once
// Reading the sizes an object's layout elements ask for (the highest priority that has an opinion
// wins), and the rebuilds of layout: marking a rect transform's layout dirty, rebuilding all dirty
// layouts (the canvas does so before it draws and the event system before it raycasts) or one at
// once.

#include <cstddef>
#include <vector>

#include "engine/scene/Handle.h"

namespace Engine {
class RectTransform;
class SceneObject;
} // namespace Engine

namespace Engine::Ui {

class LayoutUtility {
public:
    static float GetMinSize(const RectTransform& rect, int axis);
    static float GetPreferredSize(const RectTransform& rect, int axis);
    static float GetFlexibleSize(const RectTransform& rect, int axis);
    static float GetMinWidth(const RectTransform& rect) { return GetMinSize(rect, 0); }
    static float GetMinHeight(const RectTransform& rect) { return GetMinSize(rect, 1); }
    static float GetPreferredWidth(const RectTransform& rect) { return GetPreferredSize(rect, 0); }
    static float GetPreferredHeight(const RectTransform& rect) { return GetPreferredSize(rect, 1); }
    /// Whether a layout group above should leave this object out.
    static bool IsIgnored(const SceneObject& object);
};

/// A running hash of what a layout depends on: a controller compares it from frame to frame and
/// marks its layout dirty when it changes.
class LayoutSignature {
public:
    void Add(float v);
    void Add(int v);
    void Add(bool v) { Add(v ? 1 : 0); }
    std::size_t Value() const { return hash; }

private:
    std::size_t hash = 1469598103934665603ull;
};

class LayoutRebuilder {
public:
    /// Remembers the layout root of `rect` (the top-most of its chain of layout groups, or the
    /// object itself) for the next RebuildDirty.
    static void MarkLayoutForRebuild(const RectTransform& rect);
    /// Rebuilds every layout marked so far (each root once) and forgets them.
    static void RebuildDirty();
    /// Lays out `rect` and everything under it now (positions of a list that animates).
    static void ForceRebuildLayoutImmediate(RectTransform& rect);
    /// Forgets marks (tests start clean).
    static void Clear();
    static std::size_t PendingCount();
};

} // namespace Engine::Ui
