#pragma once
// Base of the controls a player can press and select: whether it takes input (its own flag and
// every canvas group above), the tints of its target graphic for each state, and explicit
// keyboard navigation to its neighbours.

#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Handle.h"
#include "engine/ui/EventData.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Graphic.h"

namespace Engine::Ui {

class Selectable : public Component,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public ISelectHandler,
                   public IDeselectHandler,
                   public IMoveHandler {
public:
    enum class State {
        Normal,
        Highlighted,
        Pressed,
        Selected,
        Disabled,
    };

    /// How the navigation keys leave it: not at all, to the nearest selectable in the direction
    /// (on one axis or both), or only to the neighbours named below. A neighbour named for a
    /// direction is used in every mode but None.
    enum class Navigation {
        None,
        Horizontal,
        Vertical,
        Automatic,
        Explicit,
    };

    bool interactable = true;
    Navigation navigation = Navigation::Automatic;
    /// Tinted with the state colours; the graphic on the same object unless set.
    Handle<Graphic> targetGraphic;
    Color normalColor{1, 1, 1, 1};
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color selectedColor{0.96f, 0.96f, 0.96f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    /// Where the "Horizontal" and "Vertical" moves go from here with explicit navigation.
    Handle<SceneObject> selectOnUp;
    Handle<SceneObject> selectOnDown;
    Handle<SceneObject> selectOnLeft;
    Handle<SceneObject> selectOnRight;

    /// Its own flag and every canvas group above lets it take input.
    bool IsInteractable() const;
    State CurrentState() const;
    /// Held down by the pointer that pressed it.
    bool IsPressed() const { return pointerDown && IsInteractable(); }
    Graphic* TargetGraphic() const;
    /// Selects it through the current event system.
    void Select();

    void OnPointerEnter(PointerEventData& data) override;
    void OnPointerExit(PointerEventData& data) override;
    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void OnSelect(BaseEventData& data) override;
    void OnDeselect(BaseEventData& data) override;
    void OnMove(AxisEventData& data) override;

    /// Reads "interactable", the state colours ({"r","g","b","a"}), "targetGraphic",
    /// "navigation" ("None", "Horizontal", "Vertical", "Automatic", "Explicit") and the
    /// navigation targets "selectOnUp", "selectOnDown", "selectOnLeft", "selectOnRight".
    template <class T>
    static void RegisterSelectableFields(ComponentRegistry::Builder<T>& builder) {
        using Read = std::function<void(T&, const Json&)>;
        const auto color = [](Color Selectable::*member) {
            return Read([member](T& s, const Json& v) { s.*member = Graphic::ReadColor(v); });
        };
        builder
            .Field("interactable", Read([](T& s, const Json& v) { FromJson(v, s.interactable); }))
            .Field("normalColor", color(&Selectable::normalColor))
            .Field("highlightedColor", color(&Selectable::highlightedColor))
            .Field("pressedColor", color(&Selectable::pressedColor))
            .Field("selectedColor", color(&Selectable::selectedColor))
            .Field("disabledColor", color(&Selectable::disabledColor))
            .Field("navigation",
                   Read([](T& s, const Json& v) { s.navigation = ReadNavigation(v); }));
        builder.template Reference<Graphic>("targetGraphic", &T::targetGraphic)
            .template Reference<SceneObject>("selectOnUp", &T::selectOnUp)
            .template Reference<SceneObject>("selectOnDown", &T::selectOnDown)
            .template Reference<SceneObject>("selectOnLeft", &T::selectOnLeft)
            .template Reference<SceneObject>("selectOnRight", &T::selectOnRight);
    }

    static Navigation ReadNavigation(const Json& json);

protected:
    /// The next object to select in a direction by the navigation mode, or null.
    virtual SceneObject* FindSelectable(MoveDirection direction) const;
    /// The live, interactable selectable nearest in a direction on the screen.
    SceneObject* FindNearest(Vector2 direction) const;
    Vector2 ScreenCentre() const;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnUpdate() override;
    /// Tints the target graphic for the current state.
    void ApplyState();

private:
    bool pointerInside = false;
    bool pointerDown = false;
    bool hasSelection = false;
};

} // namespace Engine::Ui
