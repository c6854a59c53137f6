#pragma once
// A tween made of tweens placed on one timeline: appended one after another, inserted at a time,
// joined to the start of the last one, with intervals of nothing between. The members run on the
// sequence's time (their own delays and eases still apply) and the sequence completes when the
// last of them, or its last interval, ends.

#include <memory>
#include <vector>

#include "engine/tween/Tween.h"

namespace Engine {

class Sequence : public Tween {
public:
    Sequence();

    /// After everything placed so far.
    void Append(const TweenHandle& member);
    /// At `seconds` from the sequence's start.
    void Insert(float seconds, const TweenHandle& member);
    /// At the start of the member placed last (the sequence's start when there is none).
    void Join(const TweenHandle& member);
    /// Empty time after everything placed so far.
    void AppendInterval(float seconds);

    /// Killing a sequence ends its members too (completing them, in time order, with `complete`).
    void Kill(bool complete = false) override;

    /// Places the members again (a member's delay changed).
    void Layout();

protected:
    void Apply(float) override {}
    bool RunTo(double seconds) override;
    void CompleteNow() override;

private:
    struct Member {
        std::shared_ptr<Tween> tween;
        double at = 0;
    };

    void Place(double at, const TweenHandle& member);

    std::vector<Member> members;
    double intervalEnd = 0;
    double lastStart = 0;
};

/// A sequence seen through its handle: the placing calls and every tween setter.
class SequenceHandle : public TweenHandle {
public:
    SequenceHandle() = default;
    explicit SequenceHandle(std::weak_ptr<Tween> sequence) : TweenHandle(std::move(sequence)) {}

    SequenceHandle& Append(const TweenHandle& member);
    SequenceHandle& Insert(float seconds, const TweenHandle& member);
    SequenceHandle& Join(const TweenHandle& member);
    SequenceHandle& AppendInterval(float seconds);

private:
    Sequence* GetSequence() const { return static_cast<Sequence*>(Get()); }
};

} // namespace Engine
