/*
 * Registers the four transition components, each with the fields that data may set. The three
 * eased ones share their field list through the UIEaseTransition template, while the clip-based
 * one lists its own.
 */
#include "ui_framework/transitions/TransitionComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "ui_framework/transitions/UIAnimationTransition.h"
#include "ui_framework/transitions/UIFadeTransition.h"
#include "ui_framework/transitions/UIScaleTransition.h"
#include "ui_framework/transitions/UISlideTransition.h"

namespace Tolv::UISystem {

void TransitionComponents::Register() {
    auto& registry = Engine::ComponentRegistry::Instance();
    auto fade = registry.Register<UIFadeTransition>("UIFadeTransition");
    // The template argument is the type of the animated value: float for the fade, Vector3 for the
    // scale, Vector2 for the slide. Each instantiation is a separate class, so the shared fields
    // are added once for each component.
    UIEaseTransition<float>::RegisterFields(fade);
    auto scale = registry.Register<UIScaleTransition>("UIScaleTransition");
    UIEaseTransition<Engine::Vector3>::RegisterFields(scale);
    auto slide = registry.Register<UISlideTransition>("UISlideTransition");
    UIEaseTransition<Engine::Vector2>::RegisterFields(slide);
    registry.Register<UIAnimationTransition>("UIAnimationTransition")
        .Field("isManualRegistration", &UIAnimationTransition::isManualRegistration)
        .Field("appearClipName", &UIAnimationTransition::appearClipName)
        .Field("disappearClipName", &UIAnimationTransition::disappearClipName)
        .Reference("anim", &UIAnimationTransition::anim);
}

} // namespace Tolv::UISystem
