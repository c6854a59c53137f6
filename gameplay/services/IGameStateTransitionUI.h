#pragma once
// The full-screen overlay played between two game states, as the game-state machine drives it:
// the screens' state-transition module implements it. Each animation calls its completion
// callback once, when it has finished (possibly at once, inside the call).

#include <functional>

class IGameStateTransitionUI {
public:
    virtual ~IGameStateTransitionUI() = default;
    virtual void AnimateAppear(std::function<void()> onComplete) = 0;
    virtual void AnimateDisappear(std::function<void()> onComplete) = 0;
};
