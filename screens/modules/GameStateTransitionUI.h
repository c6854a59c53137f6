#pragma once
// The full-screen animation played around a change of the game state: the appear clip covers the
// screen, the disappear clip uncovers it and then hides the object. Each animation calls its
// callback once its clip has played (scaled time); a new animation started meanwhile stops the
// running wait, whose callback is then never called. Without an animation player or with an
// unknown clip the animation completes at once, with a log line, so the state change never waits
// on a missing clip.

#include <functional>
#include <string>

#include "engine/anim/AnimationPlayer.h"
#include "engine/core/Routine.h"
#include "engine/scene/Handle.h"
#include "gameplay/services/IGameStateTransitionUI.h"
#include "ui_framework/manager/UIModule.h"

class GameStateTransitionUI final : public Tolv::UISystem::UIModule, public IGameStateTransitionUI {
public:
    // Set in the scene data.
    Engine::Handle<Engine::AnimationPlayer> anim;
    std::string appearClipName;
    std::string disappearClipName;

    GameStateTransitionUI() = default;
    GameStateTransitionUI(const GameStateTransitionUI& other)
        : UIModule(other)
        , IGameStateTransitionUI()
        , anim(other.anim)
        , appearClipName(other.appearClipName)
        , disappearClipName(other.disappearClipName) {}

    void Initialize() override {}
    void Destroy() override {}

    void AnimateAppear(std::function<void()> onComplete) override;
    void AnimateDisappear(std::function<void()> onComplete) override;

    bool IsWaiting() const { return wait.IsRunning(); }

    static void RegisterType();

private:
    /// The clip's length, or a negative value (logged) when it cannot be played.
    float Play(const std::string& clipName);
    void StopWait();
    Engine::Routine Wait(float seconds, bool hideAfter, std::function<void()> onComplete);
    void Finish(bool hideAfter, const std::function<void()>& onComplete);

    Engine::RoutineHandle wait;
};
