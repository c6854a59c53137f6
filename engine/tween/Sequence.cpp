/*
 * Runs a group of tweens on one timeline as if it were a single tween. The placing calls go
 * through Place, which shares ownership of the member and keeps the list sorted by start time;
 * Layout then derives the total duration. Once running, RunTo turns the sequence's time into each
 * member's own time. Members have to be placed before the sequence starts, or Place refuses them.
 */
#include "engine/tween/Sequence.h"

#include <algorithm>

#include "engine/core/EngineLog.h"

namespace Engine {

Sequence::Sequence() {
    ease = TweenEase::Linear();
}

void Sequence::Append(const TweenHandle& member) {
    Place(Duration(), member);
}

void Sequence::Insert(float seconds, const TweenHandle& member) {
    Place(seconds > 0 ? seconds : 0, member);
}

void Sequence::Join(const TweenHandle& member) {
    // After AppendInterval this is still the last member's start, since an interval leaves
    // lastStart alone.
    Place(lastStart, member);
}

void Sequence::AppendInterval(float seconds) {
    intervalEnd = Duration() + (seconds > 0 ? seconds : 0);
    Layout();
}

void Sequence::Place(double at, const TweenHandle& member) {
    std::shared_ptr<Tween> tween = member.Weak().lock();
    if (!tween || tween->ended || tween.get() == this) {
        return;
    }
    if (tween->parent != nullptr || tween->started || tween->elapsed > 0 || started) {
        EngineLog::LogError("A tween can join a sequence only before either has started, and "
                            "only one sequence");
        return;
    }
    // The parent makes the manager leave this tween to the sequence and keeps a second sequence
    // from taking it.
    tween->parent = this;
    // Kept in time order; equal times keep the order they were placed in.
    const auto position = std::upper_bound(members.begin(), members.end(), at,
                                           [](double t, const Member& m) { return t < m.at; });
    members.insert(position, {std::move(tween), at});
    lastStart = at;
    Layout();
}

// Start times stay as placed and just the total changes. If a 0.2 s member at 0 gets a 0.5 s
// delay, the end moves to at least 0.7, while a member appended at 0.2 stays there.
void Sequence::Layout() {
    double end = intervalEnd;
    for (const Member& m : members) {
        end = std::max(end, m.at + m.tween->Delay() + m.tween->Duration());
    }
    SetDuration(static_cast<float>(end));
}

bool Sequence::RunTo(double seconds) {
    elapsed = seconds;
    if (!TargetAlive()) {
        // Kill rather than MarkEnded, so that the members end too.
        Kill(false);
        return true;
    }
    if (elapsed < Delay()) {
        return false;
    }
    NotifyStart();
    if (ended) {
        return true;
    }
    const double local = elapsed - Delay();
    // Members may be killed by callbacks meanwhile, but never removed, so indices stay valid.
    for (std::size_t i = 0; i < members.size(); ++i) {
        Tween& tween = *members[i].tween;
        if (tween.ended || local < members[i].at) {
            continue;
        }
        // With a delay of 0.5 and 0.9 elapsed, local is 0.4 and a member at 0.3 is run to 0.1,
        // from which it takes its own delay.
        tween.RunTo(local - members[i].at);
        if (ended) {
            return true;
        }
    }
    if (local >= Duration()) {
        // Rounding the total to float can leave a member just short of its end, so it is completed
        // before OnComplete runs.
        for (const Member& m : members) {
            if (!m.tween->ended) {
                m.tween->CompleteNow();
            }
            if (ended) {
                return true;
            }
        }
        NotifyComplete();
        return true;
    }
    return false;
}

void Sequence::CompleteNow() {
    if (!TargetAlive()) {
        Kill(false);
        return;
    }
    NotifyStart();
    for (const Member& m : members) {
        if (ended) {
            return;
        }
        if (!m.tween->ended) {
            m.tween->CompleteNow();
        }
    }
    if (!ended) {
        elapsed = static_cast<double>(Delay()) + Duration();
        NotifyComplete();
    }
}

void Sequence::Kill(bool complete) {
    if (ended) {
        return;
    }
    if (complete) {
        CompleteNow();
    }
    MarkEnded();
    // Members that have completed ignore this; the others stop without callbacks.
    for (const Member& m : members) {
        m.tween->Kill(false);
    }
}

SequenceHandle& SequenceHandle::Append(const TweenHandle& member) {
    if (Sequence* s = GetSequence()) {
        s->Append(member);
    }
    return *this;
}

SequenceHandle& SequenceHandle::Insert(float seconds, const TweenHandle& member) {
    if (Sequence* s = GetSequence()) {
        s->Insert(seconds, member);
    }
    return *this;
}

SequenceHandle& SequenceHandle::Join(const TweenHandle& member) {
    if (Sequence* s = GetSequence()) {
        s->Join(member);
    }
    return *this;
}

SequenceHandle& SequenceHandle::AppendInterval(float seconds) {
    if (Sequence* s = GetSequence()) {
        s->AppendInterval(seconds);
    }
    return *this;
}

} // namespace Engine
