#pragma once
// Registers the transition components by type name for scenes and templates read from data:
// "UIFadeTransition", "UIScaleTransition", "UISlideTransition", "UIAnimationTransition".

namespace Tolv::UISystem {

class TransitionComponents {
public:
    static void Register();
};

} // namespace Tolv::UISystem
