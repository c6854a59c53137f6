/*
 * Keeps the bound property as scene data and the preview handle as run-time state, which Bind
 * fills.
 */
#pragma once
// Shows the object whose configuration id is bound (a text) in the object preview of its object.

#include <string>

#include "engine/scene/Handle.h"
#include "screens/preview/ObjectPreview.h"
#include "ui_framework/binding/BindingProperty.h"
#include "ui_framework/binding/UIBinderBase.h"

class UIObjectPreviewBinder final : public Tolv::UISystem::Binding::UIBinderBase {
public:
    Tolv::UISystem::Binding::BindingProperty objectIdBindingProperty;

    UIObjectPreviewBinder() = default;
    // The preview handle is left out on purpose: a copy starts with an empty one and gets its own
    // from Bind, not the preview of the source object.
    UIObjectPreviewBinder(const UIObjectPreviewBinder& other)
        : UIBinderBase(other)
        , objectIdBindingProperty(other.objectIdBindingProperty) {}

    void UpdatePreview();

    static void RegisterType();

protected:
    void Bind() override;
    void ViewModelBaseOnPropertyChanged(Tolv::UISystem::Binding::AViewModel& sender,
                                        const std::string& name) override;

private:
    Engine::Handle<ObjectPreview> preview;
};
