#include "ui_framework/binders/UITextBinder.h"

#include "engine/scene/ComponentRegistry.h"
#include "framework/debug/Dbg.h"
#include "ui_framework/binders/BoundValueConversions.h"

namespace Tolv::UISystem::Binding {

void UITextBinder::Bind() {
    UIBinderBase::Bind();
    text = GetComponent<Engine::Ui::Text>();
    Refresh();
}

void UITextBinder::ViewModelBaseOnPropertyChanged(AViewModel&, const std::string& name) {
    for (const BindingProperty& binding : bindProperties) {
        if (binding.name == name) {
            Refresh();
            return;
        }
    }
}

void UITextBinder::Refresh() {
    if (!sized) {
        values.assign(bindProperties.size(), std::string());
        sized = true;
    }
    AViewModel* model = ViewModel();
    for (std::size_t i = 0; i < bindProperties.size() && i < values.size(); ++i) {
        values[i] =
            model != nullptr
                ? BoundValueConversions::Formattable(bindProperties[i].GetPropertyValue(*model))
                : Framework::Utils::FormatValue(std::string());
    }
    std::string composed;
    try {
        composed = Framework::Utils::CompositeFormat::Format(format, values);
    } catch (const Framework::Utils::FormatError& error) {
        Framework::Utils::Dbg::LogError("Text format '" + format + "' of " +
                                        GetSceneObject().Name() + ": " + error.what());
        return;
    }
    for (std::size_t at = composed.find("\\n"); at != std::string::npos;
         at = composed.find("\\n", at + 1)) {
        composed.replace(at, 2, "\n");
    }
    if (Engine::Ui::Text* target = text.Get()) {
        target->SetText(composed);
    }
}

void UITextBinder::RegisterType() {
    Engine::ComponentRegistry::Instance()
        .Register<UITextBinder>("UITextBinder")
        .Field("bindProperties", &UITextBinder::bindProperties)
        .Field("format", &UITextBinder::format)
        .Reference("viewModelBase", static_cast<Engine::Handle<AViewModel> UITextBinder::*>(
                                        &UITextBinder::viewModelBase));
}

} // namespace Tolv::UISystem::Binding
