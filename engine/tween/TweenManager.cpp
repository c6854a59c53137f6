/*
 * Owns the tweens and steps them from an Update hook on the current frame driver. Add stores a
 * tween and sees that the hook is in place; Update steps the tweens that have no parent and then
 * drops the ended ones. Callbacks may add or kill tweens during a pass, so the loops go by index
 * and erasing waits until the pass is over.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>

#include "engine/core/FrameDriver.h"

namespace Engine {

TweenManager& TweenManager::Instance() {
    static TweenManager instance;
    return instance;
}

void TweenManager::EnsureConnected() {
    FrameDriver* current = FrameDriver::Current();
    if (current == nullptr || (current == connectedDriver && !driverProbe.expired())) {
        return;
    }
    connectedDriver = current;
    // The probe lives in the driver's hook list, so it expires with the driver, even when a later
    // driver is made at the same address.
    auto probe = std::make_shared<char>();
    driverProbe = probe;
    hook = current->AddHook(
        FramePhase::Update,
        [this, probe, current] {
            const Clock& clock = current->GetClock();
            Update(clock.DeltaTime(), clock.UnscaledDeltaTime());
        },
        Constants::UPDATE_ORDER);
}

TweenHandle TweenManager::Add(std::shared_ptr<Tween> tween) {
    EnsureConnected();
    TweenHandle handle{std::weak_ptr<Tween>(tween)};
    tweens.push_back(std::move(tween));
    return handle;
}

void TweenManager::Update(double scaledDelta, double unscaledDelta) {
    // A callback may call Update again. The outermost pass alone erases, since a nested erase
    // would shift the indices of the loop around it.
    const bool outer = !updating;
    updating = true;
    // Tweens added by callbacks during the pass wait for the next one.
    const std::size_t count = tweens.size();
    for (std::size_t i = 0; i < count; ++i) {
        Tween* tween = tweens[i].get();
        // Members are moved by their sequence; stepping them here too would advance them twice.
        if (tween->parent == nullptr && !tween->ended) {
            tween->Step(scaledDelta, unscaledDelta);
        }
    }
    if (outer) {
        updating = false;
        std::erase_if(tweens, [](const std::shared_ptr<Tween>& t) { return t->ended; });
    }
}

std::size_t TweenManager::Kill(const void* target, bool complete) {
    std::size_t killed = 0;
    // By index: completing a tween may add others.
    for (std::size_t i = 0; i < tweens.size(); ++i) {
        // The copy keeps the tween alive if one of its callbacks empties the list through KillAll.
        const std::shared_ptr<Tween> tween = tweens[i];
        // A null target matches the tweens that were given no key.
        if (!tween->ended && tween->target == target) {
            tween->Kill(complete);
            ++killed;
        }
    }
    return killed;
}

void TweenManager::KillAll(bool complete) {
    for (std::size_t i = 0; i < tweens.size(); ++i) {
        const std::shared_ptr<Tween> tween = tweens[i];
        if (tween->parent == nullptr) {
            tween->Kill(complete);
        }
    }
    if (!updating) {
        std::erase_if(tweens, [](const std::shared_ptr<Tween>& t) { return t->ended; });
    }
}

std::size_t TweenManager::ActiveCount() const {
    return static_cast<std::size_t>(std::count_if(
        tweens.begin(), tweens.end(), [](const std::shared_ptr<Tween>& t) { return !t->ended; }));
}

} // namespace Engine
