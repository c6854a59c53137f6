#pragma once
// Scales a node by two curves (x and y against time in seconds), once or in a loop, back to
// (1, 1, 1) at the end of each pass.

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"

class ScaleAnimation final : public Engine::Component {
public:
    /// The node scaled; its own object when left empty.
    Engine::Handle<Engine::SceneObject> target;
    Engine::AnimationCurve xCurve;
    Engine::AnimationCurve yCurve;
    bool loop = false;
    /// Play during a pass starts again; without it such a Play is ignored.
    bool cancelOnReplay = true;

    ScaleAnimation() = default;
    ScaleAnimation(const ScaleAnimation& other)
        : Component(other)
        , target(other.target)
        , xCurve(other.xCurve)
        , yCurve(other.yCurve)
        , loop(other.loop)
        , cancelOnReplay(other.cancelOnReplay) {}

    /// Nothing while the object is hidden.
    void Play();
    void Stop();
    bool IsPlaying() const { return activeCoroutine.IsRunning(); }

    static void RegisterType();

private:
    Engine::Routine Animate();
    void SetScale(float x, float y);

    Engine::RoutineHandle activeCoroutine;
};
