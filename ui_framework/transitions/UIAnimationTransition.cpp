/*
 * Starts the clip and leaves the reporting to a Wait routine, whose handle in `waiting` lets a
 * cancel or a new Play stop it before it reports.
 */
#include "ui_framework/transitions/UIAnimationTransition.h"

#include "engine/scene/SceneObject.h"

namespace Tolv::UISystem {

void UIAnimationTransition::CancelTransition() {
    StopRoutine(waiting);
    waiting = {};
}

void UIAnimationTransition::Play(const std::string& clipName, Completion onComplete) {
    CancelTransition();
    Engine::AnimationPlayer* player = anim.Get();
    if (clipName.empty() || player == nullptr) {
        if (onComplete) {
            onComplete();
        }
        return;
    }
    player->Play(clipName);
    const float length = player->ClipLength(clipName);
    if (!IsLive()) {
        // A routine cannot run on an inactive object; nothing would ever report.
        if (onComplete) {
            onComplete();
        }
        return;
    }
    waiting = StartRoutine(Wait(length, std::move(onComplete)));
}

Engine::Routine UIAnimationTransition::Wait(float seconds, Completion onComplete) {
    co_await Engine::WaitForSeconds{seconds};
    // Cleared before the completion runs: that call may start another clip and store a new handle,
    // which clearing afterwards would lose.
    waiting = {};
    if (onComplete) {
        onComplete();
    }
}

} // namespace Tolv::UISystem
