#pragma once
// The event of a control (a button's click): listeners wired in data, each a target object, a
// component type on it and a method registered by name (ComponentMethods), called in order;
// then the subscribers added in code. A copy keeps the wired listeners only.

#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Event.h"
#include "engine/records/Json.h"
#include "engine/scene/ComponentMethods.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"

namespace Engine::Ui {

struct PersistentCall {
    Handle<SceneObject> target;
    std::string componentType;
    std::string methodName;
    MethodArguments arguments;
    /// Passes the event's value (a slider's value, a toggle's state, a field's text) in place of
    /// the argument written in data.
    bool dynamic = false;
};

class UiEvent {
public:
    UiEvent() = default;
    UiEvent(const UiEvent& other) : persistentCalls(other.persistentCalls) {}
    UiEvent& operator=(const UiEvent& other) {
        persistentCalls = other.persistentCalls;
        return *this;
    }

    std::vector<PersistentCall> persistentCalls;
    Event<> listeners;

    int GetPersistentEventCount() const { return static_cast<int>(persistentCalls.size()); }
    /// The method name of a wired listener; "" out of range.
    std::string GetPersistentMethodName(int index) const;
    /// Calls the wired listeners in order (one whose target or component is gone is logged and
    /// skipped), then the code subscribers.
    void Invoke();
    /// Calls only the wired listeners; the dynamic ones receive `value` when it is given.
    void InvokeCalls(const MethodArguments* value) const;
    /// Reads a list of {"component": type, "method": name, "argument": text or number,
    /// "dynamic": whether the event's value is passed}; their
    /// targets come from a reference list beside it in the same order (BindTargets).
    void ReadJson(const Json& calls);
    void BindTargets(const std::vector<Handle<SceneObject>>& targets);
};

/// The event of a control with a value: wired listeners (given the value when dynamic), then
/// code subscribers with the value. A copy keeps the wired listeners only.
template <class T>
class UiValueEvent {
public:
    UiValueEvent() = default;
    UiValueEvent(const UiValueEvent& other) : calls(other.calls) {}
    UiValueEvent& operator=(const UiValueEvent& other) {
        calls = other.calls;
        return *this;
    }

    UiEvent calls;
    Event<T> listeners;

    void Invoke(const T& value) {
        const MethodArguments arguments = ToArguments(value);
        calls.InvokeCalls(&arguments);
        listeners.Invoke(value);
    }

private:
    static MethodArguments ToArguments(const T& value) {
        MethodArguments a;
        if constexpr (std::is_same_v<T, std::string>) {
            a.text = value;
        } else if constexpr (std::is_same_v<T, bool>) {
            a.integer = value ? 1 : 0;
            a.number = value ? 1.0f : 0.0f;
            a.text = value ? "true" : "false";
        } else if constexpr (std::is_arithmetic_v<T>) {
            a.number = static_cast<float>(value);
            a.integer = static_cast<int>(value);
        }
        return a;
    }
};

} // namespace Engine::Ui
