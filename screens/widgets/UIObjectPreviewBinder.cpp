/*
 * Passes a bound id from the view model to the ObjectPreview found on the same object. Bind looks
 * the preview up before the first update, and later updates follow changes of the one bound
 * property.
 */
#include "screens/widgets/UIObjectPreviewBinder.h"

#include "engine/scene/ComponentRegistry.h"

using Tolv::UISystem::Binding::AViewModel;

void UIObjectPreviewBinder::Bind() {
    UIBinderBase::Bind();
    preview = GetComponent<ObjectPreview>();
    UpdatePreview();
}

void UIObjectPreviewBinder::ViewModelBaseOnPropertyChanged(AViewModel&, const std::string& name) {
    if (name == objectIdBindingProperty.name) {
        UpdatePreview();
    }
}

void UIObjectPreviewBinder::UpdatePreview() {
    AViewModel* model = ViewModel();
    ObjectPreview* target = preview.Get();
    // Either side may be absent, and the update is then skipped.
    if (model == nullptr || target == nullptr) {
        return;
    }
    const auto value = objectIdBindingProperty.GetPropertyValue(*model);
    // The preview changes only when the value holds a string; with another type it keeps the
    // object it already had.
    if (const std::string* id = value.As<std::string>()) {
        target->SetObjectID(*id);
    }
}

void UIObjectPreviewBinder::RegisterType() {
    Engine::ComponentRegistry::Instance()
        .Register<UIObjectPreviewBinder>("UIObjectPreviewBinder")
        .Field("objectIdBindingProperty", &UIObjectPreviewBinder::objectIdBindingProperty)
        .Reference("viewModelBase",
                   static_cast<Engine::Handle<AViewModel> UIObjectPreviewBinder::*>(
                       &UIObjectPreviewBinder::viewModelBase));
}
