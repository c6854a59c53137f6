#pragma once
// A node of the scene: a name, a tag and a layer, its own active flag, a place in its parent's
// ordered children, a transform (and for UI a rect transform) and the components that give it
// behaviour. Objects inside a loaded scene are owned by it (roots) or by their parent; an object
// outside every scene (a template) runs no callbacks.

#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/InlineList.h"
#include "engine/scene/Object.h"
#include "engine/scene/ObjectMemory.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SharedName.h"
#include "engine/scene/SiblingList.h"
#include "engine/scene/Transform.h"

namespace Engine {

class Scene;

namespace Detail {

/// dynamic_cast<T*>(component), remembered per complete type: in one complete type the T part, when
/// there is one, always lies at the same distance from the Component part, so after the first cast
/// of a type a lookup by its type_info gives the answer. Lookups by interface on objects with many
/// components (views, listeners, links) then cost a few comparisons instead of a walk of the class
/// hierarchy per component.
template <class T>
T* ComponentCast(Component* component) {
    if constexpr (std::is_same_v<T, Component>) {
        return component;
    } else {
        struct Entry {
            const std::type_info* type = nullptr;
            std::ptrdiff_t offset = 0;
            bool matches = false;
        };
        static thread_local std::array<Entry, 16> known{};
        static thread_local std::size_t replace = 0;
        const std::type_info* type = &typeid(*component);
        for (const Entry& entry : known) {
            if (entry.type == type) {
                return entry.matches
                           ? reinterpret_cast<T*>(reinterpret_cast<char*>(component) + entry.offset)
                           : nullptr;
            }
            if (entry.type == nullptr) {
                break;
            }
        }
        T* found = dynamic_cast<T*>(component);
        Entry& entry = known[replace];
        replace = (replace + 1) % known.size();
        entry.type = type;
        entry.matches = found != nullptr;
        entry.offset = found != nullptr
                           ? reinterpret_cast<char*>(found) - reinterpret_cast<char*>(component)
                           : 0;
        return found;
    }
}

} // namespace Detail

class SceneObject final : public Object {
public:
    struct Constants {
        static constexpr const char* DEFAULT_NAME = SharedName::DEFAULT;
        static constexpr const char* UNTAGGED = "Untagged";
    };

    /// A new active object at the top level of the active scene, or as the last child of `parent`.
    static SceneObject* Create(std::string name = Constants::DEFAULT_NAME,
                               SceneObject* parent = nullptr);
    /// A new object that belongs to no scene (a template or a tree still being built).
    static std::unique_ptr<SceneObject> CreateDetached(std::string name = Constants::DEFAULT_NAME);

    /// Destroys the object, its components and all objects below it: handles to them read as empty
    /// at once, OnDisabled and OnDestroyed run now, the memory is freed at the end of the frame.
    static void Destroy(SceneObject* object);
    /// Destroys one component the same way.
    static void Destroy(Component* component);

    /// A deep copy of `original` and everything below it (components copied, references that point
    /// inside the copied tree remapped to the copy), as the last child of `parent` or at the top
    /// level of the active scene. With `keepWorldPlacement` the copy keeps the original's world
    /// placement, otherwise its local one.
    static SceneObject* Instantiate(const SceneObject& original, SceneObject* parent = nullptr,
                                    bool keepWorldPlacement = false);

    /// A deep copy of `original` at the top level of the active scene that ends inactive, made for
    /// pools that hand copies out inactive for their users to place and activate. The copy's
    /// components are created (OnCreated) as Instantiate creates them, in the same order, but none
    /// is enabled: no OnEnabled / OnDisabled pair runs, and no collider or renderer joins its world,
    /// before the user activates the copy. Routines started in OnCreated stop as the copy ends
    /// inactive.
    static SceneObject* InstantiateInactive(const SceneObject& original);

    /// Puts a detached tree (CreateDetached, SceneTemplates::Build) in place as the last child of
    /// `parent`, or at the top level of the active scene; live components are created and enabled.
    /// Under a detached parent it joins that detached tree.
    static SceneObject* Place(std::unique_ptr<SceneObject> tree, SceneObject* parent = nullptr);

