/*
 * Builds, moves, copies and destroys the nodes of the scene tree and works out which components
 * should run. Ownership sits in sibling lists: a move takes an object's pointer out with
 * DetachFromSiblings and hands it to InsertInto, which sets the parent and the scene but runs no
 * callbacks. Callers then use RefreshLife, which recomputes activeInHierarchy from the top down
 * and passes components to SceneManager::UpdateLife where their state may change. Destruction has
 * two stages: callbacks and dead marks at once, then burial in SceneManager, which holds the
 * memory until FlushDestroyed. Callbacks can change the tree in mid-walk, so walks that run them
 * hold handles and read state again.
 */
#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <mutex>
#include <unordered_set>

#include "engine/core/EngineLog.h"
#include "engine/core/FrameDriver.h"
#include "engine/scene/InlineList.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneCopier.h"
#include "engine/scene/SceneManager.h"

namespace Engine {

SceneObject::SceneObject(std::string objectName) : name(std::move(objectName)) {
}

SceneObject::SceneObject(const SharedName& objectName) : name(objectName) {
}

// The interned address is kept in a static, so giving a new object its default tag takes
// InternTag's lock only the first time.
const std::string& SceneObject::Untagged() {
    static const std::string* untagged = &InternTag(Constants::UNTAGGED);
    return *untagged;
}

// Objects keep the returned address as a plain pointer. That works because an unordered_set does
// not move its elements when it rehashes, and nothing is erased here.
const std::string& SceneObject::InternTag(std::string_view text) {
    // With the transparent hash and equal_to<>, find takes the string_view directly, so a tag
    // already known is found without building a std::string. Stored strings are hashed through
    // string_view too, so both forms of a text hash alike.
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view value) const {
            return std::hash<std::string_view>{}(value);
        }
    };
    // Never freed: objects destroyed during static destruction may still read their tag.
    static auto* tags = new std::unordered_set<std::string, Hash, std::equal_to<>>();
    static std::mutex guard;
    // Held over both the search and the insertion, so two threads that bring the same new tag end
    // up with the same copy.
    const std::lock_guard<std::mutex> lock(guard);
    auto found = tags->find(text);
    if (found == tags->end()) {
        found = tags->emplace(text).first;
    }
    return *found;
}

SceneObject::~SceneObject() {
    // Freed without callbacks (a template, a scene torn down at reset): only take live components
    // out of the frame drive so nothing calls into freed memory.
    for (auto& c : components) {
        // Components that Destroy has already stopped have live false and are passed over, so they
        // are not taken out of the frame drive twice.
        if (c->live) {
            c->live = false;
            SceneManager::Instance().StoppedLive(*c, true);
        }
    }
}

SceneObject* SceneObject::Create(std::string name, SceneObject* parent) {
    SceneManager::Instance().EnsureConnected();
    std::unique_ptr<SceneObject> object(new SceneObject(std::move(name)));
    SceneObject* raw = object.get();
    if (parent != nullptr) {
        raw->InsertInto(parent, parent->scene, std::move(object), parent->children.size());
    } else {
        Scene& scene = SceneManager::Instance().ActiveScene();
        raw->InsertInto(nullptr, &scene, std::move(object), scene.roots.size());
    }
    // A new object starts with activeInHierarchy true. Under an inactive parent this call turns it
    // false; there are no components yet, so no callback runs.
    raw->RefreshLife();
    return raw;
}

std::unique_ptr<SceneObject> SceneObject::CreateDetached(std::string name) {
    return std::unique_ptr<SceneObject>(new SceneObject(std::move(name)));
}

