/*
 * Finds the binder's view model when none is set and holds the announcement subscription between
 * Bind and Unbind.
 */
#include "ui_framework/binding/UIBinderBase.h"

#include "engine/scene/SceneObject.h"

namespace Tolv::UISystem::Binding {

void UIBinderBase::Bind() {
    if (!viewModelBase) {
        viewModelBase = GetSceneObject().GetComponentAbove<AViewModel>();
    }
    // Dropped before the check, so a null model leaves no old subscription.
    subscription.Reset();
    if (AViewModel* model = viewModelBase.Get()) {
        subscription = model->PropertyChanged().Subscribe(
            [this](AViewModel& sender, const std::string& name) { Announced(sender, name); });
    }
}

void UIBinderBase::Unbind() {
    subscription.Reset();
}

} // namespace Tolv::UISystem::Binding