    ~SceneObject() override;
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    Handle<SceneObject> GetHandle() { return Handle<SceneObject>(this); }

    const std::string& Name() const { return name.Text(); }
    void SetName(std::string value) { name = SharedName(std::move(value)); }
    const std::string& Tag() const { return *tag; }
    void SetTag(std::string_view value) { tag = &InternTag(value); }
    bool CompareTag(std::string_view value) const { return *tag == value; }
    int Layer() const { return layer; }
    void SetLayer(int value) { layer = value; }

    bool IsActiveSelf() const { return activeSelf; }
    /// Active itself and every ancestor active.
    bool IsActiveInHierarchy() const { return activeInHierarchy; }
    /// Components below that become live or stop being live get OnEnabled / OnDisabled, in
    /// hierarchy order (the object first, then each child's subtree in sibling order).
    void SetActive(bool value);

    /// The scene that holds the object, or null for a detached tree.
    Scene* GetScene() const { return scene; }
    /// Moves this top-level object (or the top of its tree) to the scene that survives scene loads.
    void KeepAcrossSceneLoads();

    SceneObject* Parent() const { return parent; }
    SceneObject& Root();
    /// Moves the object under `newParent` (null: the top level of its scene) as its last child. With
    /// `keepWorldPlacement` its world position, rotation and scale stay as they were; otherwise its
    /// local ones do. Making an object a child of itself or of its own descendant is refused.
    void SetParent(SceneObject* newParent, bool keepWorldPlacement = true);
    bool IsChildOf(const SceneObject& ancestor) const;

    std::size_t ChildCount() const { return children.size(); }
    SceneObject* Child(std::size_t index) const { return children.At(index); }
    std::vector<SceneObject*> Children() const;
    /// A descendant by a path of child names joined by "/" ("" is the object itself).
    SceneObject* Find(std::string_view path) const;
    /// Path of child names from `ancestor` down to this object ("" for the object itself).
    std::string PathFrom(const SceneObject& ancestor) const;

    /// Position among the parent's children (or among the scene's top-level objects).
    int SiblingIndex() const;
    /// Moves the object to `index` among its siblings, the others shifting; clamped to the range.
    void SetSiblingIndex(int index);
    void MoveToFirstSibling() { SetSiblingIndex(0); }
    void MoveToLastSibling();

    Transform& GetTransform() { return transform; }
    const Transform& GetTransform() const { return transform; }
    RectTransform* GetRectTransform() const { return rectTransform.get(); }
    RectTransform& AddRectTransform();

    /// Attaches a new component; when the object is live it is created and enabled at once.
    /// Copies of the object copy it with T's copy constructor; its references are remapped into
    /// the copy when T is registered with them (ComponentRegistry).
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        if constexpr (std::is_copy_constructible_v<T>) {
            component->cloner = [](const Component& c) -> std::unique_ptr<Component> {
                return std::make_unique<T>(static_cast<const T&>(c));
            };
        }
        T& ref = *component;
        Attach(std::move(component));
        return ref;
    }
    Component& AddComponent(std::unique_ptr<Component> component);

