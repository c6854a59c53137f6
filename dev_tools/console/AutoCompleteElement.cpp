/*
 * Keeps an entry's text colour in step with pointer and selection events, and runs a stored action
 * on a click. Each event override lets Button react first, then changes one flag and recolours the
 * text. Set gives the entry a new text and action, so one object can serve many suggestions in
 * turn.
 */
#include "dev_tools/console/AutoCompleteElement.h"

#include "engine/scene/ComponentRegistry.h"

namespace Tolv::Dev::Console {

void AutoCompleteElement::OnCreated() {
    Button::OnCreated();
    clicked = onClick.listeners.Subscribe([this] {
        if (onSelected) {
            // A copy: the action may pool this entry and give it a new one.
            const std::function<void()> action = onSelected;
            action();
        }
    });
}

void AutoCompleteElement::OnDisabled() {
    Button::OnDisabled();
    // An entry switched off while hovered or pressed may miss the matching exit or up event; with
    // its flag left set it would come back highlighted.
    selected = hovered = pressed = false;
    ApplyColour();
}

void AutoCompleteElement::Set(const std::string& text, std::function<void()> action) {
    if (Engine::Ui::Text* label = contentText.Get()) {
        label->SetText(text);
    }
    onSelected = std::move(action);
    // The list selects an entry only after calling Set, so clearing the flags here does not undo
    // that selection.
    selected = hovered = pressed = false;
    ApplyColour();
}

// Works from all three flags together, so an entry that is still selected stays highlighted when
// the pointer leaves it.
void AutoCompleteElement::ApplyColour() {
    if (Engine::Ui::Text* label = contentText.Get()) {
        label->color = IsHighlighted() ? selectedTextColor : unselectedTextColor;
    }
}

void AutoCompleteElement::OnPointerEnter(Engine::Ui::PointerEventData& data) {
    Button::OnPointerEnter(data);
    hovered = true;
    ApplyColour();
}

void AutoCompleteElement::OnPointerExit(Engine::Ui::PointerEventData& data) {
    Button::OnPointerExit(data);
    hovered = false;
    ApplyColour();
}

void AutoCompleteElement::OnPointerDown(Engine::Ui::PointerEventData& data) {
    Button::OnPointerDown(data);
    pressed = true;
    ApplyColour();
}

void AutoCompleteElement::OnPointerUp(Engine::Ui::PointerEventData& data) {
    Button::OnPointerUp(data);
    pressed = false;
    ApplyColour();
}

void AutoCompleteElement::OnSelect(Engine::Ui::BaseEventData& data) {
    Button::OnSelect(data);
    selected = true;
    ApplyColour();
}

void AutoCompleteElement::OnDeselect(Engine::Ui::BaseEventData& data) {
    Button::OnDeselect(data);
    selected = false;
    ApplyColour();
}

void AutoCompleteElement::RegisterType() {
    using Read = std::function<void(AutoCompleteElement&, const Engine::Json&)>;
    auto builder =
        Engine::ComponentRegistry::Instance().Register<AutoCompleteElement>("AutoCompleteElement");
    // Adds the base Selectable's fields to the same builder, beside the entry's own.
    Engine::Ui::Selectable::RegisterSelectableFields(builder);
    builder.Reference("contentText", &AutoCompleteElement::contentText)
        .Field("unselectedTextColor", Read([](AutoCompleteElement& e, const Engine::Json& v) {
                   e.unselectedTextColor = Engine::Ui::Graphic::ReadColor(v);
               }))
        .Field("selectedTextColor", Read([](AutoCompleteElement& e, const Engine::Json& v) {
                   e.selectedTextColor = Engine::Ui::Graphic::ReadColor(v);
               }));
}

} // namespace Tolv::Dev::Console
