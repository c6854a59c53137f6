#pragma once
// Shows one set of objects per state of a bound value (an integer, a text, a bool or an
// enumeration): entering a state activates its objects and raises its enter event, leaving one
// raises its exit event, in the order the states are listed.

#include <string>
#include <typeinfo>
#include <vector>

#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiEvent.h"
#include "ui_framework/binding/BindingProperty.h"
#include "ui_framework/binding/UIBinderBase.h"
#include "ui_framework/binding/ViewModelBase.h"

namespace Tolv::UISystem::Binding {

/// A state's id, one slot per kind of bound type.
struct StateID {
    int idInt = 0;
    std::string idString;
    bool idBool = false;
    int idEnum = 0;

    /// Stores the value in the slot of its type; nothing for another type or none.
    void SetState(const BoundValue& value, const std::type_info* type);
    bool Equals(const StateID& other, const std::type_info* type) const;
    bool Equals(const BoundValue& value, const std::type_info* type) const;

    TOLV_FIELDS(StateID, TOLV_FIELD(idInt), TOLV_FIELD(idString), TOLV_FIELD(idBool),
                TOLV_FIELD(idEnum))
};

struct UIBinderState {
    StateID stateId;
    std::vector<Engine::Handle<Engine::SceneObject>> activeObjects;
    Engine::Ui::UiEvent onEnter;
    Engine::Ui::UiEvent onExit;
};

class UIStateBinder : public UIBinderBase {
public:
    BindingProperty stateBindingProperty;
    std::vector<UIBinderState> states;
    StateID currentState;

    /// Shows the bound state; unless forced, nothing when it is the one shown.
    void Refresh(bool force);

    static void RegisterType();

protected:
    void Bind() override;
    void ViewModelBaseOnPropertyChanged(AViewModel& sender, const std::string& name) override;
    void OnCreated() override;

private:
    // Scene data: per state, paths of its objects below the binder and its event targets.
    std::vector<std::vector<std::string>> stateObjectPaths;
    std::vector<std::vector<std::string>> enterTargetPaths;
    std::vector<std::vector<std::string>> exitTargetPaths;
    friend struct StateBinderReader;
};

/// Starts a child view model with a bound value, and stops it when the value becomes none.
class UIViewModelBinder : public UIBinderBase {
public:
    BindingProperty bindingProperty;
    Engine::Handle<ViewModelBase> targetViewModel;
    bool isInitialized = false;

    void Refresh();

protected:
    void Bind() override;
    void Unbind() override;
    void ViewModelBaseOnPropertyChanged(AViewModel& sender, const std::string& name) override;
};

/// Raises its event whenever its value is announced and is not none.
class UIValueChangedBinder : public UIBinderBase {
public:
    BindingProperty valueBindingProperty;
    Engine::Ui::UiEvent onChanged;

protected:
    void ViewModelBaseOnPropertyChanged(AViewModel& sender, const std::string& name) override;
};

/// Turns its target about z to the bound angle (degrees) when announced; x and y stay.
class UIEulerAngleBinder : public UIBinderBase {
public:
    BindingProperty zProperty;
    Engine::Handle<Engine::SceneObject> target;

protected:
    void ViewModelBaseOnPropertyChanged(AViewModel& sender, const std::string& name) override;
};

/// Places its target along each axis at the bound fraction of its parent's size.
class UINormalizedPositionBinder : public UIBinderBase {
public:
    BindingProperty xProperty;
    BindingProperty yProperty;
    Engine::Handle<Engine::SceneObject> target;

protected:
    void ViewModelBaseOnPropertyChanged(AViewModel& sender, const std::string& name) override;
};

} // namespace Tolv::UISystem::Binding
