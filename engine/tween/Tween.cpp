/*
 * Takes a tween from its delay through its start to its end, and gives handles access to it while
 * it is active. Step picks the frame's delta and passes the new elapsed time to RunTo, which
 * starts the tween once the delay is over, applies the eased progress and completes it when the
 * duration is used up. An OnStart callback may kill the tween or destroy its object, so both are
 * checked again after it.
 */
#include "engine/tween/Tween.h"

#include "engine/tween/Sequence.h"

namespace Engine {

Tween::Tween() : ease(TweenEase::Default()) {
}

Tween::~Tween() = default;

bool Tween::TargetAlive() const {
    return !link || link->alive;
}

void Tween::NotifyStart() {
    if (started) {
        return;
    }
    // Set before the callback: an OnStart that kills with completion comes back here through
    // CompleteNow and must not start the tween twice.
    started = true;
    Begin();
    if (onStart) {
        // A copy, because the callback may replace onStart through a handle while it runs.
        const auto callback = onStart;
        callback();
    }
}

void Tween::NotifyComplete() {
    // Set first, so handles are already inactive inside OnComplete and a Kill from there does
    // nothing.
    ended = true;
    if (onComplete) {
        const auto callback = std::move(onComplete);
        onComplete = nullptr;
        callback();
    }
}

bool Tween::RunTo(double seconds) {
    elapsed = seconds;
    if (!TargetAlive()) {
        ended = true;
        return true;
    }
    if (elapsed < delay) {
        return false;
    }
    NotifyStart();
    if (ended || !TargetAlive()) {
        ended = true;
        return true;
    }
    const double into = elapsed - delay;
    // A zero duration completes as soon as the delay is over and never reaches the division below.
    if (duration <= 0.0f || into >= duration) {
        Apply(ease ? ease(1.0f) : 1.0f);
        NotifyComplete();
        return true;
    }
    // With delay 0.1, duration 0.2 and 0.25 elapsed, progress is 0.75, which the default ease
    // turns into 0.9375.
    const float progress = static_cast<float>(into / duration);
    Apply(ease ? ease(progress) : progress);
    return ended;
}

void Tween::CompleteNow() {
    if (!TargetAlive()) {
        ended = true;
        return;
    }
    NotifyStart();
    if (ended || !TargetAlive()) {
        ended = true;
        return;
    }
    elapsed = static_cast<double>(delay) + duration;
    Apply(ease ? ease(1.0f) : 1.0f);
    NotifyComplete();
}

bool Tween::Step(double scaledDelta, double unscaledDelta) {
    if (ended) {
        return true;
    }
    const double delta = timeMode == TimeMode::Unscaled ? unscaledDelta : scaledDelta;
    // A negative delta counts as 0. Sequence members do not pass through here, so they follow the
    // sequence's time mode.
    return RunTo(elapsed + (delta > 0 ? delta : 0));
}

void Tween::Kill(bool complete) {
    if (ended) {
        return;
    }
    if (complete && TargetAlive()) {
        CompleteNow();
    }
    ended = true;
}

TweenHandle& TweenHandle::SetDelay(float seconds) {
    if (Tween* t = Get()) {
        t->delay = seconds > 0 ? seconds : 0;
        if (t->parent != nullptr) {
            t->parent->Layout();
        }
    }
    return *this;
}

TweenHandle& TweenHandle::SetEase(EaseFunction ease) {
    if (Tween* t = Get()) {
        t->ease = std::move(ease);
    }
    return *this;
}

TweenHandle& TweenHandle::SetTimeMode(TimeMode mode) {
    if (Tween* t = Get()) {
        t->timeMode = mode;
    }
    return *this;
}

TweenHandle& TweenHandle::SetLink(const Object& object) {
    if (Tween* t = Get()) {
        t->link = object.Token();
    }
    return *this;
}

TweenHandle& TweenHandle::SetTarget(const void* key) {
    if (Tween* t = Get()) {
        t->target = key;
    }
    return *this;
}

TweenHandle& TweenHandle::OnStart(std::function<void()> callback) {
    if (Tween* t = Get()) {
        t->onStart = std::move(callback);
    }
    return *this;
}

TweenHandle& TweenHandle::OnComplete(std::function<void()> callback) {
    if (Tween* t = Get()) {
        t->onComplete = std::move(callback);
    }
    return *this;
}

void TweenHandle::Kill(bool complete) const {
    if (Tween* t = Get()) {
        t->Kill(complete);
    }
}

bool TweenHandle::IsActive() const {
    return Get() != nullptr;
}

bool TweenHandle::IsStarted() const {
    const Tween* t = Get();
    return t != nullptr && t->IsStarted();
}

float TweenHandle::Duration() const {
    const Tween* t = Get();
    return t != nullptr ? t->Duration() : 0.0f;
}

Tween* TweenHandle::Get() const {
    const std::shared_ptr<Tween> locked = tween.lock();
    // The lock ends on return, so the pointer is borrowed: use it at once, while the manager or a
    // sequence still owns the tween.
    return locked && !locked->ended ? locked.get() : nullptr;
}

} // namespace Engine
