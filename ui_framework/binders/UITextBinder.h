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

protected:
    void Bind() override;
    void ViewModelBaseOnPropertyChanged(AViewModel& sender, const std::string& name) override;

private:
    Engine::Handle<Engine::Ui::Text> text;
    bool sized = false;
};

} // namespace Tolv::UISystem::Binding
