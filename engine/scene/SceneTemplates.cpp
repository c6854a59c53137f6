/*
 * Turns JSON object trees into detached SceneObject trees in two passes, and keeps the trees
 * loaded from resources in a library keyed by path. BuildObject and ReadComponent create the
 * objects and components and queue reference fields; Build resolves the queue once the whole tree
 * stands, because a reference may name an object that comes later in the JSON. Resolving can call
 * Load for another template, so Build and Load may recurse into each other, and the library's set
 * of paths in progress ends a cycle.
 */
#include "engine/scene/SceneTemplates.h"

#include <exception>
#include <set>
#include <unordered_map>
#include <vector>

#include "engine/core/EngineLog.h"
#include "engine/records/JsonResource.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"

namespace Engine {

namespace {

// A reference field waiting for the second pass. The component is held by handle so that Build can
// skip one that is gone by then. The binding points into the registry's type information, which
// must stay in place until Build is done.
struct PendingReference {
    Handle<Component> component;
    const ComponentRegistry::ReferenceBinding* binding;
    Json value;
    std::string objectName;
};

// Owns the loaded templates. A path is in loading only while its tree is being built and enters
// templates afterwards, so a half-built tree is not handed out.
struct Library {
    std::unordered_map<std::string, std::unique_ptr<SceneObject>> templates;
    std::set<std::string> loading;
};

Library& GetLibrary() {
    static Library library;
    return library;
}

// A missing or null member leaves target untouched, so callers put the default in it first. A
// conversion error is logged and goes no further, which lets the members after it still be read.
template <class V>
void ReadMember(const Json& object, const char* key, V& target, const std::string& where) {
    auto it = object.find(key);
    if (it == object.end() || it->is_null()) {
        return;
    }
    try {
        FromJson(*it, target);
    } catch (const std::exception& e) {
        EngineLog::LogError("Object tree: '" + where + "' has an unreadable \"" + key +
                            "\": " + e.what());
    }
}

void ReadComponent(SceneObject& object, const Json& entry, std::vector<PendingReference>& pending) {
    if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string()) {
        EngineLog::LogError("Object tree: a component of '" + object.Name() + "' has no type name");
        return;
    }
    const std::string type = entry["type"].get<std::string>();
    const ComponentRegistry::TypeInfo* info = ComponentRegistry::Instance().Find(type);
    if (info == nullptr || !info->create) {
        EngineLog::LogError("Object tree: unknown component type '" + type + "' on '" +
                            object.Name() + "'");
        return;
    }
    std::unique_ptr<Component> component = info->create();
    // Without "fields" the component is still created and keeps its own defaults. An explicit null
    // is not an object, so it is logged, and the component is added all the same.
    const Json fields = entry.contains("fields") ? entry["fields"] : Json::object();
    if (!fields.is_object()) {
        EngineLog::LogError("Object tree: the fields of '" + type + "' on '" + object.Name() +
                            "' are not an object");
    } else {
        // The table reader sees all the fields first, and the single field readers run after it,
        // so they have the last word on a value both set. Each field has its own try block, so one
        // bad value does not stop the others.
        if (info->readTable) {
            try {
                info->readTable(*component, fields);
            } catch (const std::exception& e) {
                EngineLog::LogError("Object tree: fields of '" + type + "' on '" + object.Name() +
                                    "': " + e.what());
            }
        }
        for (const auto& field : info->fields) {
            auto it = fields.find(field.name);
            if (it == fields.end()) {
                continue;
            }
            try {
                field.read(*component, *it);
            } catch (const std::exception& e) {
                EngineLog::LogError("Object tree: field '" + field.name + "' of '" + type +
                                    "' on '" + object.Name() + "': " + e.what());
            }
        }
    }
    bool enabled = true;
    ReadMember(entry, "enabled", enabled, object.Name());
    // Set before the component is added, so the object receives it with its enabled state already
    // decided.
    component->SetEnabled(enabled);
    Component& added = object.AddComponent(std::move(component));
    if (fields.is_object()) {
        for (const auto& ref : info->references) {
            auto it = fields.find(ref.name);
            if (it != fields.end()) {
                // Only reference fields present in the JSON are queued; an absent one is never
                // set. The handle is made from the reference AddComponent returned, as the local
                // pointer is empty after the move.
                pending.push_back({Handle<Component>(&added), &ref, *it, object.Name()});
            }
        }
    }
}

// Builds a node and, by recursion, its children, all adding to the same pending list. A node that
// is not a JSON object still gives an empty object with the default name, so its later siblings
// keep their positions.
std::unique_ptr<SceneObject> BuildObject(const Json& node, std::vector<PendingReference>& pending) {
    std::string name = SceneObject::Constants::DEFAULT_NAME;
    if (!node.is_object()) {
        EngineLog::LogError("Object tree: an object is not a JSON object");
        return SceneObject::CreateDetached(name);
    }
    ReadMember(node, "name", name, name);
    std::unique_ptr<SceneObject> object = SceneObject::CreateDetached(name);

    std::string tag = SceneObject::Constants::UNTAGGED;
    int layer = 0;
    bool active = true;
    ReadMember(node, "tag", tag, name);
    ReadMember(node, "layer", layer, name);
    ReadMember(node, "active", active, name);
    object->SetTag(tag);
    object->SetLayer(layer);

    if (auto it = node.find("rectTransform"); it != node.end() && it->is_object()) {
        RectTransform& rect = object->AddRectTransform();
        ReadMember(*it, "lowerAnchor", rect.lowerAnchor, name);
        ReadMember(*it, "upperAnchor", rect.upperAnchor, name);
        ReadMember(*it, "pivot", rect.pivot, name);
        ReadMember(*it, "anchoredPosition", rect.anchoredPosition, name);
        ReadMember(*it, "size", rect.size, name);
    }
    // "transform" wins when both members are objects; the rect transform is the source of rotation
    // and scale only when there is no "transform".
    const Json* placement = nullptr;
    if (auto it = node.find("transform"); it != node.end() && it->is_object()) {
        placement = &*it;
    } else if (auto rt = node.find("rectTransform"); rt != node.end() && rt->is_object()) {
        placement = &*rt; // a rect transform may carry rotation, scale and z too
    }
    if (placement != nullptr) {
        Transform& t = object->GetTransform();
        Vector3 position = t.LocalPosition();
        Vector3 rotation;
        Vector3 scale = Vector3::One();
        ReadMember(*placement, "position", position, name);
        ReadMember(*placement, "rotation", rotation, name);
        ReadMember(*placement, "scale", scale, name);
        // With a rect transform the position is set only if the JSON has a "position" member, so
        // {"rectTransform": {"rotation": ...}} sets rotation and scale but makes no
        // SetLocalPosition call. Without one, a missing position just writes the current value
        // back.
        if (object->GetRectTransform() == nullptr || placement->contains("position")) {
            t.SetLocalPosition(position);
        }
        t.SetLocalEulerAngles(rotation);
        t.SetLocalScale(scale);
    }

    if (auto it = node.find("components"); it != node.end() && it->is_array()) {
        for (const Json& entry : *it) {
            ReadComponent(*object, entry, pending);
        }
    }

    if (auto it = node.find("children"); it != node.end() && it->is_array()) {
        for (const Json& childNode : *it) {
            SceneObject::Place(BuildObject(childNode, pending), object.get());
        }
    }

    // Applied last, when the components and the children are in place, so the state is set on a
    // complete subtree.
    object->SetActive(active);
    return object;
}

// Gives the object a reference value names, or null, which the caller stores like any other
// result. Paths start at the root of the tree being built, not at the object that holds the
// component.
Object* ResolveTarget(SceneObject& root, const Json& value, const std::string& where) {
    if (value.is_null()) {
        return nullptr;
    }
    if (value.is_string()) {
        SceneObject* found = root.Find(value.get<std::string>());
        if (found == nullptr) {
            EngineLog::LogError("Object tree: reference '" + value.get<std::string>() + "' of '" +
                                where + "' names no object of the tree");
        }
        return found;
    }
    if (value.is_object() && value.contains("resource") && value["resource"].is_string()) {
        const std::string path = value["resource"].get<std::string>();
        // The target is the library's own template, not a copy, so references to the same path
        // share one object that the library owns.
        SceneObject* target = SceneTemplates::Load(path);
        if (target == nullptr) {
            EngineLog::LogError("Object tree: reference of '" + where +
                                "' names the missing template '" + path + "'");
            return nullptr;
        }
        if (value.contains("path") && value["path"].is_string()) {
            target = target->Find(value["path"].get<std::string>());
        }
        return target;
    }
    EngineLog::LogError("Object tree: reference of '" + where +
                        "' is neither a path nor a resource");
    return nullptr;
}

} // namespace

