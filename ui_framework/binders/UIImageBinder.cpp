/*
 * Shows a bound value on an image: Bind fetches the image, and Refresh reads the property and
 * hands it to the subclass's Apply.
 */
#include "ui_framework/binders/UIImageBinder.h"

namespace Tolv::UISystem::Binding {

void UIImageBinderBase::Bind() {
    UIBinderBase::Bind();
    image = GetComponent<Engine::Ui::Image>();
    Refresh();
}

void UIImageBinderBase::ViewModelBaseOnPropertyChanged(AViewModel&, const std::string& name) {
    if (name == spriteBindingProperty.name) {
        Refresh();
    }
}

void UIImageBinderBase::Refresh() {
    Engine::Ui::Image* target = image.Get();
    if (target == nullptr) {
        return;
    }
    AViewModel* model = ViewModel();
    // Without a view model an empty value is applied, which clears the sprite or resets the colour
    // to white instead of leaving the old look.
    Apply(model != nullptr ? spriteBindingProperty.GetPropertyValue(*model) : BoundValue(),
          *target);
}

void UIImageSpriteBinder::Apply(const BoundValue& value, Engine::Ui::Image& target) {
    // Pointers to const and to mutable sprites are different types to As, so both are tried.
    if (const auto* sprite = value.As<std::shared_ptr<const Engine::Sprite>>()) {
        target.sprite = *sprite;
    } else if (const auto* mutableSprite = value.As<std::shared_ptr<Engine::Sprite>>()) {
        target.sprite = *mutableSprite;
    } else {
        target.sprite = nullptr;
    }
}

void UIImageColorBinder::Apply(const BoundValue& value, Engine::Ui::Image& target) {
    const auto* color = value.As<Engine::Color>();
    target.color = color != nullptr ? *color : Engine::Color{1, 1, 1, 1};
}

} // namespace Tolv::UISystem::Binding