// Works in passes over the tree: mark, stop, OnDestroyed, mark dead, bury. The destroying flag is
// set on the whole tree before the first callback, so a callback that destroys an object of this
// tree again returns at once, and RefreshLife leaves these objects alone.
void SceneObject::Destroy(SceneObject* object) {
    if (object == nullptr || !object->IsAlive() || object->destroying) {
        return;
    }
    Handle<SceneObject> self(object);
    // Everything below stops first (OnDisabled, routines), then OnDestroyed runs, both in
    // hierarchy order, while the tree is still whole.
    InlineList<Handle<Component>, 16> created;
    InlineList<SceneObject*, 16> tree;
    object->VisitBelow(true, [&](const SceneObject& o) {
        const_cast<SceneObject&>(o).destroying = true;
        tree.PushBack(const_cast<SceneObject*>(&o));
        return true;
    });
    for (std::size_t i = 0; i < tree.Size(); ++i) {
        SceneObject* o = tree[i];
        for (auto& c : o->components) {
            Component& comp = *c;
            // Its own Destroy call is already under way further up the stack; going on would run
            // OnDisabled or OnDestroyed a second time.
            if (comp.destroying) {
                continue;
            }
            comp.destroying = true;
            if (comp.live) {
                comp.live = false;
                SceneManager::Instance().StoppedLive(comp, true);
                comp.OnDisabled();
            } else {
                // A component that is not live gets no OnDisabled, but it may still have routines,
                // for example ones started in OnCreated. The live branch ends them through
                // StoppedLive.
                SceneManager::Instance().StopRoutines(comp);
            }
            // OnDestroyed pairs with OnCreated: a component that was never created gets neither.
            // Handles are kept so that one that has died before its turn reads as null and is
            // skipped.
            if (comp.created) {
                created.PushBack(Handle<Component>(&comp));
            }
        }
    }
    for (std::size_t i = 0; i < created.Size(); ++i) {
        if (Component* comp = created[i].Get()) {
            comp->OnDestroyed();
        }
    }
    // Dead marks come only after the last OnDestroyed. GetComponent and Find skip what is not
    // alive, so marking earlier would hide parts of the tree from callbacks still to run.
    for (std::size_t i = 0; i < tree.Size(); ++i) {
        SceneObject* o = tree[i];
        for (auto& c : o->components) {
            c->MarkDestroyed();
        }
        o->MarkDestroyed();
    }
    if (object->parent == nullptr && object->scene == nullptr) {
        return; // a detached root belongs to whoever made it; it is freed with its owner
    }
    // Only the top is buried; the objects below are owned through their parents and go with it.
    SceneManager::Instance().Bury(object->DetachFromSiblings());
}

void SceneObject::Destroy(Component* component) {
    if (component == nullptr || !component->IsAlive() || component->destroying) {
        return;
    }
    // Set before the callbacks, so an OnDisabled that destroys its own component again returns at
    // the top.
    component->destroying = true;
    if (component->live) {
        component->live = false;
        SceneManager::Instance().StoppedLive(*component, true);
        component->OnDisabled();
    } else {
        SceneManager::Instance().StopRoutines(*component);
    }
    if (component->created) {
        component->OnDestroyed();
    }
    component->MarkDestroyed();
    SceneObject* owner = component->owner;
    if (owner == nullptr) {
        return;
    }
    // Looked up only now because the callbacks above may have added or removed components and
    // shifted the positions.
    auto it =
        std::find_if(owner->components.begin(), owner->components.end(),
                     [&](const std::unique_ptr<Component>& c) { return c.get() == component; });
    if (it != owner->components.end()) {
        // Moved out before the erase, which would otherwise free the component at once, perhaps
        // while one of its own methods is still on the stack.
        std::unique_ptr<Component> taken = std::move(*it);
        owner->components.erase(it);
        SceneManager::Instance().Bury(std::move(taken));
    }
}

