#pragma once
// One entry of the suggestion list: a button whose text shows the selected colour while it is
// selected, hovered or pressed and the unselected colour otherwise; activating it (a click, or
// Submit while selected) runs its action.

#include <functional>

#include "engine/math/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace Tolv::Dev::Console {

class AutoCompleteElement : public Engine::Ui::Button {
public:
    AutoCompleteElement() = default;
    /// Copies what the template sets, not the action or the listeners.
    AutoCompleteElement(const AutoCompleteElement& other)
        : Button(other)
        , contentText(other.contentText)
        , unselectedTextColor(other.unselectedTextColor)
        , selectedTextColor(other.selectedTextColor) {}

    Engine::Handle<Engine::Ui::Text> contentText;
    Engine::Color unselectedTextColor{0.85f, 0.85f, 0.85f, 1.0f};
    Engine::Color selectedTextColor{1.0f, 0.85f, 0.2f, 1.0f};
    std::function<void()> onSelected;

    /// Shows `text` in the unselected colour and runs `action` when activated.
    void Set(const std::string& text, std::function<void()> action);
    bool IsHighlighted() const { return selected || hovered || pressed; }

    void OnPointerEnter(Engine::Ui::PointerEventData& data) override;
    void OnPointerExit(Engine::Ui::PointerEventData& data) override;
    void OnPointerDown(Engine::Ui::PointerEventData& data) override;
    void OnPointerUp(Engine::Ui::PointerEventData& data) override;
    void OnSelect(Engine::Ui::BaseEventData& data) override;
    void OnDeselect(Engine::Ui::BaseEventData& data) override;

    static void RegisterType();

protected:
    void OnCreated() override;
    void OnDisabled() override;

private:
    void ApplyColour();

    bool selected = false;
    bool hovered = false;
    bool pressed = false;
    Engine::Subscription clicked;
};

} // namespace Tolv::Dev::Console
