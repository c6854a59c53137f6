#pragma once
// A pooled list of entry objects made from templates by index: entries are taken from the free
// objects of their template (or instantiated under the list), shown first or last among the
// list's children, and put back inactive when removed. Entry components that implement
// IUIListElement hear when their entry is shown and when it is pooled.

#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"

namespace Tolv::Dev::Console {

class IUIListElement {
public:
    virtual ~IUIListElement() = default;
    virtual void Showed() {}
    virtual void Pooled() {}
};

class UIListController : public Engine::Component {
public:
    UIListController() = default;
    /// Copies the templates, not the entries.
    UIListController(const UIListController& other)
        : Component(other)
        , templates(other.templates) {}

    using OnCreate = std::function<void(int index, Engine::SceneObject& object)>;
    using OnPooled = std::function<void(Engine::SceneObject& object)>;

    /// Entry templates by index (objects kept inactive outside the list).
    std::vector<Engine::Handle<Engine::SceneObject>> templates;

    /// Clears the list, then adds `count` entries of one template at the end.
    void CreateList(int count, const OnCreate& onCreate, const OnPooled& onElementPooled = nullptr,
                    int templateIndex = 0);
    /// The same, handing `onCreate` the entry's component of type T (null when it has none).
    template <class T>
    void CreateList(int count, const std::function<void(int, T*)>& onCreate,
                    const OnPooled& onElementPooled = nullptr, int templateIndex = 0) {
        CreateList(
            count,
            [&onCreate](int i, Engine::SceneObject& object) {
                onCreate(i, object.GetComponent<T>());
            },
            onElementPooled, templateIndex);
    }
    Engine::SceneObject* AddElement(const std::function<void(Engine::SceneObject&)>& onCreate,
                                    int templateIndex = 0, bool addToFront = false);
    /// Removes every entry, last first, calling `onElementPooled` after each.
    void ClearList(const OnPooled& onElementPooled = nullptr);
    void RemoveElement(Engine::SceneObject& object);
    /// Pools an entry by its record index; a negative index is a warning, a missing record an
    /// error, and neither changes anything else.
    void RemoveElement(Engine::SceneObject& object, int index);

    int Length() const { return static_cast<int>(listElements.size()); }
    Engine::SceneObject* Item(int i) const;

    static void RegisterType();

private:
    Engine::SceneObject* Take(int templateIndex);

    std::vector<std::vector<Engine::Handle<Engine::SceneObject>>> objectPool;
    std::vector<std::pair<Engine::Handle<Engine::SceneObject>, int>> listElements;
};

} // namespace Tolv::Dev::Console
