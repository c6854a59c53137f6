/*
 * Plays a card's appear or disappear clip and reports its end. Show and Hide both go through
 * PlayClip, which starts the clip, reads its length and hands that, the layout group and the
 * callback to a main loop routine. The callback is moved along this path and is called at most
 * once, when the time is used up.
 */
#include "screens/quests_panel/UIOrderAnimation.h"

#include <utility>

#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/LayoutUtility.h"
#include "gameplay/services/GameplayServices.h"

namespace {

Engine::Routine RelayoutFor(float length, Engine::Handle<Engine::Ui::HorizontalLayoutGroup> group,
                            std::function<void()> onComplete) {
    // With a length of 0.25 s and frames of 0.125 s the list is laid out twice and the callback
    // runs on the third pass. A length of zero, as when there is no player, skips the loop.
    float t = length;
    while (t > 0) {
        // The handle is resolved anew each frame because the group may go away meanwhile; the
        // countdown still runs on, so the callback is not lost.
        if (Engine::Ui::HorizontalLayoutGroup* layout = group.Get()) {
            if (Engine::RectTransform* rect = layout->GetSceneObject().GetRectTransform()) {
                Engine::Ui::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
            }
        }
        t -= static_cast<float>(Engine::Time::DeltaTime());
        co_await Engine::NextFrame{};
    }
    if (onComplete) {
        onComplete();
    }
}

} // namespace

void UIOrderAnimation::Show(std::function<void()> onAnimationComplete) {
    PlayClip(appearClipName, std::move(onAnimationComplete));
}

void UIOrderAnimation::Hide(std::function<void()> onAnimationComplete) {
    PlayClip(disappearClipName, std::move(onAnimationComplete));
}

void UIOrderAnimation::PlayClip(const std::string& clip,
                                std::function<void()> onAnimationComplete) {
    float length = 0;
    if (Engine::AnimationPlayer* player = anim.Get()) {
        player->Play(clip);
        length = player->ClipLength(clip);
    }
    auto* mainLoop = GameplayServices::MainLoop();
    // Without a main loop nothing could count the time, so the callback runs at once and its
    // caller is not left waiting.
    if (mainLoop == nullptr) {
        if (onAnimationComplete) {
            onAnimationComplete();
        }
        return;
    }
    mainLoop->AttachCoroutine(RelayoutFor(length, layoutGroup, std::move(onAnimationComplete)));
}

void UIOrderAnimation::RegisterType() {
    auto builder =
        Engine::ComponentRegistry::Instance().Register<UIOrderAnimation>("UIOrderAnimation");
    builder.Reference("layoutGroup", &UIOrderAnimation::layoutGroup)
        .Reference("anim", &UIOrderAnimation::anim)
        .Field("appearClipName", &UIOrderAnimation::appearClipName)
        .Field("disappearClipName", &UIOrderAnimation::disappearClipName);
}
