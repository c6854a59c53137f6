#pragma once
// A frame: one screen, registered by its id with a layer of the control module. It is shown with
// a properties record (announcing each field its record type declares as "Properties.<field>",
// so binders inside it refresh), runs its appear transitions, and on hide its disappear
// transitions before it is deactivated. A show during a hide, or a hide during an appear,
// cancels the running transitions, whose completion then never runs.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui_framework/binding/AViewModel.h"
#include "ui_framework/frames/IUIFrameHost.h"
#include "ui_framework/frames/IUIProperties.h"
#include "ui_framework/frames/IUIWidget.h"
#include "ui_framework/transitions/TransitionController.h"

namespace Engine {
class SceneObject;
} // namespace Engine

namespace Tolv::UISystem {

class UIBase : public Binding::AViewModel {
public:
    using Callback = std::function<void()>;

    /// The key the layer registers the frame under (scene data).
    std::string id;

    ~UIBase() override;

    const std::string& ID() const { return id; }
    Engine::SceneObject& Instance() const { return GetSceneObject(); }

    /// Called once by the control module at registration: the frame starts hidden.
    virtual void Initialize(IUIFrameHost& manager);
    /// Stores the record (a record of another type throws InvalidCastError before anything
    /// changes), announces it, and appears unless the frame is shown already and not hiding.
    virtual void Show(std::shared_ptr<IUIProperties> properties, Callback onShowed = {});
    /// Disappears and deactivates; a hidden frame ignores it and never calls back.
    virtual void Hide(Callback onHide = {});
    /// Moves the frame under `parent` keeping its world placement; an index of 0 or less makes it
    /// the last sibling, a positive one puts it at that index.
    virtual void SetParent(Engine::SceneObject* parent, int index = -1);
    /// A shallow copy of the default record.
    virtual std::shared_ptr<IUIProperties> GetDefaultPropertyClone() const = 0;
    /// The record the frame was last shown with (null before its first show).
    virtual IUIProperties* CurrentProperties() const = 0;

    bool IsActive() const { return isActive; }
    bool IsActiveButWillChange() const { return isActiveButWillChange; }
    IUIFrameHost* Manager() const { return manager; }
    TransitionController* Transitions() const { return transitionController.get(); }
    const std::vector<IUIWidget*>& Widgets() const { return widgets; }

    void RegisterTransition(ITransition& transition);
    void UnregisterTransition(ITransition& transition);
    void RegisterWidget(IUIWidget& widget);
    void UnregisterWidget(IUIWidget& widget);

protected:
    UIBase() = default;
    // A copy takes the scene data (id, default record) and none of the run-time state.
    UIBase(const UIBase& other) : AViewModel(other), id(other.id) {}

    virtual void OnInitialized() {}
    virtual void OnPropertiesSet() {}
    virtual void OnBeforeAppear() {}
    virtual void OnAfterAppear() {}
    virtual void OnAfterEnabled() {}
    virtual void OnBeforeDisappear() {}
    virtual void OnAfterDisappear() {}

    /// Takes the record as the frame's own type (throws InvalidCastError for another type).
    virtual void StoreProperties(std::shared_ptr<IUIProperties> properties) = 0;
    /// Announces "Properties.<field>" for each public field the frame's record type declares.
    virtual void AnnounceProperties() = 0;

    IUIFrameHost* manager = nullptr;

private:
    void ForEachWidget(void (IUIWidget::*hook)(UIBase&, IUIProperties*));

    bool isActive = false;
    bool isActiveButWillChange = false;
    std::unique_ptr<TransitionController> transitionController;
    std::vector<IUIWidget*> widgets;
};

} // namespace Tolv::UISystem
