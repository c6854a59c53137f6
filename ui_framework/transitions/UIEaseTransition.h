/*
 * Both directions funnel into Animate, which stops the current run and then jumps to a resting
 * value, leaves the value alone, or starts the Steps routine. Subclasses supply the blend and the
 * write, while this template keeps the timing and the one routine handle. The completion is called
 * on all three paths, but a run that is cancelled or replaced midway drops its own.
 */
#pragma once
// A transition that drives one value (an alpha, a scale, an anchored position) from a start to a
// target over unscaled time, through an ease or a curve. The interpolation is not clamped, so
// eases that overshoot carry the value past its target on the way.

#include <string>
#include <utility>

#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"
#include "ui_framework/transitions/ITransition.h"
#include "ui_framework/transitions/TransitionData.h"

namespace Tolv::UISystem {

template <class T>
class UIEaseTransition : public Engine::Component, public ITransition {
public:
    bool isManualRegistration = false;
    bool appear = true;
    T appearStart{};
    T appearTarget{};
    TransitionData appearData;
    bool disappear = true;
    T disappearStart{};
    T disappearTarget{};
    TransitionData disappearData;

    bool ManualRegistration() const override { return isManualRegistration; }
    void OnRegistered() override {}
    void OnUnregistered() override {}

    void AnimateAppear(Completion onComplete) override {
        // With appear off, the value jumps to disappearStart, so a later disappear begins without
        // a visible step.
        Animate(appear, appearStart, appearTarget, appearData, disappearStart,
                std::move(onComplete));
    }
    void AnimateDisappear(Completion onComplete) override {
        Animate(disappear, disappearStart, disappearTarget, disappearData, appearTarget,
                std::move(onComplete));
    }
    // Leaves the value wherever the last frame put it and does not call the pending completion.
    // Animate calls this first, so StopRoutine also receives empty handles.
    void CancelTransition() override {
        StopRoutine(running);
        running = {};
    }
    bool IsRunning() const { return running.IsRunning(); }

    virtual T CalculateNewValue(T start, T target, float ease) const = 0;
    virtual void SetValue(T value) = 0;

    /// The JSON fields every eased transition reads.
    template <class Derived>
    static void RegisterFields(Engine::ComponentRegistry::Builder<Derived>& builder) {
        // The members belong to the base template, so each pointer is cast to a member of Derived,
        // the type the builder works on.
        builder
            .Field("isManualRegistration",
                   static_cast<bool Derived::*>(&Derived::isManualRegistration))
            .Field("appear", static_cast<bool Derived::*>(&Derived::appear))
            .Field("appearStart", static_cast<T Derived::*>(&Derived::appearStart))
            .Field("appearTarget", static_cast<T Derived::*>(&Derived::appearTarget))
            .Field("appearData", static_cast<TransitionData Derived::*>(&Derived::appearData))
            .Field("disappear", static_cast<bool Derived::*>(&Derived::disappear))
            .Field("disappearStart", static_cast<T Derived::*>(&Derived::disappearStart))
            .Field("disappearTarget", static_cast<T Derived::*>(&Derived::disappearTarget))
            .Field("disappearData",
                   static_cast<TransitionData Derived::*>(&Derived::disappearData));
    }

private:
    void Animate(bool animated, T start, T target, const TransitionData& data, T resting,
                 Completion onComplete) {
        CancelTransition();
        if (!animated) {
            SetValue(resting);
            if (onComplete) {
                onComplete();
            }
            return;
        }
        // No routine starts here and the value is not written, but the completion is still called,
        // before Animate returns, so a waiting caller can go on.
        if (!GetSceneObject().IsActiveInHierarchy() || !IsEnabled()) {
            if (onComplete) {
                onComplete();
            }
            return;
        }
        running = StartRoutine(Steps(start, target, data, std::move(onComplete)));
    }

    // The data is taken by value because the routine outlives the call to Animate that passed it
    // by reference.
    Engine::Routine Steps(T start, T target, TransitionData data, Completion onComplete) {
        SetValue(start);
        co_await Engine::WaitForUnscaledSeconds{data.delay};
        float time = 0;
        // With a duration of 0.25 and frames of 0.1, progress is 0, 0.4 and 0.8, then the loop
        // ends at 0.3. A zero duration skips the loop and so the division.
        while (time < data.duration) {
            SetValue(CalculateNewValue(start, target, data.Progress(time / data.duration)));
            time += static_cast<float>(Engine::Time::UnscaledDeltaTime());
            co_await Engine::NextFrame{};
        }
        SetValue(target);
        // Cleared before the completion, which may start another transition; clearing afterwards
        // would wipe the new run's handle.
        running = {};
        if (onComplete) {
            onComplete();
        }
    }

    Engine::RoutineHandle running;
};

} // namespace Tolv::UISystem
