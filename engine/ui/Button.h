#pragma once
// A pressable control: a click (or Submit while selected) on an interactable button raises its
// click event. Its listeners are wired in data ("onClick" calls with "onClickTargets" beside
// them) or subscribed in code.
//
//   "fields": {"onClick": [{"component": "ShopPanel", "method": "Open"}],
//              "onClickTargets": ["Panels/Shop"]}

#include <vector>

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace Engine::Ui {

class Button : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    UiEvent onClick;
    /// The targets of the wired listeners, in their order (filled from data).
    std::vector<Handle<SceneObject>> onClickTargets;

    /// Raises the click event when the button is live and interactable.
    void Press();

    void OnPointerClick(PointerEventData& data) override;
    void OnSubmit(BaseEventData& data) override;

    static void RegisterType();

protected:
    void OnCreated() override;
};

} // namespace Engine::Ui
