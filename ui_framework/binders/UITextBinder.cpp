/*
 * Fills a composite format with the bound values and shows the result in the text component of its
 * own object. Binding looks that component up and refreshes; later an announcement of one of the
 * bound names refreshes again. Each refresh reads all the values anew, since the format may
 * combine them.
 */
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
            // One refresh covers all bindings, so a name bound twice does not compose the text
            // twice.
            return;
        }
    }
}

void UITextBinder::ReadValues(std::vector<BindingProperty>& bindings, AViewModel* model,
                              std::vector<Framework::Utils::FormatValue>& values) {
    // Stops at the shorter of the two vectors, so values must be sized beforehand; Refresh does
    // that.
    for (std::size_t i = 0; i < bindings.size() && i < values.size(); ++i) {
        values[i] = model != nullptr
                        ? BoundValueConversions::Formattable(bindings[i].GetPropertyValue(*model))
                        : Framework::Utils::FormatValue(std::string());
    }
}

std::string UITextBinder::Compose(const std::string& format,
                                  const std::vector<Framework::Utils::FormatValue>& values) {
    std::string composed = Framework::Utils::CompositeFormat::Format(format, values);
    // Runs after formatting, so a pair brought in by a value is replaced too. The break takes one
    // character in place of two, hence the search goes on at the next position.
    for (std::size_t at = composed.find("\\n"); at != std::string::npos;
         at = composed.find("\\n", at + 1)) {
        composed.replace(at, 2, "\n");
    }
    return composed;
}

void UITextBinder::Refresh() {
    if (!sized) {
        values.assign(bindProperties.size(), std::string());
        sized = true;
    }
    ReadValues(bindProperties, ViewModel(), values);
    std::string composed;
    // A format that fails is logged and the text keeps what it showed before.
    try {
        composed = Compose(format, values);
    } catch (const Framework::Utils::FormatError& error) {
        Framework::Utils::Dbg::LogError("Text format '" + format + "' of " +
                                        GetSceneObject().Name() + ": " + error.what());
        return;
    }
    if (Engine::Ui::Text* target = text.Get()) {
        target->SetText(composed);
    }
}

void UITextBinder::RegisterType() {
    // The cast turns the pointer to the inherited field into one of this class, as the other
    // registered fields are.
    Engine::ComponentRegistry::Instance()
        .Register<UITextBinder>("UITextBinder")
        .Field("bindProperties", &UITextBinder::bindProperties)
        .Field("format", &UITextBinder::format)
        .Reference("viewModelBase", static_cast<Engine::Handle<AViewModel> UITextBinder::*>(
                                        &UITextBinder::viewModelBase));
}

} // namespace Tolv::UISystem::Binding
