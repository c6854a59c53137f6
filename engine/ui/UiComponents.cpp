/*
 * Fills the component registry at start-up by running the RegisterType of one UI class after
 * another. CanvasGroup is the exception: its name and fields are registered directly here. A new
 * component has to be added to this list before data can name it.
 */
#include "engine/ui/UiComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/StandaloneInputModule.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace Engine::Ui {

void UiComponents::Register() {
    Canvas::RegisterType();
    Image::RegisterType();
    RawImage::RegisterType();
    GraphicRaycaster::RegisterType();
    EventSystem::RegisterType();
    StandaloneInputModule::RegisterType();
    Button::RegisterType();
    Text::RegisterType();
    HorizontalLayoutGroup::RegisterType();
    VerticalLayoutGroup::RegisterType();
    LayoutElement::RegisterType();
    ContentSizeFitter::RegisterType();
    RectMask2D::RegisterType();
    Toggle::RegisterType();
    ToggleGroup::RegisterType();
    Slider::RegisterType();
    ScrollRect::RegisterType();
    InputField::RegisterType();
    // The strings are the names that data uses and the member pointers say where each value goes.
    // Renaming a member leaves existing data readable as long as its string stays the same.
    ComponentRegistry::Instance()
        .Register<CanvasGroup>("CanvasGroup")
        .Field("alpha", &CanvasGroup::alpha)
        .Field("interactable", &CanvasGroup::interactable)
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
        .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
}

} // namespace Engine::Ui
