#pragma once
// Shows bound values in the input field of its object through a composite format ("{0}/{1}"),
// as the text binder does for labels. A format that does not read (a placeholder naming a value
// that is not bound) shows as written and is logged.

#include <string>
#include <vector>

#include "engine/scene/Handle.h"
#include "engine/ui/InputField.h"
#include "framework/formatting/CompositeFormat.h"
#include "ui_framework/binding/BindingProperty.h"
#include "ui_framework/binding/UIBinderBase.h"

class UIInputFieldBinder final : public Tolv::UISystem::Binding::UIBinderBase {
public:
    std::vector<Tolv::UISystem::Binding::BindingProperty> bindProperties;
    std::string format = "{0}";

    UIInputFieldBinder() = default;
    UIInputFieldBinder(const UIInputFieldBinder& other)
        : UIBinderBase(other)
        , bindProperties(other.bindProperties)
        , format(other.format) {}

    void UpdateText();

    static void RegisterType();

protected:
    void Bind() override;
    void ViewModelBaseOnPropertyChanged(Tolv::UISystem::Binding::AViewModel& sender,
                                        const std::string& name) override;

private:
    Engine::Handle<Engine::Ui::InputField> text;
    /// Sized once, to the bindings, at the first update.
    std::vector<Tolv::Framework::Utils::FormatValue> values;
    bool sized = false;
};
