/*
 * Drives scene objects, events and child view models from bound values. The state binder compares
 * the value with each state's id in the slot chosen by the declared type, switches the states'
 * objects and raises their events, then remembers the value as the current state. The view model
 * binder keeps a child started only while it has a value. The remaining binders act only on
 * announcements of their own property names, raising an event, turning a target or placing it.
 */
#include "ui_framework/binders/UIStateBinder.h"

#include <cstdint>

#include "ui_framework/binders/BoundValueConversions.h"

namespace Tolv::UISystem::Binding {

namespace {

enum class Slot { Int, String, Bool, Enum, None };

// Picks the id slot from the declared type. An enumeration has no fixed type to test for, so it is
// recognised by the number its value carries; an enumeration type without such a value therefore
// gives None.
Slot SlotOf(const BoundValue* value, const std::type_info* type) {
    if (type == nullptr) {
        return Slot::None;
    }
    if (*type == typeid(std::int32_t)) {
        return Slot::Int;
    }
    if (*type == typeid(std::string)) {
        return Slot::String;
    }
    if (*type == typeid(bool)) {
        return Slot::Bool;
    }
    if (value != nullptr && value->EnumNumber()) {
        return Slot::Enum;
    }
    return Slot::None;
}

} // namespace

void StateID::SetState(const BoundValue& value, const std::type_info* type) {
    switch (SlotOf(&value, type)) {
    case Slot::Int:
        // The slot comes from the declared type, which can be known while the value is none; the
        // stored id then stays as it was.
        if (const auto* v = value.As<std::int32_t>()) {
            idInt = *v;
        }
        return;
    case Slot::String:
        if (const auto* v = value.As<std::string>()) {
            idString = *v;
        }
        return;
    case Slot::Bool:
        if (const auto* v = value.As<bool>()) {
            idBool = *v;
        }
        return;
    case Slot::Enum:
        idEnum = *value.EnumNumber();
        return;
    case Slot::None:
        return;
    }
}

bool StateID::Equals(const StateID& other, const std::type_info* type) const {
    if (type == nullptr) {
        return false;
    }
    if (*type == typeid(std::int32_t)) {
        return idInt == other.idInt;
    }
    if (*type == typeid(std::string)) {
        return idString == other.idString;
    }
    if (*type == typeid(bool)) {
        return idBool == other.idBool;
    }
    // Any other declared type: an enumeration compares by number, and the caller only asks
    // with an enumeration's type after a value of it was seen.
    return idEnum == other.idEnum && *type != typeid(void);
}

bool StateID::Equals(const BoundValue& value, const std::type_info* type) const {
    switch (SlotOf(&value, type)) {
    case Slot::Int: {
        const auto* v = value.As<std::int32_t>();
        return v != nullptr && *v == idInt;
    }
    case Slot::String: {
        const auto* v = value.As<std::string>();
        return v != nullptr && *v == idString;
    }
    case Slot::Bool: {
        const auto* v = value.As<bool>();
        return v != nullptr && *v == idBool;
    }
    case Slot::Enum:
        return *value.EnumNumber() == idEnum;
    case Slot::None:
        return false;
    }
    return false;
}

void UIStateBinder::OnCreated() {
    for (std::size_t i = 0; i < states.size(); ++i) {
        const auto resolve = [&](const std::vector<std::vector<std::string>>& paths) {
            std::vector<Engine::Handle<Engine::SceneObject>> found;
            // The path lists may be shorter than the states; a state without an entry gets no
            // objects or targets from them.
            if (i < paths.size()) {
                for (const std::string& path : paths[i]) {
                    found.emplace_back(GetSceneObject().Find(path));
                }
            }
            return found;
        };
        // Objects already set on the state win over the paths.
        if (states[i].activeObjects.empty()) {
            states[i].activeObjects = resolve(stateObjectPaths);
        }
        states[i].onEnter.BindTargets(resolve(enterTargetPaths));
        states[i].onExit.BindTargets(resolve(exitTargetPaths));
    }
}

void UIStateBinder::Bind() {
    UIBinderBase::Bind();
    if (AViewModel* model = ViewModel()) {
        const std::type_info* type = stateBindingProperty.GetPropertyType(*model);
        if (type != nullptr && *type == typeid(bool)) {
            const BoundValue value = stateBindingProperty.GetPropertyValue(*model);
            if (const bool* current = value.As<bool>()) {
                // Starts from the opposite of the bound value, so that the forced refresh below
                // sees a real change. With a bound false and the default false left in place, the
                // state for false would raise both its enter and its exit event; seeded with true,
                // it only enters and the state for true exits.
                currentState.idBool = !*current;
            }
        }
    }
    Refresh(true);
}

void UIStateBinder::ViewModelBaseOnPropertyChanged(AViewModel&, const std::string& name) {
    if (name == stateBindingProperty.name) {
        Refresh(false);
    }
}

void UIStateBinder::Refresh(bool force) {
    AViewModel* model = ViewModel();
    const std::type_info* type =
        model != nullptr ? stateBindingProperty.GetPropertyType(*model) : nullptr;
    const BoundValue value =
        model != nullptr ? stateBindingProperty.GetPropertyValue(*model) : BoundValue();
    if (!force && currentState.Equals(value, type)) {
        return;
    }
    // Everything is switched off before anything is switched on, so an object shared by the old
    // and the new state ends up active whatever the order of the states.
    for (UIBinderState& state : states) {
        for (const auto& object : state.activeObjects) {
            if (Engine::SceneObject* o = object.Get()) {
                o->SetActive(false);
            }
        }
    }
    for (UIBinderState& state : states) {
        if (state.stateId.Equals(value, type)) {
            for (const auto& object : state.activeObjects) {
                if (Engine::SceneObject* o = object.Get()) {
                    o->SetActive(true);
                }
            }
            state.onEnter.Invoke();
        }
        // currentState still holds the previous value here, which is why it is stored only after
        // the loop. Going from 1 to 2, state 2 enters and state 1 exits; if 2 is listed first, its
        // enter event comes before the exit event of 1.
        if (state.stateId.Equals(currentState, type)) {
            state.onExit.Invoke();
        }
    }
    currentState.SetState(value, type);
}

void UIViewModelBinder::Bind() {
    UIBinderBase::Bind();
    Refresh();
}

void UIViewModelBinder::Unbind() {
    UIBinderBase::Unbind();
    // The flag pairs each Destroy with an earlier Initialize, so a child that was never started is
    // not stopped.
    if (isInitialized) {
        if (ViewModelBase* target = targetViewModel.Get()) {
            target->Destroy();
        }
        isInitialized = false;
    }
}

void UIViewModelBinder::ViewModelBaseOnPropertyChanged(AViewModel&, const std::string& name) {
    if (name == bindingProperty.name) {
        Refresh();
    }
}

void UIViewModelBinder::Refresh() {
    ViewModelBase* target = targetViewModel.Get();
    // The running child is stopped before the new value is read, so each announcement restarts it,
    // even with an equal value, and a none value leaves it stopped.
    if (isInitialized) {
        if (target != nullptr) {
            target->Destroy();
        }
        isInitialized = false;
    }
    AViewModel* model = ViewModel();
    if (model == nullptr || target == nullptr) {
        return;
    }
    const BoundValue value = bindingProperty.GetPropertyValue(*model);
    if (value.IsNone()) {
        return;
    }
    // A value read in place is handed on as the record field's own value where its type is
    // one binders know; a getter's value is handed on as it is.
    std::any argument;
    if (const auto* text = value.As<std::string>()) {
        argument = *text;
    } else if (const auto* number = value.As<std::int32_t>()) {
        argument = *number;
    } else if (const auto* flag = value.As<bool>()) {
        argument = *flag;
    } else if (const auto* real = value.As<double>()) {
        argument = *real;
    } else if (const auto* single = value.As<float>()) {
        argument = *single;
    } else if (const auto* any = value.As<std::any>()) {
        argument = *any;
    }
    // The argument is still empty when no type above matched or when a bound std::any held
    // nothing; the value then goes on in its owned form.
    target->Initialize(argument.has_value() ? argument : value.Owned());
    isInitialized = true;
}

void UIValueChangedBinder::ViewModelBaseOnPropertyChanged(AViewModel&, const std::string& name) {
    AViewModel* model = ViewModel();
    if (model != nullptr && name == valueBindingProperty.name &&
        !valueBindingProperty.GetPropertyValue(*model).IsNone()) {
        onChanged.Invoke();
    }
}

void UIEulerAngleBinder::ViewModelBaseOnPropertyChanged(AViewModel&, const std::string& name) {
    AViewModel* model = ViewModel();
    Engine::SceneObject* object = target.Get();
    // An empty name means the axis is not bound, so it must not match an announcement made with an
    // empty name.
    if (model == nullptr || object == nullptr || zProperty.name.empty() || name != zProperty.name) {
        return;
    }
    const float z =
        static_cast<float>(BoundValueConversions::Number(zProperty.GetPropertyValue(*model)));
    // The rotation is set as a whole, so the current angles are read first and only z is replaced.
    Engine::Vector3 angles = object->GetTransform().Rotation().EulerAngles();
    angles.z = z;
    object->GetTransform().SetRotation(Engine::Quaternion::Euler(angles));
}

void UINormalizedPositionBinder::ViewModelBaseOnPropertyChanged(AViewModel&,
                                                                const std::string& name) {
    AViewModel* model = ViewModel();
    Engine::SceneObject* object = target.Get();
    Engine::RectTransform* rect = object != nullptr ? object->GetRectTransform() : nullptr;
    if (model == nullptr || rect == nullptr) {
        return;
    }
    Engine::SceneObject* parent = object->Parent();
    const Engine::RectTransform* parentRect =
        parent != nullptr ? parent->GetRectTransform() : nullptr;
    const Engine::Rect area = parentRect != nullptr ? parentRect->GetRect() : Engine::Rect{};
    // Moves one axis, and only when that axis's own property is the one announced; the other keeps
    // its position. A bound 0.25 in a parent 200 wide gives an x of 50. The fraction is not
    // clamped, and a value that is not a float changes nothing.
    const auto axis = [&](BindingProperty& binding, float size, float& position) {
        if (binding.name.empty() || binding.name != name) {
            return;
        }
        const BoundValue value = binding.GetPropertyValue(*model);
        if (const float* fraction = value.As<float>()) {
            position = *fraction * size;
        }
    };
    axis(xProperty, area.width, rect->anchoredPosition.x);
    axis(yProperty, area.height, rect->anchoredPosition.y);
}

} // namespace Tolv::UISystem::Binding
