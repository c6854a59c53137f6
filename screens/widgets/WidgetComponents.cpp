/*
 * Fills two registries in turn: first the component types, through each class's RegisterType, then
 * the methods that can be called by name.
 */
#include "screens/widgets/WidgetComponents.h"

#include "engine/scene/ComponentMethods.h"
#include "screens/widgets/AnimatedText.h"
#include "screens/widgets/AnimatedToggle.h"
#include "screens/widgets/CrystalView.h"
#include "screens/widgets/FadeAnimation.h"
#include "screens/widgets/HoldButton.h"
#include "screens/widgets/ResizeRectTransform.h"
#include "screens/widgets/ScaleAnimation.h"
#include "screens/widgets/UIInputFieldBinder.h"
#include "screens/widgets/UIObjectPreviewBinder.h"

void WidgetComponents::Register() {
    AnimatedToggle::RegisterType();
    HoldButton::RegisterType();
    AnimatedText::RegisterType();
    FadeAnimation::RegisterType();
    ScaleAnimation::RegisterType();
    ResizeRectTransform::RegisterType();
    CrystalView::RegisterType();
    UIInputFieldBinder::RegisterType();
    UIObjectPreviewBinder::RegisterType();

    // The strings are the names that layouts use, so changing one breaks the layouts that call it,
    // while the C++ method can be renamed freely. ResizeX and ResizeY take a float, the fade and
    // scale methods no argument. A new method that layouts should call needs its own entry here,
    // as RegisterType covers only the type and its fields.
    auto& methods = Engine::ComponentMethods::Instance();
    methods.Register<AnimatedToggle>("OnClicked", &AnimatedToggle::OnClicked);
    methods.Register<FadeAnimation>("FadeIn", &FadeAnimation::FadeIn);
    methods.Register<FadeAnimation>("FadeOut", &FadeAnimation::FadeOut);
    methods.Register<ScaleAnimation>("Play", &ScaleAnimation::Play);
    methods.Register<ScaleAnimation>("Stop", &ScaleAnimation::Stop);
    methods.Register<ResizeRectTransform>("ResizeX", &ResizeRectTransform::ResizeX);
    methods.Register<ResizeRectTransform>("ResizeY", &ResizeRectTransform::ResizeY);
}
