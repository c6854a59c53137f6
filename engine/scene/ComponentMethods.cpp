/*
 * Keeps a list of typed entries for each method name and calls them on components. Put fills the
 * lists; Invoke walks a whole object and counts calls, while InvokeOn serves one component and
 * stops at the first entry that accepts it. An entry turns down a component that its dynamic_cast
 * does not match.
 */
#include "engine/scene/ComponentMethods.h"

#include "engine/scene/SceneObject.h"

namespace Engine {

ComponentMethods& ComponentMethods::Instance() {
    static ComponentMethods instance;
    return instance;
}

void ComponentMethods::Put(const std::string& name, Entry entry) {
    std::vector<Entry>& entries = methods[name];
    // A repeated type is replaced in place, so it keeps its position in the order of calls.
    for (Entry& existing : entries) {
        if (existing.type == entry.type) {
            existing = std::move(entry);
            return;
        }
    }
    entries.push_back(std::move(entry));
}

bool ComponentMethods::Has(std::string_view name) const {
    return methods.find(std::string(name)) != methods.end();
}

bool ComponentMethods::InvokeOn(Component& component, std::string_view name,
                                const MethodArguments& arguments) const {
    const auto found = methods.find(std::string(name));
    if (found == methods.end() || !component.IsLive()) {
        return false;
    }
    const std::vector<Entry> entries = found->second;
    for (const Entry& entry : entries) {
        // With a base and a derived class both registered, the entry registered first wins here.
        if (entry.call(component, arguments)) {
            return true;
        }
    }
    return false;
}

std::size_t ComponentMethods::Invoke(SceneObject& object, std::string_view name,
                                     const MethodArguments& arguments) const {
    const auto found = methods.find(std::string(name));
    if (found == methods.end()) {
        return 0;
    }
    // Copied, so a call that registers more methods does not move the list under the loop.
    const std::vector<Entry> entries = found->second;
    const Handle<SceneObject> target(&object);
    std::size_t calls = 0;
    for (Component* component : object.AllComponents()) {
        const Handle<Component> alive(component);
        for (const Entry& entry : entries) {
            // Checked before each entry, since the previous call may have destroyed the object or
            // this component.
            if (!target || !alive || !alive->IsLive()) {
                break;
            }
            // A component matching both a base and a derived entry is called, and counted, twice.
            if (entry.call(*component, arguments)) {
                ++calls;
            }
        }
        if (!target) {
            break;
        }
    }
    return calls;
}

} // namespace Engine