SceneObject* SceneObject::Place(std::unique_ptr<SceneObject> tree, SceneObject* parent) {
    SceneObject* raw = tree.get();
    if (raw == nullptr) {
        return nullptr;
    }
    SceneManager::Instance().EnsureConnected();
    Scene* scene = parent != nullptr ? parent->scene : &SceneManager::Instance().ActiveScene();
    // A detached parent has no scene to pass on, so the tree is simply appended to its children.
    // RefreshLife below then finds a null scene, updates the flags and makes nothing live.
    if (parent != nullptr && scene == nullptr) {
        raw->parent = parent;
        parent->children.PushBack(std::move(tree));
    } else {
        const std::size_t index = parent != nullptr ? parent->children.size() : scene->roots.size();
        raw->InsertInto(parent, scene, std::move(tree), index);
    }
    raw->RefreshLife();
    return raw;
}

SceneObject* SceneObject::Instantiate(const SceneObject& original, SceneObject* parent,
                                      bool keepWorldPlacement) {
    std::unique_ptr<SceneObject> copy = SceneCopier::Copy(original);
    SceneObject* raw = copy.get();
    if (!keepWorldPlacement) {
        return Place(std::move(copy), parent);
    }
    // Placement first, callbacks after, so OnCreated sees where the copy stands.
    copy->SetActive(false);
    const bool wasActive = original.IsActiveSelf();
    Place(std::move(copy), parent);
    raw->transform.SetWorldPlacement(original.transform.Position(), original.transform.Rotation(),
                                     original.transform.LossyScale());
    raw->SetActive(wasActive);
    return raw;
}

SceneObject* SceneObject::InstantiateInactive(const SceneObject& original) {
    SceneManager::Instance().EnsureConnected();
    Scene& scene = SceneManager::Instance().ActiveScene();
    // Made as a top-level object of the scene from the start, so that putting it there is only
    // adding it to the scene's list.
    std::unique_ptr<SceneObject> copy = SceneCopier::CopyForScene(original, scene);
    SceneObject* raw = copy.get();
    scene.roots.PushBack(std::move(copy));
    // Runs while the copy still has its own active flag, since CreateBelow creates nothing under
    // an inactive object. The flag is cleared only afterwards.
    raw->CreateBelow();
    // Deactivating a tree none of whose components is live, with no routine anywhere to stop,
    // runs no callback: only the objects' flags change, and a plain walk sets them.
    FrameDriver* driver = FrameDriver::Current();
    const bool routines = driver != nullptr && driver->Routines().Count() > 0;
    // A lambda cannot name itself, so it receives itself as `below` to recurse. It stops at the
    // first live component.
    const auto anyLive = [](const SceneObject& top, const auto& below) -> bool {
        for (const auto& c : top.components) {
            if (c->live) {
                return true;
            }
        }
        for (const auto& child : top.children) {
            if (below(*child, below)) {
                return true;
            }
        }
        return false;
    };
    // Checked again after CreateBelow because OnCreated may have destroyed or deactivated the
    // copy, or attached a component that became live at once. In those cases SetActive does the
    // work, with callbacks where they are due.
    if (raw->activeSelf && raw->IsAlive() && !raw->destroying && !routines &&
        !anyLive(*raw, anyLive)) {
        raw->activeSelf = false;
        raw->RefreshHierarchyFlags();
        return raw;
    }
    raw->SetActive(false);
    return raw;
}

// The parent's flag must be settled before its children read it. With the top's activeSelf false,
// every object below ends false whatever its own flag says.
void SceneObject::RefreshHierarchyFlags() {
    activeInHierarchy = activeSelf && (parent == nullptr || parent->activeInHierarchy);
    for (const auto& child : children) {
        child->RefreshHierarchyFlags();
    }
}

