#pragma once
// A state-transition overlay for tests: each animation plays until the test finishes it.

#include <functional>
#include <vector>

#include "gameplay/services/IGameStateTransitionUI.h"

class HeldTransitionUI final : public IGameStateTransitionUI {
public:
    std::vector<std::function<void()>> appearing;
    std::vector<std::function<void()>> disappearing;

    void AnimateAppear(std::function<void()> onComplete) override {
        appearing.push_back(std::move(onComplete));
    }
    void AnimateDisappear(std::function<void()> onComplete) override {
        disappearing.push_back(std::move(onComplete));
    }

    // Ends the oldest running animation of a kind.
    static void Finish(std::vector<std::function<void()>>& running) {
        auto done = std::move(running.front());
        running.erase(running.begin());
        done();
    }
};
