#pragma once
// A UI component that shows a variable list of element objects under its own object, made from
// templates and reused through pools. Callers add elements, set each up through its handle,
// remove single elements or clear the list, and order the visible elements by a key.
//
//   list.AddElement().OnCreate<OrderCard>([&](OrderCard* card) { card->Bind(order); })
//                    .OnDestroy([](Engine::SceneObject* go) { ... });

#include <algorithm>
#include <cstddef>
#include <functional>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"
#include "framework/pools/ObjectPool.h"
#include "framework/pools/TemplateInstancePool.h"

namespace Tolv::Framework::Utils {

class ListController : public Engine::Component {
public:
    /// Implemented by components of an element object (its root or below) that want to know when
    /// the element joins or leaves the list.
    class IListElement {
    public:
        virtual ~IListElement() = default;
        virtual void Created() = 0;
        virtual void Destroyed() = 0;
    };

    /// The caller's grip on one element while it is in the list; after removal it goes back to
    /// the list's pool and may come back for another element.
    class ListElementHandle {
    public:
        Engine::Handle<Engine::SceneObject> go;
        Engine::Handle<Engine::SceneObject> resource;
        std::function<void(Engine::SceneObject*)> onDestroyAction;

        /// Runs the action at once with the element object.
        ListElementHandle& OnCreate(const std::function<void(Engine::SceneObject*)>& action) {
            if (action) {
                action(go.Get());
            }
            return *this;
        }
        /// Runs the action at once with the element object's component of type T (null when it
        /// has none).
        template <class T, class F>
        ListElementHandle& OnCreate(F&& action) {
            Engine::SceneObject* object = go.Get();
            std::function<void(T*)> call(std::forward<F>(action));
            if (call) {
                call(object != nullptr ? object->GetComponent<T>() : nullptr);
            }
            return *this;
        }
        /// Stores the action run with the element object when the element is removed (replacing
        /// an earlier one).
        ListElementHandle& OnDestroy(std::function<void(Engine::SceneObject*)> action) {
            onDestroyAction = std::move(action);
            return *this;
        }
        /// Moves the element object to the first place among the list object's children.
        ListElementHandle& ToFront() {
            if (Engine::SceneObject* object = go.Get()) {
                object->MoveToFirstSibling();
            }
            return *this;
        }

    private:
        friend class ListController;
        void Clear() {
            go.Reset();
            resource.Reset();
            onDestroyAction = nullptr;
        }
    };

    /// Element templates; index 0 is the default one.
    std::vector<Engine::Handle<Engine::SceneObject>> templates;

    ListController();
    // A copy takes the templates only: its elements and pools start empty.
    ListController(const ListController& other);
    ~ListController() override;

    int Length() const { return static_cast<int>(currentList.size()); }
    /// The handle at position i in order of addition (not the visible order after a sort); an
    /// index outside the list throws std::out_of_range.
    ListElementHandle& Item(int index) const {
        return *currentList.at(static_cast<std::size_t>(index));
    }

    ListElementHandle& AddElement() { return AddElementWithIndex(0); }
    /// An index outside `templates` throws std::out_of_range.
    ListElementHandle& AddElementWithIndex(int index);
    ListElementHandle& AddElementWithResource(Engine::SceneObject& model);

    void RemoveElement(ListElementHandle& handle);
    /// Removes every element, from the last added to the first.
    void ClearList();

    /// Orders the visible elements by `key(handle)`, stable, ascending unless `desc`; `Item`
    /// keeps the order of addition.
    template <class TKey, class F>
    void Sort(F&& key, bool desc = false) {
        std::vector<ListElementHandle*> order = currentList;
        std::stable_sort(order.begin(), order.end(),
                         [&](ListElementHandle* a, ListElementHandle* b) {
                             const TKey ka = key(*a);
                             const TKey kb = key(*b);
                             return desc ? kb < ka : ka < kb;
                         });
        for (ListElementHandle* h : order) {
            if (Engine::SceneObject* object = h->go.Get()) {
                object->MoveToLastSibling();
            }
        }
    }
    template <class F>
    void Sort(F&& key, bool desc = false) {
        using TKey = std::decay_t<decltype(key(std::declval<ListElementHandle&>()))>;
        Sort<TKey>(std::forward<F>(key), desc);
    }

    /// Registers the component type for object trees ("ListController", field "templates"). It
    /// also registers itself when this file is linked.
    static void RegisterType();

private:
    using ObjectRef = Engine::Handle<Engine::SceneObject>;

    TemplateInstancePool* FindPool(const ObjectRef& model);
    TemplateInstancePool& PoolFor(Engine::SceneObject& model);
    ListElementHandle* NewHandle();
    static void ForEachListElement(Engine::SceneObject& object,
                                   const std::function<void(IListElement&)>& call);

    std::vector<std::unique_ptr<ListElementHandle>> ownedHandles;
    ObjectPool<ListElementHandle*> elementHandlePool;
    std::unordered_map<const Engine::SceneObject*, std::unique_ptr<TemplateInstancePool>>
        resourcePool;
    std::vector<ListElementHandle*> currentList;
};

} // namespace Tolv::Framework::Utils
