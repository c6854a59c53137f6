/*
 * Plays two scale curves on a target through a single routine. Play starts it, Animate evaluates
 * the curves each frame and resets the scale around each pass, and Stop ends it early with the
 * same reset. The handle in `activeCoroutine` is what tells Play and Stop whether a pass is under
 * way.
 */
#include "screens/widgets/ScaleAnimation.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/scene/ComponentRegistry.h"

void ScaleAnimation::SetScale(float x, float y) {
    if (Engine::SceneObject* node = target.Get()) {
        node->GetTransform().SetLocalScale({x, y, 1.0f});
    }
}

void ScaleAnimation::Play() {
    if (!GetSceneObject().IsActiveInHierarchy()) {
        return;
    }
    // An empty target is filled in here, for good, so a Stop before the first Play has no node to
    // reset.
    if (!target) {
        target = &GetSceneObject();
    }
    if (activeCoroutine.IsRunning()) {
        if (!cancelOnReplay) {
            return;
        }
        StopRoutine(activeCoroutine);
    }
    activeCoroutine = StartRoutine(Animate());
}

void ScaleAnimation::Stop() {
    if (activeCoroutine.IsRunning()) {
        StopRoutine(activeCoroutine);
    }
    // The reset is needed because a stopped routine never reaches its own final SetScale.
    activeCoroutine = {};
    SetScale(1.0f, 1.0f);
}

Engine::Routine ScaleAnimation::Animate() {
    do {
        SetScale(1.0f, 1.0f);
        // A curve without keys lasts no time.
        const float dx = xCurve.LastKeyTime();
        const float dy = yCurve.LastKeyTime();
        float t = 0.0f;
        bool waited = false;
        // The pass lasts as long as the longer curve, and the shorter one holds its last key. With
        // curves of 0.2 and 0.5 seconds, at t = 0.3 x is still evaluated at 0.2 and y at 0.3.
        while (t < dx || t < dy) {
            SetScale(xCurve.Empty() ? 1.0f : xCurve.Evaluate(std::min(t, dx)),
                     yCurve.Empty() ? 1.0f : yCurve.Evaluate(std::min(t, dy)));
            co_await Engine::NextFrame{};
            waited = true;
            t += static_cast<float>(Engine::Time::DeltaTime());
        }
        SetScale(1.0f, 1.0f);
        if (loop && !waited) {
            // A pass of no length still takes a frame, so a loop never spins within one.
            co_await Engine::NextFrame{};
        }
    } while (loop);
}

void ScaleAnimation::RegisterType() {
    Engine::ComponentRegistry::Instance()
        .Register<ScaleAnimation>("ScaleAnimation")
        .Reference("target", &ScaleAnimation::target)
        .Field("xCurve", &ScaleAnimation::xCurve)
        .Field("yCurve", &ScaleAnimation::yCurve)
        .Field("loop", &ScaleAnimation::loop)
        .Field("cancelOnReplay", &ScaleAnimation::cancelOnReplay);
}
