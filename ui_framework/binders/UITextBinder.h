#pragma once
// Shows bound values in a text through a composite format ("{0}/{1}"); a value that does not
// resolve shows as the empty text, and the two characters "\n" in the format become a line
// break.

#include <string>
#include <vector>

#include "engine/scene/Handle.h"
#include "engine/ui/Text.h"
#include "framework/formatting/CompositeFormat.h"
#include "ui_framework/binding/BindingProperty.h"
#include "ui_framework/binding/UIBinderBase.h"

namespace Tolv::UISystem::Binding {

class UITextBinder : public UIBinderBase {
public:
    std::vector<BindingProperty> bindProperties;
    std::string format = "{0}";
    /// Sized to the bindings on the first refresh and never resized.
    std::vector<Framework::Utils::FormatValue> values;

    void Refresh();
    static void RegisterType();

    /// values[i] := the value of bindings[i] read from the model, or the empty text when there
    /// is none (no model, a name that does not resolve).
    static void ReadValues(std::vector<BindingProperty>& bindings, AViewModel* model,
                           std::vector<Framework::Utils::FormatValue>& values);
    /// The format filled with the values, each backslash-n pair made a line break; throws
    /// Framework::Utils::FormatError for a format that does not read or names a missing value.
    static std::string Compose(const std::string& format,
                               const std::vector<Framework::Utils::FormatValue>& values);

protected:
    void Bind() override;
    void ViewModelBaseOnPropertyChanged(AViewModel& sender, const std::string& name) override;

private:
    Engine::Handle<Engine::Ui::Text> text;
    bool sized = false;
};

} // namespace Tolv::UISystem::Binding
