#pragma once
// A tween: something that changes over a duration after a delay, eased, on scaled or unscaled
// frame time, with callbacks when it starts and when it completes. Tweens are made by the
// factories of Tweens (Tweens.h), run by the TweenManager every frame and reached through a
// TweenHandle, which tells when the tween has ended and never keeps it alive.
//
//   Tweens::LocalMove(card, {0, 0, 0}, 0.2f).SetDelay(i * 0.1f).OnStart([&] { card.SetActive(true); });
//
// A tween linked to a scene object or component (every property tween is) ends, without
// touching it and without its callbacks, once that object is destroyed.

#include <functional>
#include <memory>

#include "engine/anim/TimeMode.h"
#include "engine/scene/Object.h"
#include "engine/tween/TweenEase.h"

namespace Engine {

class Sequence;
class TweenManager;

class Tween {
public:
    Tween();
    virtual ~Tween();
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    float Duration() const { return duration; }
    float Delay() const { return delay; }
    /// Seconds run so far, the delay included.
    double Elapsed() const { return elapsed; }
    /// Not yet completed or killed.
    bool IsActive() const { return !ended; }
    /// The delay is over.
    bool IsStarted() const { return started; }

    /// Ends the tween. With `complete` it first jumps to its end as if its time had run out:
    /// OnStart runs when it had not started yet, the end value is set and OnComplete runs.
    /// Without, it stops where it is and no callback runs. A tween already ended is left alone.
    virtual void Kill(bool complete = false);

protected:
    void SetDuration(float seconds) { duration = seconds > 0 ? seconds : 0; }

    /// The start of the tween (after its delay): a value tween reads its start value here.
    virtual void Begin() {}
    /// Puts the tween at the eased fraction `eased` (0 at its start, 1 at its end).
    virtual void Apply(float eased) = 0;
    /// Whether what the tween changes still exists.
    virtual bool TargetAlive() const;
    /// Moves the tween to `seconds` after its start (delay included), running what that passes;
    /// true once it has ended. Sequences also move their members with it.
    virtual bool RunTo(double seconds);
    /// Completes at once from wherever it is (Kill with completion).
    virtual void CompleteNow();

    void NotifyStart();
    void NotifyComplete();
    void MarkEnded() { ended = true; }

private:
    friend class TweenHandle;
    friend class TweenManager;
    friend class Sequence;

    /// Advances by one frame of this tween's time mode; true once ended.
    bool Step(double scaledDelta, double unscaledDelta);

    float duration = 0;
    float delay = 0;
    double elapsed = 0;
    EaseFunction ease;
    TimeMode timeMode = TimeMode::Scaled;
    LifeTokenRef link;
    const void* target = nullptr;
    std::function<void()> onStart;
    std::function<void()> onComplete;
    Sequence* parent = nullptr;
    bool started = false;
    bool ended = false;
    bool running = false; // inside a callback of its own
};

/// A borrowed handle to a tween; every setter returns the handle, so calls chain. On a tween that
/// has ended (or an empty handle) the setters do nothing.
class TweenHandle {
public:
    TweenHandle() = default;
    explicit TweenHandle(std::weak_ptr<Tween> target) : tween(std::move(target)) {}

    TweenHandle& SetDelay(float seconds);
    TweenHandle& SetEase(EaseFunction ease);
    TweenHandle& SetTimeMode(TimeMode mode);
    /// Unscaled time keeps running while the game is paused or slowed.
    TweenHandle& SetUnscaled(bool unscaled = true) {
        return SetTimeMode(unscaled ? TimeMode::Unscaled : TimeMode::Scaled);
    }
    /// Ends the tween when `object` is destroyed.
    TweenHandle& SetLink(const Object& object);
    /// The key that Tweens::Kill(target) finds the tween by (property tweens use their object).
    TweenHandle& SetTarget(const void* key);
    TweenHandle& OnStart(std::function<void()> callback);
    TweenHandle& OnComplete(std::function<void()> callback);

    void Kill(bool complete = false) const;
    bool IsActive() const;
    bool IsStarted() const;
    float Duration() const;
    /// The tween while it has not ended, else null.
    Tween* Get() const;
    const std::weak_ptr<Tween>& Weak() const { return tween; }

private:
    std::weak_ptr<Tween> tween;
};

} // namespace Engine