void SceneObject::CreateBelow() {
    if (!IsAlive() || destroying) {
        return;
    }
    activeInHierarchy = activeSelf && (parent == nullptr || parent->activeInHierarchy);
    if (scene == nullptr || !activeInHierarchy) {
        return; // nothing below would be live
    }
    bool toCreate = false;
    for (const auto& c : components) {
        // When nothing here needs creating but there are children, the flag stays false and only
        // the children are walked.
        toCreate = toCreate || (c->enabled && !c->destroying && !c->created);
    }
    if (!toCreate && children.empty()) {
        return;
    }
    EachComponentThenChild(
        [this](Component& c) {
            // The state is read for each component: if the first one's OnCreated deactivates this
            // object, the next is passed false.
            SceneManager::Instance().Create(c, scene != nullptr && activeInHierarchy);
        },
        [](SceneObject& child) { child.CreateBelow(); }, toCreate);
}

void SceneObject::SetActive(bool value) {
    if (activeSelf == value) {
        return;
    }
    activeSelf = value;
    RefreshLife();
}

// Brings the components of this subtree in line with its scene and active flags. Call it after
// changing activeSelf, parent or scene; the parent's own flag must already be right.
void SceneObject::RefreshLife() {
    if (!IsAlive() || destroying) {
        return;
    }
    activeInHierarchy = activeSelf && (parent == nullptr || parent->activeInHierarchy);
    // A component whose life stays as it is, with no routine to stop, needs no call. When that
    // holds for all of them (a copy deactivated before it ever ran, a tree moved while inactive)
    // only the children are walked, and no component is held on the way.
    const bool objectLive = scene != nullptr && activeInHierarchy;
    bool routinesToStop = false;
    if (!objectLive) {
        FrameDriver* driver = FrameDriver::Current();
        // Counts the routines of the whole driver, not of this object, so one routine elsewhere is
        // enough to send inactive components through UpdateLife.
        routinesToStop = driver != nullptr && driver->Routines().Count() > 0;
    }
    bool changes = false;
    for (const auto& c : components) {
        const bool shouldLive = objectLive && c->enabled && !c->destroying;
        // On an object just activated, an enabled component has shouldLive true and live false, so
        // it needs the call. One already live on an active object compares equal and does not.
        if (!c->destroying && (shouldLive != c->live || (!c->live && routinesToStop))) {
            changes = true;
            break;
        }
    }
    if (!changes && children.empty()) {
        return; // nothing to call here and nothing below
    }
    EachComponentThenChild(
        [this](Component& c) {
            // Callbacks may change the object's state: read it again for every component.
            SceneManager::Instance().UpdateLife(c, scene != nullptr && activeInHierarchy);
        },
        [](SceneObject& child) { child.RefreshLife(); }, changes);
}

// Components or children added during the walk are not in the lists taken here; Attach, Create,
// Place and SetParent bring those up to date themselves.
template <class OnComponent, class OnChild>
void SceneObject::EachComponentThenChild(OnComponent&& onComponent, OnChild&& onChild,
                                         bool withComponents) {
    // Callbacks may add, remove or destroy components and children: walk handles taken first, skip
    // what has left or is dying, and stop once this object is gone or dying itself.
    Handle<SceneObject> self(this);
    InlineList<Handle<Component>, 8> own;
    for (std::size_t i = 0; withComponents && i < components.size(); ++i) {
        own.PushBack(Handle<Component>(components[i].get()));
    }
    for (std::size_t i = 0; i < own.Size(); ++i) {
        Component* c = own[i].Get();
        if (c == nullptr || c->owner != this || c->destroying) {
            continue;
        }
        onComponent(*c);
        if (!self || destroying) {
            return;
        }
    }
    InlineList<Handle<SceneObject>, 8> kids;
    for (const auto& child : children) {
        kids.PushBack(Handle<SceneObject>(child.get()));
    }
    for (std::size_t i = 0; i < kids.Size(); ++i) {
        SceneObject* child = kids[i].Get();
        // A child that a callback moved elsewhere is skipped, as SetParent has already refreshed
        // it under its new parent.
        if (child != nullptr && child->parent == this) {
            onChild(*child);
        }
        if (!self || destroying) {
            return;
        }
    }
}

