#pragma once
// Plays a named clip of an animation player and reports after the clip's length in scaled game
// time (so it waits for ever while the time scale is 0). An empty clip name reports at once.

#include <string>

#include "engine/anim/AnimationPlayer.h"
#include "engine/core/Routine.h"
#include "engine/scene/Handle.h"
#include "ui_framework/transitions/ITransition.h"

namespace Tolv::UISystem {

class UIAnimationTransition : public Engine::Component, public ITransition {
public:
    bool isManualRegistration = false;
    Engine::Handle<Engine::AnimationPlayer> anim;
    std::string appearClipName;
    std::string disappearClipName;

    bool ManualRegistration() const override { return isManualRegistration; }
    void OnRegistered() override {}
    void OnUnregistered() override {}
    void AnimateAppear(Completion onComplete) override {
        Play(appearClipName, std::move(onComplete));
    }
    void AnimateDisappear(Completion onComplete) override {
        Play(disappearClipName, std::move(onComplete));
    }
    void CancelTransition() override;

private:
    void Play(const std::string& clipName, Completion onComplete);
    Engine::Routine Wait(float seconds, Completion onComplete);

    Engine::RoutineHandle waiting;
};

} // namespace Tolv::UISystem
