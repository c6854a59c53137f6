/*
 * Keeps one entity's components packed in a row borrowed from its context, and reports changes to
 * that context and to the entity's observers. Additions go through Put and removals through Take,
 * which together keep the place table, the slots and the component count in step. A change is
 * stored first, then reported to the context if the index is watched, then to the observers; a
 * component taken out returns to its pool after that. Owners are counted apart from the
 * components: a destroyed entity is handed back to the context when its last owner releases it.
 */
#include "engine/ecs/Entity.h"

#include "engine/ecs/ContextCore.h"
#include "engine/ecs/EcsException.h"

#include <algorithm>
#include <utility>

namespace Engine::Ecs {

namespace {

// Stands in for an entity without a context, so that error texts and ToString can still be built.
// It is static because callers get a reference.
const ContextInfo& DetachedInfo() {
    static const ContextInfo info{"(no context)", {}, {}};
    return info;
}

// Falls back to the number when the description has no such name, so index 3 becomes "#3". A
// negative index turns huge in the cast and takes the same path, giving "#-1" rather than a read
// outside the array.
std::string ComponentName(const ContextInfo& info, int index) {
    const auto i = static_cast<std::size_t>(index);
    if (i < info.componentNames.size()) {
        return info.componentNames[i];
    }
    std::string text = std::to_string(index);
    text.insert(text.begin(), '#');
    return text;
}

// Returns a detached component to its pool even when an observer throws, so the pool never
// loses an instance that is no longer attached anywhere.
struct ReturnToPool {
    ComponentPool& pool;
    IComponent* component;
    ~ReturnToPool() {
        // Null means there is nothing to give back, as when ReplaceComponent is handed the
        // instance already held.
        if (component != nullptr) {
            pool.Push(component);
        }
    }
};

} // namespace

Entity::Entity() = default;
Entity::~Entity() = default;

const ContextInfo& Entity::contextInfo() const {
    return core != nullptr ? core->Info() : DetachedInfo();
}

void Entity::Attach(detail::ContextCore* context, std::uint32_t slot,
                    detail::ContextCore::Place* row, std::uint16_t room) noexcept {
    core = context;
    contextSlot = slot;
    // Fits in 16 bits because the context refuses more than 255 kinds.
    componentKinds = static_cast<std::uint16_t>(context->TotalComponents());
    places = row;
    capacity = room;
}

void Entity::GrowRow() {
    using Place = detail::ContextCore::Place;
    // A longer row of the context's next length; this one goes back for another entity.
    auto room = static_cast<std::uint16_t>(capacity + 1);
    Place* row = core->AllocateRow(room);
    const std::size_t placeBytes = detail::ContextCore::PlaceBytes(componentKinds);
    auto** rowSlots = reinterpret_cast<IComponent**>(row + placeBytes);
    std::copy_n(places, componentKinds, row);
    std::copy_n(Slots(), componentCount, rowSlots);
    std::copy_n(IndexAt(), componentCount, reinterpret_cast<Place*>(rowSlots + room));
    // The old row goes back only after its contents are copied, because ReleaseRow overwrites the
    // start of the row with its free-list link.
    core->ReleaseRow(places, capacity);
    places = row;
    capacity = room;
}

// Appends at the end of the row. The count is raised before it is stored, which makes the place
// one based: a third component, of index 5, goes to slot 2 and sets places[5] to 3. The index must
// be in range and not held yet; callers check both.
inline void Entity::Put(int index, IComponent* component) {
    using Place = detail::ContextCore::Place;
    if (componentCount == capacity) [[unlikely]] {
        GrowRow();
    }
    Slots()[componentCount] = component;
    IndexAt()[componentCount] = static_cast<Place>(index);
    ++componentCount;
    places[index] = static_cast<Place>(componentCount);
}

// Closes the gap by moving the last component into it, so removal costs the same for any row
// length but slots do not stay in index order. With indices 4, 7, 9 in the row, taking 4 moves 9
// to slot 0, sets places[9] to 1 and places[4] to 0, and leaves a count of 2. The index must be
// held: a place of 0 would wrap when 1 is subtracted.
void Entity::Take(int index) noexcept {
    using Place = detail::ContextCore::Place;
    IComponent** slots = Slots();
    Place* indexAt = IndexAt();
    const unsigned at = places[index] - 1U;
    const unsigned last = componentCount - 1U;
    if (at != last) {
        slots[at] = slots[last];
        indexAt[at] = indexAt[last];
        places[indexAt[at]] = static_cast<Place>(at + 1);
    }
    places[index] = 0;
    --componentCount;
}

// Resets the count but not the places, which must already be zero. New rows arrive that way, and
// Destroy empties the row through Take, which zeroes each place. The version is left as Destroy
// raised it.
void Entity::Activate(int creationIndex) {
    assignedCreationIndex = creationIndex;
    enabled = true;
    componentCount = 0;
}

// Made on first need, so an entity without observers and with few owners carries just a pointer;
// that helps keep the object within its cache line.
Entity::Extras& Entity::ExtrasMade() {
    if (!extras) {
        extras = std::make_unique<Extras>();
    }
    return *extras;
}

void Entity::AddObserver(IEntityObserver* observer) {
    if (observer != nullptr) {
        ExtrasMade().observers.Add(observer);
    }
}

void Entity::RemoveObserver(IEntityObserver* observer) {
    if (extras) {
        extras->observers.Remove(observer);
    }
}

// If this throws, the unique_ptr still owns the component and frees it. After Adopt the context
// owns it, and the entity works with the raw pointer.
IComponent* Entity::AdoptComponent(int index, std::unique_ptr<IComponent> component) {
    if (core == nullptr) {
        throw EcsException(EcsErrorKind::EntityNotEnabled,
                           "Cannot make a component for an entity that belongs to no context.",
                           "Create entities through their context.");
    }
    return core->Adopt(index, std::move(component));
}

void Entity::ThrowOutOfRange(int index) const {
    throw EcsException(EcsErrorKind::ComponentIndexOutOfRange,
                       "Component index " + std::to_string(index) + " is outside " + ToString() +
                           ", which has " + std::to_string(componentKinds) + " component slots.",
                       "Use the index constants of the entity's own context.");
}

// A bad index is reported as out of range first, since calling it a missing component would
// mislead the caller.
void Entity::ThrowMissing(int index) const {
    if (!IsIndex(index)) {
        ThrowOutOfRange(index);
    }
    throw EcsException(EcsErrorKind::ComponentMissing,
                       "Cannot get component " + ComponentName(contextInfo(), index) + " from " +
                           ToString() + ": it has none.",
                       "Test HasComponent(index) before reading.");
}

// Expects the caller to have found that the change is not allowed, and works out why: a destroyed
// entity is named first, otherwise the index must be at fault.
void Entity::ThrowUnchangeable(int index, const char* operation) const {
    if (!enabled) {
        throw EcsException(EcsErrorKind::EntityNotEnabled,
                           std::string("Cannot ") + operation + " component " +
                               ComponentName(contextInfo(), index) + " on " + ToString() +
                               ": the entity was destroyed.",
                           "Do not keep entities after destroying them; hold an EntityHandle to "
                           "learn whether one still lives.");
    }
    ThrowOutOfRange(index);
}

void Entity::AddComponent(int index, IComponent* component) {
    CheckChangeable(index, "add");
    if (component == nullptr) {
        throw EcsException(EcsErrorKind::ComponentMissing,
                           "Cannot add an empty component as " +
                               ComponentName(contextInfo(), index) + " to " + ToString() + ".",
                           "Take the instance from CreateComponent(index) and fill it.");
    }
    if (places[index] != 0) {
        throw EcsException(
            EcsErrorKind::ComponentAlreadyPresent,
            "Cannot add component " + ComponentName(contextInfo(), index) + " to " + ToString() +
                ": it already has one.",
            "Test HasComponent(index) first, or use ReplaceComponent(index, component).");
    }
    // Stored before anyone is told, so groups and observers already find the component on the
    // entity.
    Put(index, component);
    if (core->IsWatched(index)) {
        core->OnComponentAdded(*this, index, component);
    }
    if (HasObservers()) {
        extras->observers.ForEach(
            [&](IEntityObserver& o) { o.OnComponentAdded(*this, index, component); });
    }
}

IComponent* Entity::AddComponent(int index, std::unique_ptr<IComponent> component) {
    // Checked before adopting, because the context uses the index on its arenas without a range
    // check.
    CheckChangeable(index, "add");
    IComponent* raw = AdoptComponent(index, std::move(component));
    AddComponent(index, raw);
    return raw;
}

// Takes the component out before reporting, so listeners see the entity without it yet can still
// read the old instance. The index must be held.
void Entity::DetachComponent(int index) {
    IComponent* previous = Slots()[places[index] - 1U];
    Take(index);
    // The push waits until this scope ends. Done earlier, an observer that creates a component of
    // the same index could be given this instance and overwrite it while others still read it.
    ReturnToPool afterwards{core->Pool(index), previous};
    if (core->IsWatched(index)) {
        core->OnComponentRemoved(*this, index, previous);
    }
    if (HasObservers()) {
        extras->observers.ForEach(
            [&](IEntityObserver& o) { o.OnComponentRemoved(*this, index, previous); });
    }
}

void Entity::RemoveComponent(int index) {
    CheckChangeable(index, "remove");
    if (places[index] == 0) {
        throw EcsException(EcsErrorKind::ComponentMissing,
                           "Cannot remove component " + ComponentName(contextInfo(), index) +
                               " from " + ToString() + ": it has none.",
                           "Test HasComponent(index) before removing.");
    }
    DetachComponent(index);
}

// With nothing held, a component is added and null does nothing; with one held, null removes it.
// Otherwise the pointer is swapped in its slot, so the place and count stay as they are and
// listeners get one replacement instead of a removal and an addition.
void Entity::ReplaceComponent(int index, IComponent* component) {
    CheckChangeable(index, "replace");
    const unsigned place = places[index];
    if (place == 0) {
        if (component != nullptr) {
            AddComponent(index, component);
        }
        return;
    }
    if (component == nullptr) {
        DetachComponent(index);
        return;
    }
    // This reference points into the row, so it is used only before the callbacks: an observer
    // that adds a component may move the row through GrowRow.
    IComponent*& held = Slots()[place - 1];
    IComponent* previous = held;
    held = component;
    // Replacing a component with itself, after editing it in place, must not pool it: it is still
    // attached and could be handed to another entity.
    ReturnToPool afterwards{core->Pool(index), previous != component ? previous : nullptr};
    if (core->IsWatched(index)) {
        core->OnComponentReplaced(*this, index, previous, component);
    }
    if (HasObservers()) {
        extras->observers.ForEach(
            [&](IEntityObserver& o) { o.OnComponentReplaced(*this, index, previous, component); });
    }
}

IComponent* Entity::ReplaceComponent(int index, std::unique_ptr<IComponent> component) {
    CheckChangeable(index, "replace");
    IComponent* raw = AdoptComponent(index, std::move(component));
    ReplaceComponent(index, raw);
    return raw;
}

// True for an empty list, whereas HasAnyComponent is false for one.
bool Entity::HasComponents(std::span<const int> indices) const noexcept {
    return std::all_of(indices.begin(), indices.end(), [this](int i) { return HasComponent(i); });
}

bool Entity::HasComponents(std::initializer_list<int> indices) const noexcept {
    return HasComponents(std::span<const int>(indices.begin(), indices.size()));
}

bool Entity::HasAnyComponent(std::span<const int> indices) const noexcept {
    return std::any_of(indices.begin(), indices.end(), [this](int i) { return HasComponent(i); });
}

bool Entity::HasAnyComponent(std::initializer_list<int> indices) const noexcept {
    return HasAnyComponent(std::span<const int>(indices.begin(), indices.size()));
}

std::vector<IComponent*> Entity::GetComponents() const {
    std::vector<IComponent*> result;
    GetComponents(result);
    return result;
}

// Walks the indices rather than the row, because Take disturbs the row's order; the result is in
// ascending index order.
void Entity::GetComponents(std::vector<IComponent*>& into) const {
    into.clear();
    for (int i = 0; i < componentKinds; ++i) {
        if (IComponent* component = FindComponent(i)) {
            into.push_back(component);
        }
    }
}

std::vector<int> Entity::GetComponentIndices() const {
    std::vector<int> result;
    GetComponentIndices(result);
    return result;
}

void Entity::GetComponentIndices(std::vector<int>& into) const {
    into.clear();
    for (int i = 0; i < componentKinds; ++i) {
        if (HasComponent(i)) {
            into.push_back(i);
        }
    }
}

void Entity::RemoveAllComponents() {
    // An observer may attach a component again while the walk is under way; walk until none is left.
    while (componentCount > 0 && enabled) {
        // Both conditions are tested again at each step, since an observer called by
        // DetachComponent may remove further components or destroy the entity.
        for (int i = 0; i < componentKinds && componentCount > 0 && enabled; ++i) {
            if (HasComponent(i)) {
                DetachComponent(i);
            }
        }
    }
}

IComponent* Entity::CreateComponent(int index) {
    if (!IsIndex(index)) {
        ThrowOutOfRange(index);
    }
    return core->CreateComponent(index);
}

void Entity::Destroy() {
    if (!enabled) {
        throw EcsException(EcsErrorKind::EntityNotEnabled,
                           "Cannot destroy " + ToString() + ": it was destroyed already.",
                           "Destroy an entity once; test IsEnabled() when unsure.");
    }
    // An observer may call Destroy again during the removals. The inner call then finishes the
    // job, and the outer one finds enabled false and returns, so the version rises once and the
    // context is told once. The flag is cleared by the outermost call.
    const bool outerDestroy = !beingDestroyed;
    beingDestroyed = true;
    RemoveAllComponents();
    if (outerDestroy) {
        beingDestroyed = false;
    }
    if (!enabled) {
        return; // an observer destroyed it meanwhile
    }
    // Cleared before the observers run, so a Destroy call from one of them throws instead of
    // starting over.
    enabled = false;
    ++version;
    if (HasObservers()) {
        extras->observers.ForEach([&](IEntityObserver& o) { o.OnEntityDestroyed(*this); });
    }
    if (extras) {
        // Dropped after the last notice, so observers of this life do not hear of a later one.
        extras->observers.Clear();
    }
    core->OnEntityDestroyed(*this);
}

void Entity::Retain(const void* owner) {
    if (IsRetainedBy(owner)) {
        throw EcsException(EcsErrorKind::OwnerAlreadyRetains,
                           ToString() + " is already retained by this owner.",
                           "An owner retains an entity once and releases it once.");
    }
    // The inline array fills first, and the extras take owners only once it is full. Release keeps
    // to this, so an ownerCount of 0 means that nobody holds the entity.
    if (ownerCount < INLINE_OWNERS) {
        owners[ownerCount++] = owner;
    } else {
        ExtrasMade().owners.push_back(owner);
    }
}

void Entity::Release(const void* owner) {
    bool found = false;
    for (int i = 0; i < ownerCount; ++i) {
        if (owners[i] == owner) {
            // Keep the inline part full while the extras hold more.
            if (extras && !extras->owners.empty()) {
                // With A, B inline and C, D in the extras, releasing A moves D into its slot and
                // leaves D, B and C.
                owners[i] = extras->owners.back();
                extras->owners.pop_back();
            } else {
                --ownerCount;
                owners[i] = owners[ownerCount];
                owners[ownerCount] = nullptr;
            }
            found = true;
            break;
        }
    }
    if (!found) {
        std::vector<const void*>* more = extras ? &extras->owners : nullptr;
        auto it = more != nullptr ? std::find(more->begin(), more->end(), owner)
                                  : std::vector<const void*>::iterator();
        // The null test comes first, because without extras the iterator is a default one that
        // must not be compared.
        if (more == nullptr || it == more->end()) {
            throw EcsException(EcsErrorKind::OwnerDoesNotRetain,
                               "Cannot release " + ToString() + ": this owner does not retain it.",
                               "Release only entities this owner retained, once each.");
        }
        *it = more->back();
        more->pop_back();
    }
    // A living entity may lose its last owner without effect; only a destroyed one is handed back.
    // Nothing here touches the entity after the call.
    if (ownerCount == 0 && !enabled && core != nullptr) {
        core->OnEntityReleased(*this);
    }
}

// Overwrites the owner in its slot, so the count never drops to zero on the way and a destroyed
// entity is not handed back midway. Passing the same current owner twice throws, as it already
// retains.
void Entity::TransferRetain(const void* from, const void* to) {
    if (IsRetainedBy(to)) {
        throw EcsException(EcsErrorKind::OwnerAlreadyRetains,
                           ToString() + " is already retained by the owner it is handed to.",
                           "An owner retains an entity once and releases it once.");
    }
    for (int i = 0; i < ownerCount; ++i) {
        if (owners[i] == from) {
            owners[i] = to;
            return;
        }
    }
    std::vector<const void*>* more = extras ? &extras->owners : nullptr;
    auto it = more != nullptr ? std::find(more->begin(), more->end(), from)
                              : std::vector<const void*>::iterator();
    if (more == nullptr || it == more->end()) {
        throw EcsException(EcsErrorKind::OwnerDoesNotRetain,
                           "Cannot hand on the hold of " + ToString() +
                               ": this owner does not retain it.",
                           "Hand on only holds this owner took.");
    }
    *it = to;
}

bool Entity::IsRetainedBy(const void* owner) const noexcept {
    for (int i = 0; i < ownerCount; ++i) {
        if (owners[i] == owner) {
            return true;
        }
    }
    return extras && !extras->owners.empty() &&
           std::find(extras->owners.begin(), extras->owners.end(), owner) != extras->owners.end();
}

// Lists components in index order, separated by commas; an entity with creation index 3 and no
// components gives "Entity_3()".
std::string Entity::ToString() const {
    std::string text = "Entity_" + std::to_string(assignedCreationIndex) + "(";
    const ContextInfo& info = contextInfo();
    bool first = true;
    for (int i = 0; i < componentKinds; ++i) {
        const IComponent* component = FindComponent(i);
        if (component == nullptr) {
            continue;
        }
        if (!first) {
            text += ", ";
        }
        first = false;
        text += component->ToString(ComponentName(info, i));
    }
    text += ")";
    return text;
}

} // namespace Engine::Ecs

// A context's entity objects are read as one stream; keep each to one cache line.
static_assert(sizeof(void*) != 8 || sizeof(Engine::Ecs::Entity) <= 64);