    /// The first component that is a T (the type itself or derived from it), or null.
    template <class T>
    T* GetComponent() const {
        for (const auto& c : components) {
            if (c->IsAlive()) {
                if (T* found = Detail::ComponentCast<T>(c.get())) {
                    return found;
                }
            }
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> result;
        for (const auto& c : components) {
            if (c->IsAlive()) {
                if (T* found = Detail::ComponentCast<T>(c.get())) {
                    result.push_back(found);
                }
            }
        }
        return result;
    }
    /// Calls visit(T&) for each live component that is a T, in order, without building a list on the
    /// heap: the components are taken first, so visit may add or remove some.
    template <class T, class F>
    void ForEachComponent(F&& visit) const {
        InlineList<T*, 8> found;
        for (const auto& c : components) {
            if (c->IsAlive()) {
                if (T* match = Detail::ComponentCast<T>(c.get())) {
                    found.PushBack(match);
                }
            }
        }
        for (std::size_t i = 0; i < found.Size(); ++i) {
            visit(*found[i]);
        }
    }
    /// The same on the object and below it, in hierarchy order (as GetComponentsBelow lists them).
    template <class T, class F>
    void ForEachComponentBelow(bool includeInactive, F&& visit) const {
        InlineList<T*, 8> found;
        VisitBelow(includeInactive, [&](const SceneObject& o) {
            for (const auto& c : o.components) {
                if (c->IsAlive()) {
                    if (T* match = Detail::ComponentCast<T>(c.get())) {
                        found.PushBack(match);
                    }
                }
            }
            return true;
        });
        for (std::size_t i = 0; i < found.Size(); ++i) {
            visit(*found[i]);
        }
    }
    /// On the object or below it, in hierarchy order; objects inactive in the hierarchy only with
    /// `includeInactive`.
    template <class T>
    T* GetComponentBelow(bool includeInactive = false) const {
        T* found = nullptr;
        VisitBelow(includeInactive, [&](const SceneObject& o) {
            found = o.GetComponent<T>();
            return found == nullptr;
        });
        return found;
    }
    template <class T>
    std::vector<T*> GetComponentsBelow(bool includeInactive = false) const {
        std::vector<T*> result;
        VisitBelow(includeInactive, [&](const SceneObject& o) {
            for (T* c : o.GetComponents<T>()) {
                result.push_back(c);
            }
            return true;
        });
        return result;
    }
    /// On the object or its nearest ancestor that has one.
    template <class T>
    T* GetComponentAbove() const {
        for (const SceneObject* o = this; o != nullptr; o = o->parent) {
            if (T* found = o->GetComponent<T>()) {
                return found;
            }
        }
        return nullptr;
    }
    std::vector<Component*> AllComponents() const;

private:
    friend class SceneManager;
    friend class Scene;
    friend class Component;
    friend class SceneCopier;
    friend class SiblingList;

    explicit SceneObject(std::string objectName);
    // A copy's object, sharing the original's name.
    explicit SceneObject(const SharedName& objectName);

    // The one copy of a tag's text, kept for the life of the process.
    static const std::string& InternTag(std::string_view text);
    static const std::string& Untagged();

    void Attach(std::unique_ptr<Component> component);
    // Walks the object and below in hierarchy order while `visit` returns true.
    template <class F>
    bool VisitBelow(bool includeInactive, F&& visit) const {
        if (!includeInactive && !activeInHierarchy) {
            return true;
        }
        if (!visit(*this)) {
            return false;
        }
        for (const auto& child : children) {
            if (child->IsAlive() && !child->VisitBelow(includeInactive, visit)) {
                return false;
            }
        }
        return true;
    }
    SiblingList& Siblings();
    std::unique_ptr<SceneObject> DetachFromSiblings();
    void InsertInto(SceneObject* newParent, Scene* newScene, std::unique_ptr<SceneObject> self,
                    std::size_t index);
    void SetSceneRecursive(Scene* newScene);
    void RefreshLife();
    // Recomputes activeInHierarchy below, for a tree whose components have never run (a fresh
    // copy): nothing of theirs can need stopping.
    void RefreshHierarchyFlags();
    // OnCreated for the components below that would be live now and were never created, in
    // hierarchy order, without making them live.
    void CreateBelow();
    // Runs onComponent for each of this object's components (when `withComponents`), then onChild
    // for each child.
    template <class OnComponent, class OnChild>
    void EachComponentThenChild(OnComponent&& onComponent, OnChild&& onChild, bool withComponents);

    SharedName name;
    // Tags are few and shared by many objects: each object points at the one copy of its text.
    const std::string* tag = &Untagged();
    int layer = 0;
    bool activeSelf = true;
    bool activeInHierarchy = true;
    bool destroying = false;
    Scene* scene = nullptr;
    SceneObject* parent = nullptr;
    SiblingList children;
    // This object's entry in its sibling list (kept by the list).
    std::size_t siblingEntry = 0;
    // From the scene's own memory, as the object itself is.
    std::vector<std::unique_ptr<Component>, ObjectMemory::Allocator<std::unique_ptr<Component>>>
        components;
    Transform transform{*this};
    std::unique_ptr<RectTransform> rectTransform;
};

template <class T>
T* Component::GetComponent() const {
    return owner->GetComponent<T>();
}

} // namespace Engine
