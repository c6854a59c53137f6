/*
 * Composes the bound values into one string and puts it in the input field. Bind finds the field
 * and fills it, and later property changes come back through UpdateText, which reads the whole set
 * again instead of patching one value.
 */
#include "screens/widgets/UIInputFieldBinder.h"

#include <exception>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"
#include "framework/debug/Dbg.h"
#include "ui_framework/binders/UITextBinder.h"

using Tolv::UISystem::Binding::AViewModel;
using Tolv::UISystem::Binding::UITextBinder;

void UIInputFieldBinder::Bind() {
    UIBinderBase::Bind();
    text = GetComponent<Engine::Ui::InputField>();
    UpdateText();
}

void UIInputFieldBinder::ViewModelBaseOnPropertyChanged(AViewModel&, const std::string& name) {
    // One match is enough, since UpdateText reads every binding; returning here avoids a second
    // update when two bindings share a name.
    for (const auto& binding : bindProperties) {
        if (binding.name == name) {
            UpdateText();
            return;
        }
    }
}

void UIInputFieldBinder::UpdateText() {
    // The slots in `values` line up with `bindProperties` and start as empty strings. They are
    // kept between updates and passed to ReadValues each time.
    if (!sized) {
        values.assign(bindProperties.size(), std::string());
        sized = true;
    }
    std::string shown;
    try {
        UITextBinder::ReadValues(bindProperties, ViewModel(), values);
        shown = UITextBinder::Compose(format, values);
    } catch (const std::exception& error) {
        Tolv::Framework::Utils::Dbg::LogError("Input field format '" + format + "' of " +
                                              GetSceneObject().Name() + ": " + error.what());
        shown = format;
    }
    if (Engine::Ui::InputField* field = text.Get()) {
        field->SetText(std::move(shown));
    }
}

void UIInputFieldBinder::RegisterType() {
    Engine::ComponentRegistry::Instance()
        .Register<UIInputFieldBinder>("UIInputFieldBinder")
        .Field("bindProperties", &UIInputFieldBinder::bindProperties)
        .Field("format", &UIInputFieldBinder::format)
        .Reference("viewModelBase", static_cast<Engine::Handle<AViewModel> UIInputFieldBinder::*>(
                                        &UIInputFieldBinder::viewModelBase));
}
