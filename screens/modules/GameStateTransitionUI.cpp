/*
 * Both animations follow the same path: cancel the earlier wait, play the clip, then start a
 * routine that sleeps for the clip's length and finishes. `wait` refers to the one routine that
 * may be pending. `Finish` is the shared end, reached from that routine or directly when nothing
 * can be waited for.
 */
#include "screens/modules/GameStateTransitionUI.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"
#include "framework/debug/Dbg.h"

using Tolv::Framework::Utils::Dbg;

void GameStateTransitionUI::AnimateAppear(std::function<void()> onComplete) {
    GetSceneObject().SetActive(true);
    // An earlier disappear still waiting would otherwise hide the object in the middle of this
    // appear.
    StopWait();
    const float length = Play(appearClipName);
    if (length < 0 || !IsLive()) {
        // Here the callback runs before this method returns. A clip of length 0 is no failure and
        // still goes through the routine.
        Finish(false, onComplete);
        return;
    }
    wait = StartRoutine(Wait(length, false, std::move(onComplete)));
}

void GameStateTransitionUI::AnimateDisappear(std::function<void()> onComplete) {
    StopWait();
    // A disappear follows an appear; should it come alone, the object is shown for its clip
    // rather than the wait being refused on an inactive object.
    GetSceneObject().SetActive(true);
    const float length = Play(disappearClipName);
    if (length < 0 || !IsLive()) {
        Finish(true, onComplete);
        return;
    }
    wait = StartRoutine(Wait(length, true, std::move(onComplete)));
}

float GameStateTransitionUI::Play(const std::string& clipName) {
    Engine::AnimationPlayer* player = anim.Get();
    if (player == nullptr) {
        Dbg::LogWarning("The state transition has no animation player; the " + clipName +
                        " animation completes at once");
        return -1;
    }
    if (player->GetClip(clipName) == nullptr || !player->Play(clipName)) {
        Dbg::LogWarning("The state transition has no clip " + clipName +
                        "; the animation completes at once");
        return -1;
    }
    return player->ClipLength(clipName);
}

void GameStateTransitionUI::StopWait() {
    if (wait.IsRunning()) {
        StopRoutine(wait);
    }
    wait = {};
}

Engine::Routine GameStateTransitionUI::Wait(float seconds, bool hideAfter,
                                            std::function<void()> onComplete) {
    co_await Engine::WaitForSeconds{seconds};
    // Cleared before the callback, which may start the next animation: that one would otherwise
    // stop the routine it is being called from, and clearing afterwards would lose its new handle.
    wait = {};
    Finish(hideAfter, onComplete);
}

void GameStateTransitionUI::Finish(bool hideAfter, const std::function<void()>& onComplete) {
    if (hideAfter) {
        // Hidden before the callback runs, so a callback that shows the object again is not
        // undone.
        GetSceneObject().SetActive(false);
    }
    if (onComplete) {
        onComplete();
    }
}

void GameStateTransitionUI::RegisterType() {
    Engine::ComponentRegistry::Instance()
        .Register<GameStateTransitionUI>("GameStateTransitionUI")
        .Reference("anim", &GameStateTransitionUI::anim)
        .Field("appearClipName", &GameStateTransitionUI::appearClipName)
        .Field("disappearClipName", &GameStateTransitionUI::disappearClipName);
}
