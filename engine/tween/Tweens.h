#pragma once
// Making tweens. Property tweens are linked to their object (they end, untouched, when it is
// destroyed) and use it as their target key, so Tweens::Kill(&object) ends them.
//
//   Tweens::LocalMove(row, {0, 0, 0}, 0.2f).SetDelay(0.1f * i);
//   Tweens::Scale(row, {1, 1, 1}, 0.2f).SetEase(TweenEase::OutBack(5));
//   Tweens::To<int>([&] { return shown; }, [&](int v) { label.SetVisible(v); }, length, length / 50.0f)
//       .SetEase(TweenEase::Linear());
//   Tweens::Bind(group, &CanvasGroup::Alpha, &CanvasGroup::SetAlpha, 1.0f, 0.4f);  // any component
//   Tweens::NewSequence().Insert(0.3f, a).AppendInterval(0.5f).OnComplete(done);

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/display/IColoredGraphic.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/ValueTween.h"

namespace Engine {

class Tweens {
public:
    /// A value through a getter and a setter, not linked to anything.
    template <class T>
    static TweenHandle To(std::function<T()> getter, std::function<void(const T&)> setter, T end,
                          float duration) {
        return TweenManager::Instance().Add(
            std::make_shared<ValueTween<T>>(std::move(getter), std::move(setter), end, duration));
    }

    /// A value of a component (or any engine object) read and written through callables that
    /// take it (member functions will do): linked to it, keyed by it.
    template <class T, class C, class Get, class Set>
        requires std::is_base_of_v<Object, C>
    static TweenHandle Bind(C& object, Get get, Set set, T end, float duration) {
        Handle<C> handle(&object);
        TweenHandle tween =
            To<T>([handle, get]() -> T { return static_cast<T>(std::invoke(get, *handle.Get())); },
                  [handle, set](const T& value) { std::invoke(set, *handle.Get(), value); }, end,
                  duration);
        return tween.SetLink(object).SetTarget(&object);
    }

    static TweenHandle LocalMove(SceneObject& object, Vector3 end, float duration);
    static TweenHandle LocalMoveX(SceneObject& object, float end, float duration);
    static TweenHandle LocalMoveY(SceneObject& object, float end, float duration);
    /// In world space.
    static TweenHandle Move(SceneObject& object, Vector3 end, float duration);
    static TweenHandle Scale(SceneObject& object, Vector3 end, float duration);
    static TweenHandle Scale(SceneObject& object, float end, float duration) {
        return Scale(object, Vector3{end, end, end}, duration);
    }
    /// Local Euler angles in degrees.
    static TweenHandle LocalRotate(SceneObject& object, Vector3 end, float duration);
    /// The rect transform's anchored position (nothing happens without one).
    static TweenHandle AnchorPos(SceneObject& object, Vector2 end, float duration);

    /// The alpha of a component drawn with a tint.
    template <class C>
        requires(std::is_base_of_v<Object, C> && std::is_base_of_v<IColoredGraphic, C>)
    static TweenHandle Fade(C& graphic, float end, float duration) {
        return Bind<float>(
            graphic, [](C& g) { return g.GetColor().a; },
            [](C& g, float a) {
                Color color = g.GetColor();
                color.a = a;
                g.SetColor(color);
            },
            end, duration);
    }

    /// Calls `callback` after `seconds` (a tween with nothing to change).
    static TweenHandle DelayedCall(float seconds, std::function<void()> callback);
    static SequenceHandle NewSequence();

    /// Ends the tweens keyed by `target` (every property tween of an object is keyed by it).
    static std::size_t Kill(const void* target, bool complete = false) {
        return TweenManager::Instance().Kill(target, complete);
    }
};

} // namespace Engine
