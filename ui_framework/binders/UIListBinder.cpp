/*
 * Builds scene objects from a bound value: a list controller gets one element per item of a bound
 * list, and a template binder keeps one instance under itself. Both refresh once when bound and
 * again whenever their own property name is announced. A refresh reads the value first and touches
 * the existing objects only once that value proves usable.
 */
#include "ui_framework/binders/UIListBinder.h"

#include "ui_framework/binding/ViewModelBase.h"

namespace Tolv::UISystem::Binding {

using Framework::Utils::ListController;

void UIListBinder::Bind() {
    UIBinderBase::Bind();
    Refresh();
}

void UIListBinder::Unbind() {
    if (ListController* list = listController.Get()) {
        list->ClearList();
    }
    UIBinderBase::Unbind();
}

void UIListBinder::ViewModelBaseOnPropertyChanged(AViewModel&, const std::string& name) {
    if (name == listBindingProperty.name) {
        Refresh();
    }
}

void UIListBinder::Refresh() {
    AViewModel* model = ViewModel();
    ListController* list = listController.Get();
    if (model == nullptr || list == nullptr) {
        return;
    }
    const BoundValue value = listBindingProperty.GetPropertyValue(*model);
    const BoundList* items = value.As<BoundList>();
    // Anything but a BoundList leaves the shown elements alone, while an empty BoundList goes on
    // and clears them.
    if (items == nullptr) {
        return;
    }
    // The list may change while elements start: work on a copy of the items.
    const BoundList copy = *items;
    list->ClearList();
    for (const std::any& item : copy) {
        ListController::ListElementHandle* handle = nullptr;
        // A plain item is its own data. The two wrapper types are unwrapped below, so the
        // element's view model receives the inner data and not the wrapper.
        std::any data = item;
        if (const auto* indexed = std::any_cast<ListBindingIndexData>(&item)) {
            handle = &list->AddElementWithIndex(indexed->index);
            data = indexed->data;
        } else if (const auto* resourced = std::any_cast<ListBindingResourceData>(&item)) {
            if (Engine::SceneObject* source = resourced->resource.Get()) {
                handle = &list->AddElementWithResource(*source);
            }
            data = resourced->data;
        } else {
            handle = &list->AddElement();
        }
        // Still null when the item's own template object is gone: that item is skipped and the
        // rest are still shown.
        if (handle == nullptr) {
            continue;
        }
        Engine::SceneObject* element = handle->go.Get();
        auto* elementModel = element != nullptr ? element->GetComponent<ViewModelBase>() : nullptr;
        if (elementModel != nullptr) {
            elementModel->Initialize(data);
            // The callback holds a handle instead of the raw pointer, because the view model may
            // already be gone when the element is destroyed.
            Engine::Handle<ViewModelBase> kept(elementModel);
            handle->OnDestroy([kept](Engine::SceneObject*) {
                if (ViewModelBase* itemModel = kept.Get()) {
                    itemModel->Destroy();
                }
            });
        }
    }
}

void UITemplateBinder::Bind() {
    UIBinderBase::Bind();
    Refresh();
}

void UITemplateBinder::ViewModelBaseOnPropertyChanged(AViewModel&, const std::string& name) {
    if (name == templateResourceBindingProperty.name) {
        Refresh();
    }
}

void UITemplateBinder::Refresh() {
    AViewModel* model = ViewModel();
    if (model == nullptr) {
        return;
    }
    const BoundValue value = templateResourceBindingProperty.GetPropertyValue(*model);
    Engine::SceneObject* source = nullptr;
    if (const auto* pointer = value.As<Engine::SceneObject*>()) {
        source = *pointer;
    } else if (const auto* handle = value.As<Engine::Handle<Engine::SceneObject>>()) {
        // An empty handle means no template was given and keeps the current instance, unlike a
        // handle whose object has since been destroyed.
        if (handle->IsEmpty()) {
            return;
        }
        source = handle->Get();
        if (source == nullptr) {
            // A destroyed template: the old instance goes and no new one is made.
            if (Engine::SceneObject* current = go.Get()) {
                Engine::SceneObject::Destroy(current);
            }
            go.Reset();
            return;
        }
    } else {
        return;
    }
    if (source == nullptr) {
        return;
    }
    if (Engine::SceneObject* current = go.Get()) {
        Engine::SceneObject::Destroy(current);
    }
    go.Reset();
    Engine::SceneObject* instance = Engine::SceneObject::Instantiate(*source, &GetSceneObject());
    // The instance sits under the binder at its origin, unscaled and unrotated, so the template's
    // own placement does not carry over.
    instance->GetTransform().SetLocalPosition({0, 0, 0});
    instance->GetTransform().SetLocalScale({1, 1, 1});
    instance->GetTransform().SetLocalEulerAngles({0, 0, 0});
    go = instance;
}

} // namespace Tolv::UISystem::Binding