void SceneObject::KeepAcrossSceneLoads() {
    SceneObject& top = Root();
    if (&top != this) {
        EngineLog::LogWarning("KeepAcrossSceneLoads on '" + Name() +
                              "', which is not a top-level object: its top '" + top.Name() +
                              "' is kept instead");
    }
    if (top.scene == nullptr) {
        EngineLog::LogWarning("KeepAcrossSceneLoads on '" + top.Name() +
                              "', which belongs to no scene");
        return;
    }
    Scene& persistent = SceneManager::Instance().PersistentScene();
    if (top.scene == &persistent) {
        return;
    }
    std::unique_ptr<SceneObject> self = top.DetachFromSiblings();
    top.InsertInto(nullptr, &persistent, std::move(self), persistent.roots.size());
    // The top has no parent and a non-null scene both before and after, so components that are
    // live stay live through the move.
    top.RefreshLife();
}

SceneObject& SceneObject::Root() {
    SceneObject* o = this;
    while (o->parent != nullptr) {
        o = o->parent;
    }
    return *o;
}

bool SceneObject::IsChildOf(const SceneObject& ancestor) const {
    for (const SceneObject* o = this; o != nullptr; o = o->parent) {
        if (o == &ancestor) {
            return true;
        }
    }
    return false;
}

void SceneObject::SetParent(SceneObject* newParent, bool keepWorldPlacement) {
    if (newParent == parent) {
        return;
    }
    // IsChildOf counts the object itself, so this also catches newParent == this. Without it the
    // subtree would own itself in a ring cut off from the scene.
    if (newParent != nullptr && newParent->IsChildOf(*this)) {
        EngineLog::LogError("Cannot make '" + Name() +
                            "' a child of itself or of its own descendant '" + newParent->Name() +
                            "'");
        return;
    }
    // The top of a detached tree is held by its maker's unique_ptr and not by a sibling list, so
    // there is nothing to take it out of.
    if (parent == nullptr && scene == nullptr) {
        EngineLog::LogError("Cannot move '" + Name() +
                            "': it is the top of a detached tree; instantiate it instead");
        return;
    }
    Scene* newScene = newParent != nullptr ? newParent->scene : scene;
    if (newParent != nullptr && newScene == nullptr) {
        EngineLog::LogError("Cannot move '" + Name() + "' under '" + newParent->Name() +
                            "', which belongs to no scene");
        return;
    }
    // Read before detaching, because world values depend on the chain of parents that is about to
    // change.
    const Vector3 worldPosition = transform.Position();
    const Quaternion worldRotation = transform.Rotation();
    const Vector3 worldScale = transform.LossyScale();

    std::unique_ptr<SceneObject> self = DetachFromSiblings();
    const std::size_t index =
        newParent != nullptr ? newParent->children.size() : newScene->roots.size();
    InsertInto(newParent, newScene, std::move(self), index);

    if (keepWorldPlacement) {
        transform.SetWorldPlacement(worldPosition, worldRotation, worldScale);
    }
    // Comes after the placement so that callbacks see the final position. Moving from an active
    // parent to an inactive one runs OnDisabled here; between two active parents live components
    // stay live.
    RefreshLife();
}

std::vector<SceneObject*> SceneObject::Children() const {
    std::vector<SceneObject*> result;
    result.reserve(children.size());
    for (const auto& c : children) {
        result.push_back(c.get());
    }
    return result;
}

// For "A/B" the first round takes "A" and leaves "B"; the second finds no slash, takes "B" and
// leaves nothing. Each step follows the first living child of that name without turning back: if
// two children are called "A" and only the second has a "B", the result is null.
SceneObject* SceneObject::Find(std::string_view path) const {
    const SceneObject* current = this;
    while (!path.empty() && current != nullptr) {
        const std::size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        const SceneObject* next = nullptr;
        for (const auto& c : current->children) {
            if (c->IsAlive() && c->Name() == part) {
                next = c.get();
                break;
            }
        }
        current = next;
    }
    return const_cast<SceneObject*>(current);
}

