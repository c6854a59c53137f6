#pragma once
// An order card's slide in or out: plays a clip and, for the clip's length in game time, lays the
// list out again every frame so the other cards move aside with it. The routine runs on the main
// loop, so it ends even when the panel is hidden meanwhile.

#include <functional>
#include <string>

#include "engine/anim/AnimationPlayer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/LayoutGroup.h"

class UIOrderAnimation final : public Engine::Component {
public:
    Engine::Handle<Engine::Ui::HorizontalLayoutGroup> layoutGroup;
    Engine::Handle<Engine::AnimationPlayer> anim;
    std::string appearClipName;
    std::string disappearClipName;

    void Show(std::function<void()> onAnimationComplete = {});
    void Hide(std::function<void()> onAnimationComplete = {});

    static void RegisterType();

private:
    void PlayClip(const std::string& clip, std::function<void()> onAnimationComplete);
};
