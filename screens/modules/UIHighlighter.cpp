/*
 * Lifts an element by adding a sorting canvas to its object, together with either a raycaster or a
 * canvas group that turns touches off, and drops it by destroying what was added. The three
 * component handles are the state: they show what is there now, so lifting an already lifted
 * element changes just its touch mode. Going live and being destroyed are passed on to the current
 * highlight module when there is one.
 */
#include "screens/modules/UIHighlighter.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GraphicRaycaster.h"
#include "screens/modules/HighlightModule.h"

void UIHighlighter::Highlight(bool raycast) {
    Engine::SceneObject& object = GetSceneObject();
    // The layer is saved on the first lift alone; saving it again would record the canvas's layer
    // and lose the element's own.
    if (!canvas) {
        // Drawn on its own now, the element must be on the render layer of the camera that draws
        // the canvas above it.
        previousLayer = object.Layer();
        if (Engine::SceneObject* above = object.Parent()) {
            if (Engine::Ui::Canvas* outer = above->GetComponentAbove<Engine::Ui::Canvas>()) {
                object.SetLayer(outer->RootCanvas().GetSceneObject().Layer());
            }
        }
        auto& added = object.AddComponent<Engine::Ui::Canvas>();
        added.overrideSorting = true;
        added.sortingLayerName = Constants::SORTING_LAYER;
        added.sortingOrder = Constants::SORTING_ORDER;
        added.additionalShaderChannels = Constants::ADDITIONAL_SHADER_CHANNELS;
        canvas = &added;
    }
    // At most one of raycaster and touchesOff is set: either branch removes the other's component
    // before adding its own.
    if (raycast) {
        if (touchesOff) {
            Engine::SceneObject::Destroy(touchesOff.Get());
            touchesOff = nullptr;
        }
        if (!raycaster) {
            raycaster = &object.AddComponent<Engine::Ui::GraphicRaycaster>();
        }
    } else {
        if (raycaster) {
            Engine::SceneObject::Destroy(raycaster.Get());
            raycaster = nullptr;
        }
        if (!touchesOff) {
            auto& group = object.AddComponent<Engine::Ui::CanvasGroup>();
            group.blocksRaycasts = false;
            touchesOff = &group;
        }
    }
}

void UIHighlighter::RemoveHighlight() {
    if (raycaster) {
        Engine::SceneObject::Destroy(raycaster.Get());
    }
    raycaster = nullptr;
    if (touchesOff) {
        Engine::SceneObject::Destroy(touchesOff.Get());
    }
    touchesOff = nullptr;
    // previousLayer is meaningful only after a lift, so an element that was not lifted keeps its
    // layer.
    if (canvas) {
        Engine::SceneObject::Destroy(canvas.Get());
        GetSceneObject().SetLayer(previousLayer);
    }
    canvas = nullptr;
}

void UIHighlighter::OnEnabled() {
    if (HighlightModule* module = HighlightModule::Current()) {
        module->Register(*this);
    }
}

void UIHighlighter::OnDestroyed() {
    if (HighlightModule* module = HighlightModule::Current()) {
        module->Unregister(*this);
    }
}

void UIHighlighter::RegisterType() {
    Engine::ComponentRegistry::Instance()
        .Register<UIHighlighter>("UIHighlighter")
        .Field("id", &UIHighlighter::id);
}