// Built from the bottom up: for C under B under `ancestor` the path goes "C", then "B/C". If
// `ancestor` is not above this object, the walk runs to the top and the top's name is included.
std::string SceneObject::PathFrom(const SceneObject& ancestor) const {
    std::string path;
    for (const SceneObject* o = this; o != nullptr && o != &ancestor; o = o->parent) {
        path = path.empty() ? o->Name() : o->Name() + "/" + path;
    }
    return path;
}

SiblingList& SceneObject::Siblings() {
    if (parent != nullptr) {
        return parent->children;
    }
    // Stands in for the siblings of a detached root so that a reference can be returned. It is
    // shared by all such roots and must stay empty.
    static SiblingList none;
    return scene != nullptr ? scene->roots : none;
}

int SceneObject::SiblingIndex() const {
    if (parent == nullptr && scene == nullptr) {
        return 0; // a detached root has no siblings
    }
    return static_cast<int>(const_cast<SceneObject*>(this)->Siblings().IndexOf(*this));
}

void SceneObject::SetSiblingIndex(int index) {
    if (parent == nullptr && scene == nullptr) {
        return;
    }
    SiblingList& list = Siblings();
    if (list.empty()) {
        return;
    }
    // With three siblings, 10 becomes 2 and -1 becomes 0. The empty list has to be ruled out
    // first, since clamp needs its upper bound not below the lower one.
    const int target = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
    list.Move(*this, static_cast<std::size_t>(target));
}

void SceneObject::MoveToLastSibling() {
    SetSiblingIndex(static_cast<int>(Siblings().size()) - 1);
}

// Siblings() picks the list by parent, so the object is taken out before parent is cleared. The
// caller now owns the object and frees it by dropping the result; scene keeps its old value until
// InsertInto sets it.
std::unique_ptr<SceneObject> SceneObject::DetachFromSiblings() {
    std::unique_ptr<SceneObject> self = Siblings().Take(*this);
    parent = nullptr;
    return self;
}

// newScene may be null only when newParent is given, as the scene's roots are used otherwise.
void SceneObject::InsertInto(SceneObject* newParent, Scene* newScene,
                             std::unique_ptr<SceneObject> self, std::size_t index) {
    parent = newParent;
    SiblingList& list = newParent != nullptr ? newParent->children : newScene->roots;
    list.Insert(index, std::move(self));
    SetSceneRecursive(newScene);
}

// Keeps the rule that an object and everything below it name the same scene.
void SceneObject::SetSceneRecursive(Scene* newScene) {
    scene = newScene;
    for (auto& c : children) {
        c->SetSceneRecursive(newScene);
    }
}

RectTransform& SceneObject::AddRectTransform() {
    if (!rectTransform) {
        // Saved before the RectTransform is made and written back after, so the object keeps its
        // local position.
        const Vector3 position = transform.LocalPosition();
        rectTransform = std::make_unique<RectTransform>(*this);
        transform.SetLocalPosition(position);
    }
    return *rectTransform;
}

// Sets no cloner, unlike the template overload, so the component keeps whatever cloner it came
// with.
Component& SceneObject::AddComponent(std::unique_ptr<Component> component) {
    Component& ref = *component;
    Attach(std::move(component));
    return ref;
}

void SceneObject::Attach(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    // The owner must be set before UpdateLife, whose callbacks may call Component::GetComponent,
    // which goes through owner.
    raw->owner = this;
    components.push_back(std::move(component));
    SceneManager::Instance().UpdateLife(*raw, scene != nullptr && activeInHierarchy && !destroying);
}

std::vector<Component*> SceneObject::AllComponents() const {
    std::vector<Component*> result;
    for (const auto& c : components) {
        if (c->IsAlive()) {
            result.push_back(c.get());
        }
    }
    return result;
}

} // namespace Engine
