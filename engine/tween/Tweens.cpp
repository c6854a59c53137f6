/*
 * Supplies the ready-made tweens for transforms, delayed calls and sequences. A property factory
 * passes a getter and a setter through OfObject to Tweens::Bind, which adds a value tween to the
 * manager, links it to the object and uses the object as its key. The returned handle does not own
 * the tween, so dropping it does not stop the motion.
 */
#include "engine/tween/Tweens.h"

#include "engine/scene/RectTransform.h"
#include "engine/scene/Transform.h"

namespace Engine {

namespace {

// A tween of one value of an object's transform.
template <class T, class Get, class Set>
TweenHandle OfObject(SceneObject& object, Get get, Set set, T end, float duration) {
    // T is taken from the type of `end`, and Bind converts what the getter returns to it.
    return Tweens::Bind<T>(object, get, set, end, duration);
}

class IdleTween : public Tween {
public:
    explicit IdleTween(float seconds) { SetDuration(seconds); }

protected:
    void Apply(float) override {}
};

} // namespace

TweenHandle Tweens::LocalMove(SceneObject& object, Vector3 end, float duration) {
    return OfObject(
        object, [](SceneObject& o) { return o.GetTransform().LocalPosition(); },
        [](SceneObject& o, const Vector3& v) { o.GetTransform().SetLocalPosition(v); }, end,
        duration);
}

TweenHandle Tweens::LocalMoveX(SceneObject& object, float end, float duration) {
    return OfObject(
        object, [](SceneObject& o) { return o.GetTransform().LocalPosition().x; },
        [](SceneObject& o, float x) {
            // The position is read afresh on each call and only x is changed, so a LocalMoveY can
            // run on the same object at the same time.
            Vector3 p = o.GetTransform().LocalPosition();
            p.x = x;
            o.GetTransform().SetLocalPosition(p);
        },
        end, duration);
}

TweenHandle Tweens::LocalMoveY(SceneObject& object, float end, float duration) {
    return OfObject(
        object, [](SceneObject& o) { return o.GetTransform().LocalPosition().y; },
        [](SceneObject& o, float y) {
            Vector3 p = o.GetTransform().LocalPosition();
            p.y = y;
            o.GetTransform().SetLocalPosition(p);
        },
        end, duration);
}

TweenHandle Tweens::Move(SceneObject& object, Vector3 end, float duration) {
    return OfObject(
        object, [](SceneObject& o) { return o.GetTransform().Position(); },
        [](SceneObject& o, const Vector3& v) { o.GetTransform().SetPosition(v); }, end, duration);
}

TweenHandle Tweens::Scale(SceneObject& object, Vector3 end, float duration) {
    return OfObject(
        object, [](SceneObject& o) { return o.GetTransform().LocalScale(); },
        [](SceneObject& o, const Vector3& v) { o.GetTransform().SetLocalScale(v); }, end, duration);
}

TweenHandle Tweens::LocalRotate(SceneObject& object, Vector3 end, float duration) {
    return OfObject(
        object, [](SceneObject& o) { return o.GetTransform().LocalEulerAngles(); },
        [](SceneObject& o, const Vector3& v) { o.GetTransform().SetLocalEulerAngles(v); }, end,
        duration);
}

TweenHandle Tweens::AnchorPos(SceneObject& object, Vector2 end, float duration) {
    return OfObject(
        object,
        [](SceneObject& o) {
            const RectTransform* rect = o.GetRectTransform();
            // Without a rect transform the value reads as zero and the setter does nothing, yet
            // the tween still runs its full time and calls OnComplete.
            return rect != nullptr ? rect->anchoredPosition : Vector2{};
        },
        [](SceneObject& o, const Vector2& v) {
            if (RectTransform* rect = o.GetRectTransform()) {
                rect->anchoredPosition = v;
            }
        },
        end, duration);
}

TweenHandle Tweens::DelayedCall(float seconds, std::function<void()> callback) {
    // The wait is the delay of a zero-length tween: with steps of 0.1 s, a call set for 0.25 s
    // comes on the third. Killing the tween without completion drops the call.
    TweenHandle handle = TweenManager::Instance().Add(std::make_shared<IdleTween>(0.0f));
    return handle.SetDelay(seconds).SetEase(TweenEase::Linear()).OnComplete(std::move(callback));
}

SequenceHandle Tweens::NewSequence() {
    // Add returns a plain TweenHandle, so its weak pointer is wrapped again. SequenceHandle casts
    // without a check and relies on the tween being a Sequence.
    return SequenceHandle(TweenManager::Instance().Add(std::make_shared<Sequence>()).Weak());
}

} // namespace Engine
