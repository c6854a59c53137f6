/*
 * Drives fill elements from a view model in two ways, by dividing two bound numbers or by passing
 * on one bound fraction. Both fetch the element in Bind before the first Apply, which writes
 * through that handle, and afterwards apply again only when a property they name changes.
 */
#include "ui_framework/binders/UIFillBinder.h"

#include "ui_framework/binders/BoundValueConversions.h"

namespace Tolv::UISystem::Binding {

float UIRatioBinderBase::Ratio() {
    AViewModel* model = ViewModel();
    if (model == nullptr) {
        return 0;
    }
    // Both sides are doubles before the division, so the integers 25 and 100 give 0.25, not 0.
    const double current =
        BoundValueConversions::Number(currentBindingProperty.GetPropertyValue(*model));
    const double max = BoundValueConversions::Number(maxBindingProperty.GetPropertyValue(*model));
    // An empty maximum fills nothing rather than writing NaN into the element.
    return max != 0 ? static_cast<float>(current / max) : 0.0f;
}

void UIRatioBinderBase::Bind() {
    UIBinderBase::Bind();
    FetchElement();
    Apply(Ratio());
}

void UIRatioBinderBase::ViewModelBaseOnPropertyChanged(AViewModel&, const std::string& name) {
    if (name == currentBindingProperty.name || name == maxBindingProperty.name) {
        Apply(Ratio());
    }
}

void UINormalizedBinderBase::Refresh() {
    if (AViewModel* model = ViewModel()) {
        if (const auto fraction = BoundValueConversions::Fraction(
                normalizedBindingProperty.GetPropertyValue(*model))) {
            Apply(*fraction);
        }
    }
}

void UINormalizedBinderBase::Bind() {
    UIBinderBase::Bind();
    FetchElement();
    Refresh();
}

void UINormalizedBinderBase::ViewModelBaseOnPropertyChanged(AViewModel&, const std::string& name) {
    if (name == normalizedBindingProperty.name) {
        Refresh();
    }
}

} // namespace Tolv::UISystem::Binding
