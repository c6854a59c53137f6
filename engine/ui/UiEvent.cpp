/*
 * Runs the listeners wired in data by looking up, at call time, a component by type name on the
 * target and a method by name. ReadJson builds the calls without targets, so BindTargets has to
 * run after it.
 */
#include "engine/ui/UiEvent.h"

#include "engine/core/EngineLog.h"

namespace Engine::Ui {

std::string UiEvent::GetPersistentMethodName(int index) const {
    if (index < 0 || index >= GetPersistentEventCount()) {
        return "";
    }
    return persistentCalls[static_cast<std::size_t>(index)].methodName;
}

void UiEvent::Invoke() {
    InvokeCalls(nullptr);
    listeners.Invoke();
}

void UiEvent::InvokeCalls(const MethodArguments* value) const {
    // Copied: a listener may rewire the event while it runs.
    const std::vector<PersistentCall> calls = persistentCalls;
    for (const PersistentCall& call : calls) {
        SceneObject* target = call.target.Get();
        if (target == nullptr) {
            EngineLog::LogError("UI event: the target of '" + call.methodName + "' is gone");
            continue;
        }
        // Only the first component of the named type is tried. The flag stays false when there is
        // no such component or when InvokeOn reports failure, and both end in the same log entry.
        bool called = false;
        for (Component* component : target->AllComponents()) {
            if (component->TypeName() == call.componentType) {
                called = ComponentMethods::Instance().InvokeOn(
                    *component, call.methodName,
                    call.dynamic && value != nullptr ? *value : call.arguments);
                break;
            }
        }
        if (!called) {
            EngineLog::LogError("UI event: no live '" + call.componentType + "' with method '" +
                                call.methodName + "' on '" + target->Name() + "'");
        }
    }
}

void UiEvent::ReadJson(const Json& calls) {
    // Cleared before the check, so a value that is not a list leaves the event with no wired
    // listeners.
    persistentCalls.clear();
    if (!calls.is_array()) {
        return;
    }
    for (const Json& entry : calls) {
        PersistentCall call;
        call.componentType = entry.value("component", std::string());
        call.methodName = entry.value("method", std::string());
        call.dynamic = entry.value("dynamic", false);
        if (auto it = entry.find("argument"); it != entry.end()) {
            if (it->is_string()) {
                call.arguments.text = it->get<std::string>();
            } else if (it->is_number_integer()) {
                // An integer fills both fields, so 3 can serve a method taking either kind of
                // number; 2.5 sets only `number`.
                call.arguments.integer = it->get<int>();
                call.arguments.number = it->get<float>();
            } else if (it->is_number()) {
                call.arguments.number = it->get<float>();
            }
        }
        persistentCalls.push_back(std::move(call));
    }
}

void UiEvent::BindTargets(const std::vector<Handle<SceneObject>>& targets) {
    // Pairs by position and stops at the shorter list: with three calls and two targets, the third
    // call keeps the target it had.
    for (std::size_t i = 0; i < persistentCalls.size() && i < targets.size(); ++i) {
        persistentCalls[i].target = targets[i];
    }
}

} // namespace Engine::Ui
