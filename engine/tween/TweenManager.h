#pragma once
// Runs every tween once per frame, in the Update phase of the current frame driver (after the
// behaviour updates). Tweens made during a frame take their first step in the next one.

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/core/Subscription.h"
#include "engine/tween/Tween.h"

namespace Engine {

class FrameDriver;

class TweenManager {
public:
    class Constants {
    public:
        /// Order of the tween step among the Update hooks: after the components' updates.
        static constexpr int UPDATE_ORDER = 100;
    };

    static TweenManager& Instance();

    /// Takes a new tween in and hands back its handle.
    TweenHandle Add(std::shared_ptr<Tween> tween);

    /// One step of every running tween; the frame driver calls it (benchmarks may too).
    void Update(double scaledDelta, double unscaledDelta);

    /// Ends the tweens made with this target key (see TweenHandle::SetTarget); their number.
    std::size_t Kill(const void* target, bool complete = false);
    /// Ends every tween. The manager is process-wide: KillAll is its reset, which test fixtures
    /// that start tweens call in TearDown.
    void KillAll(bool complete = false);

    /// Tweens not yet ended (sequence members included).
    std::size_t ActiveCount() const;

private:
    TweenManager() = default;
    void EnsureConnected();

    std::vector<std::shared_ptr<Tween>> tweens;
    FrameDriver* connectedDriver = nullptr;
    std::weak_ptr<char> driverProbe;
    Subscription hook;
    bool updating = false;
};

} // namespace Engine
