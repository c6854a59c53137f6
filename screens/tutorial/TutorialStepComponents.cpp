/*
 * Registers the tutorial panel and its step components by name, and holds the run-time behaviour
 * of the next button and the clickable area. TutorialStepComponents::Register is the entry point:
 * it registers the simple steps itself and delegates to RegisterType where a type has its own.
 * Handles to scene objects or components go through Reference, plain values through Field. At run
 * time a click on the next button becomes a tutorial event, while the clickable area answers
 * raycasts from its list of rectangles.
 */
#include "screens/tutorial/TutorialStepComponents.h"

#include <functional>

#include "engine/scene/ComponentMethods.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectLayout.h"
#include "screens/tutorial/ClickableArea.h"
#include "screens/tutorial/NextButton.h"
#include "screens/tutorial/SwipeTutorialStep.h"
#include "screens/tutorial/TutorialEvents.h"
#include "screens/tutorial/TutorialPanel.h"
#include "screens/tutorial/TutorialSteps.h"

// The event carries this button's id, so a listener can tell which button was pressed.
void NextButton::Clicked() {
    TutorialEvents::NextButtonClicked.SendEvent(NextButtonClickedTutorialEventData{id});
}

// Clicked goes into the method registry as well as the id into the field table; that name is a key
// for lookup, so renaming the C++ method must not change the string.
void NextButton::RegisterType() {
    Engine::ComponentRegistry::Instance()
        .Register<NextButton>("NextButton")
        .Field("id", &NextButton::id);
    Engine::ComponentMethods::Instance().Register<NextButton>("Clicked", &NextButton::Clicked);
}

// The answer is inverted: a point inside a listed rectangle is not valid for this object, and a
// point outside them all is. The list thus cuts holes into the area rather than describing it.
bool ClickableArea::IsRaycastLocationValid(Engine::Vector2 screenPoint,
                                           const Engine::Camera* eventCamera) const {
    // Without an active object or a listed rectangle there are no holes, so every point counts.
    if (!GetSceneObject().IsActiveInHierarchy() || rectTransforms.empty()) {
        return true;
    }
    for (const Engine::Handle<Engine::SceneObject>& area : rectTransforms) {
        // An empty handle or an object without a rectangle is skipped and the remaining areas
        // still count.
        const Engine::RectTransform* rect = area ? area->GetRectTransform() : nullptr;
        if (rect != nullptr &&
            Engine::Ui::RectLayout::ContainsScreenPoint(*rect, screenPoint, eventCamera)) {
            return false;
        }
    }
    return true;
}

void ClickableArea::RegisterType() {
    Engine::ComponentRegistry::Instance()
        .Register<ClickableArea>("ClickableArea")
        .Reference("rectTransforms", &ClickableArea::rectTransforms);
}

void SwipeTutorialStep::RegisterType() {
    Engine::ComponentRegistry::Instance()
        .Register<SwipeTutorialStep>("SwipeTutorialStep")
        .Field("collectibleType", std::function<void(SwipeTutorialStep&, const Engine::Json&)>(
                                      [](SwipeTutorialStep& step, const Engine::Json& value) {
                                          // The data holds the enum as an integer, so a reader
                                          // function converts it instead of a plain member
                                          // pointer.
                                          step.collectibleType =
                                              static_cast<Type>(value.get<std::int32_t>());
                                      }))
        .Reference("fingerAnimation", &SwipeTutorialStep::fingerAnimation)
        .Field("requiredCollects", &SwipeTutorialStep::requiredCollects);
}

// Has to run before a step template is built, since templates name these types by the strings
// given here. Types without fields, such as BlockInput, still need their entry for that reason.
void TutorialStepComponents::Register() {
    auto& registry = Engine::ComponentRegistry::Instance();
    TutorialPanel::RegisterType();
    registry.Register<BlockInput>("BlockInput");
    registry.Register<CompleteTutorialFlow>("CompleteTutorialFlow")
        .Field("flowId", &CompleteTutorialFlow::flowId);
    registry.Register<FadeInTutorialStep>("FadeInTutorialStep")
        .Reference("canvasGroup", &FadeInTutorialStep::canvasGroup)
        .Field("duration", &FadeInTutorialStep::duration)
        .Field("delay", &FadeInTutorialStep::delay);
    registry.Register<HighlightBoard>("HighlightBoard")
        .Field("pieceIds", &HighlightBoard::pieceIds)
        .Field("tilePositions", &HighlightBoard::tilePositions)
        .Field("useSortingOrders", &HighlightBoard::useSortingOrders);
    registry.Register<HighlightUI>("HighlightUI").Field("objects", &HighlightUI::objects);
    registry.Register<ResizeForWorld>("ResizeForWorld");
    registry.Register<SetWorldPosition>("SetWorldPosition")
        .Field("worldPosition", &SetWorldPosition::worldPosition)
        .Field("frameDelay", &SetWorldPosition::frameDelay);
    NextButton::RegisterType();
    ClickableArea::RegisterType();
    SwipeTutorialStep::RegisterType();
}
