/*
 * Fills a list object with copies of templates and takes them back for reuse. Adding finds or
 * makes the pool for the template, takes a copy and a handle from their pools, shows the copy as
 * the last child and records the handle in currentList. Removing runs the element's callbacks,
 * returns the copy to its template's pool if that is found, and then recycles the handle. The
 * handles live in ownedHandles, while currentList and the handle pool only point to them.
 */
#include "framework/lists/ListController.h"

#include <stdexcept>

#include "engine/scene/ComponentRegistry.h"

namespace Tolv::Framework::Utils {

using Engine::SceneObject;

ListController::ListController()
    : elementHandlePool([this] { return NewHandle(); }, [](ListElementHandle*& h) { h->Clear(); }) {
}

// Delegating to the default constructor binds the handle factory to this object; a copied pool
// would keep calling NewHandle on the other list.
ListController::ListController(const ListController& other) : ListController() {
    templates = other.templates;
}

ListController::~ListController() = default;

ListController::ListElementHandle* ListController::NewHandle() {
    // A unique_ptr per handle keeps its address fixed while the vector grows, so the pointers in
    // currentList and the references given to callers stay valid.
    ownedHandles.push_back(std::make_unique<ListElementHandle>());
    return ownedHandles.back().get();
}

TemplateInstancePool* ListController::FindPool(const ObjectRef& model) {
    auto it = resourcePool.find(model.Raw());
    if (it == resourcePool.end()) {
        return nullptr;
    }
    // Same address, other template: the old one is gone, and so is its pool.
    if (!(it->second->Model() == model)) {
        if (!it->second->Model()) {
            resourcePool.erase(it);
        }
        return nullptr;
    }
    return it->second.get();
}

TemplateInstancePool& ListController::PoolFor(SceneObject& model) {
    ObjectRef modelRef(&model);
    if (TemplateInstancePool* found = FindPool(modelRef)) {
        return *found;
    }
    // Copies wait as children of the list, keeping their world placement, at unit scale and no offset.
    auto entry = std::make_unique<TemplateInstancePool>(model, [this](SceneObject& from) {
        SceneObject* clone = SceneObject::Instantiate(from, &GetSceneObject(), true);
        clone->GetTransform().SetLocalScale(Engine::Vector3::One());
        clone->GetTransform().SetLocalPosition(Engine::Vector3::Zero());
        return clone;
    });
    // Taken before the move: the pool object stays where it is, and only its ownership passes to
    // the map.
    TemplateInstancePool& ref = *entry;
    resourcePool[&model] = std::move(entry);
    return ref;
}

void ListController::ForEachListElement(SceneObject& object,
                                        const std::function<void(IListElement&)>& call) {
    for (Engine::Component* component : object.GetComponentsBelow<Engine::Component>()) {
        if (auto* element = dynamic_cast<IListElement*>(component)) {
            call(*element);
        }
    }
}

ListController::ListElementHandle& ListController::AddElementWithIndex(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= templates.size()) {
        throw std::out_of_range("ListController: no template at index " + std::to_string(index));
    }
    SceneObject* model = templates[static_cast<std::size_t>(index)].Get();
    if (model == nullptr) {
        throw std::out_of_range("ListController: the template at index " + std::to_string(index) +
                                " is missing");
    }
    return AddElementWithResource(*model);
}

ListController::ListElementHandle& ListController::AddElementWithResource(SceneObject& model) {
    TemplateInstancePool& pool = PoolFor(model);
    SceneObject* element = pool.Get(); // copies destroyed while they waited are skipped
    if (element == nullptr) {
        throw std::logic_error("ListController: the template went away while an element was made");
    }
    ListElementHandle* handle = elementHandlePool.Get();
    handle->go = element;
    handle->resource = pool.Model();
    // A reused copy may stand elsewhere among the children, so it is moved to the end to match the
    // order of addition. Created runs once the copy is active but before the handle counts in
    // Length.
    element->MoveToLastSibling();
    element->SetActive(true);
    ForEachListElement(*element, [](IListElement& e) { e.Created(); });
    currentList.push_back(handle);
    return *handle;
}

void ListController::RemoveElement(ListElementHandle& handle) {
    auto it = std::find(currentList.begin(), currentList.end(), &handle);
    const bool owned = std::any_of(
        ownedHandles.begin(), ownedHandles.end(),
        [&](const std::unique_ptr<ListElementHandle>& h) { return h.get() == &handle; });
    if (it == currentList.end() && handle.go.IsEmpty()) {
        return; // removed before: its fields are cleared and it waits in the pool
    }
    if (SceneObject* element = handle.go.Get()) {
        ForEachListElement(*element, [](IListElement& e) { e.Destroyed(); });
        if (handle.onDestroyAction) {
            handle.onDestroyAction(element);
        }
        if (TemplateInstancePool* pool = FindPool(handle.resource)) {
            pool->Pool(*element);
        }
    }
    // The callbacks above may have added or removed elements, which can invalidate the earlier
    // iterator, so the handle is searched for again.
    it = std::find(currentList.begin(), currentList.end(), &handle);
    if (it != currentList.end()) {
        currentList.erase(it);
    }
    if (owned) {
        elementHandlePool.Pool(&handle);
    } else {
        handle.Clear(); // another list's handle stays with that list
    }
}

void ListController::ClearList() {
    // Going down from the end, erasing an entry does not shift the lower indexes still to be
    // visited.
    for (std::size_t i = currentList.size(); i > 0; --i) {
        RemoveElement(*currentList[i - 1]);
    }
    currentList.clear();
}

void ListController::RegisterType() {
    Engine::ComponentRegistry::Instance()
        .Register<ListController>("ListController")
        .Reference("templates", &ListController::templates);
}

namespace {
// The comma gives the void call a value, so that initialising this constant runs the registration.
const bool registered = (ListController::RegisterType(), true);
} // namespace

} // namespace Tolv::Framework::Utils