std::unique_ptr<SceneObject> SceneTemplates::Build(const Json& tree) {
    std::vector<PendingReference> pending;
    std::unique_ptr<SceneObject> root = BuildObject(tree, pending);
    for (PendingReference& p : pending) {
        Component* component = p.component.Get();
        if (component == nullptr) {
            continue;
        }
        const auto& binding = *p.binding;
        if (binding.isList) {
            if (!p.value.is_array()) {
                EngineLog::LogError("Object tree: reference list '" + binding.name + "' of '" +
                                    p.objectName + "' is not an array");
                continue;
            }
            // Sized first so that each index has a slot. For ["A", null, "B"] the list gets three
            // slots and slot 1 is set to null; an entry that does not resolve also keeps its slot,
            // so the later ones do not shift.
            binding.resize(*component, p.value.size());
            for (std::size_t i = 0; i < p.value.size(); ++i) {
                binding.set(*component, i, ResolveTarget(*root, p.value[i], p.objectName));
            }
        } else {
            binding.set(*component, 0, ResolveTarget(*root, p.value, p.objectName));
        }
    }
    return root;
}

SceneObject* SceneTemplates::Load(std::string_view resourcePath) {
    Library& library = GetLibrary();
    const std::string path(resourcePath);
    if (auto it = library.templates.find(path); it != library.templates.end()) {
        // The library still owns an object that game code destroyed, so it can be asked whether it
        // is alive.
        if (it->second->IsAlive()) {
            return it->second.get();
        }
        library.templates.erase(it); // destroyed by code: read it afresh
    }
    // If A refers to B and B back to A, loading A starts B, whose request for A ends here with
    // null. B is then kept with that reference null, and A is kept with its reference to B.
    if (library.loading.contains(path)) {
        EngineLog::LogError("Template '" + path + "' refers to itself while it loads");
        return nullptr;
    }
    std::optional<Json> json = LoadJsonResource(path);
    if (!json) {
        return nullptr;
    }
    if (!json->is_object()) {
        EngineLog::LogError("Template '" + path + "' is not an object tree");
        return nullptr;
    }
    library.loading.insert(path);
    // Nested loads can add templates during this call, so no iterator into the map is carried
    // across it; the entry is looked up again by path below.
    std::unique_ptr<SceneObject> tree = Build(*json);
    library.loading.erase(path);
    SceneObject* raw = tree.get();
    library.templates[path] = std::move(tree);
    return raw;
}

// Only checks for an entry: it starts no load and does not ask whether the template is still
// alive, as Load does.
bool SceneTemplates::IsLoaded(std::string_view resourcePath) {
    return GetLibrary().templates.contains(std::string(resourcePath));
}

SceneObject* SceneTemplates::Instantiate(std::string_view resourcePath, SceneObject* parent) {
    SceneObject* found = Load(resourcePath);
    return found != nullptr ? SceneObject::Instantiate(*found, parent) : nullptr;
}

SceneObject* SceneTemplates::InstantiateTree(const Json& tree, SceneObject* parent) {
    // Places the built tree itself rather than a copy of it, and adds no library entry for it.
    return SceneObject::Place(Build(tree), parent);
}

// Destroys the templates, so pointers obtained from Load, including references resolved to them,
// must not be used afterwards.
void SceneTemplates::Clear() {
    GetLibrary().templates.clear();
}

} // namespace Engine
