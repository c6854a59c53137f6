/*
 * Checks a context's description, then sets up the storage its entities draw on: a pool, an arena
 * and a watch count per component index, plus rows in a few fixed lengths. A request for a
 * component tries the pool of its index first and falls back to the arena, which needs the
 * described type. Rows circulate through a free list per length, so a row must come back with the
 * capacity AllocateRow reported. Methods that take an index expect it in range.
 */
#include "engine/ecs/ContextCore.h"

#include "engine/ecs/EcsException.h"

#include <algorithm>
#include <string>
#include <utility>

namespace Engine::Ecs::detail {

ContextCore::ContextCore(int totalComponents, ContextInfo contextInfo)
    : componentKinds(totalComponents)
    , info(std::move(contextInfo)) {
    // The sign is tested before the cast to std::size_t, where -1 would become a huge count. The
    // texts read info.name because contextInfo was moved from.
    if (totalComponents < 0) {
        throw EcsException(EcsErrorKind::ContextDescriptionMismatch,
                           "Context '" + info.name +
                               "' was given a negative number of component kinds.",
                           "Pass the number of component kinds of the context's lookup table.");
    }
    const auto total = static_cast<std::size_t>(totalComponents);
    if (info.componentNames.size() != total) {
        throw EcsException(EcsErrorKind::ContextDescriptionMismatch,
                           "Context '" + info.name + "' has " + std::to_string(totalComponents) +
                               " component kinds but its description names " +
                               std::to_string(info.componentNames.size()) + ".",
                           "The description needs exactly one component name per component index.");
    }
    // Without types, CreateComponent can serve an index only from its pool; new instances must
    // then come through MakeComponent or Adopt.
    if (!info.componentTypes.empty() && info.componentTypes.size() != total) {
        throw EcsException(EcsErrorKind::ContextDescriptionMismatch,
                           "Context '" + info.name + "' has " + std::to_string(totalComponents) +
                               " component kinds but its description lists " +
                               std::to_string(info.componentTypes.size()) + " component types.",
                           "List one component type per component index, or none at all.");
    }
    indicesByName.reserve(total);
    for (std::size_t i = 0; i < total; ++i) {
        // try_emplace keeps an entry already there, so the names A, B, A file A under 0, not 2.
        // The keys view the borrowed names.
        indicesByName.try_emplace(info.componentNames[i], static_cast<int>(i));
    }
    // Places are one based with zero meaning absent, so a 256th component would wrap to 0 in its
    // byte and look missing.
    if (totalComponents > MOST_KINDS) {
        throw EcsException(EcsErrorKind::ContextDescriptionMismatch,
                           "Context '" + info.name + "' has " + std::to_string(totalComponents) +
                               " component kinds, more than the " + std::to_string(MOST_KINDS) +
                               " a context can hold.",
                           "Split the context's components over more contexts.");
    }
    pools.resize(total);
    arenas.resize(total);
    watchers.assign(total, 0);
    // Lengths of 8, 12, 16, 24, 32, ... up to one slot per kind: a row grows by a half or a third.
    const auto next = [](std::size_t capacity) {
        const bool powerOfTwo = (capacity & (capacity - 1)) == 0;
        return capacity + (powerOfTwo ? capacity / 2 : capacity / 3);
    };
    for (std::size_t capacity = FIRST_ROW;; capacity = next(capacity)) {
        // The last length is cut to the number of kinds: 20 kinds give 8, 12, 16, 20. With no
        // kinds, std::max still leaves one length of room 1.
        const std::size_t room = std::min(capacity, std::max<std::size_t>(total, 1));
        rowLengths.push_back(RowLength{static_cast<std::uint16_t>(room), ChunkedArena(), nullptr});
        rowLengths.back().rows.Configure(room * sizeof(IComponent*) + total * sizeof(Place) +
                                             room * sizeof(Place),
                                         alignof(IComponent*));
        if (room >= total) {
            break;
        }
    }
}

ContextCore::~ContextCore() = default;

IComponent* ContextCore::Adopt(int index, std::unique_ptr<IComponent> component) {
    return arenas[static_cast<std::size_t>(index)].Adopt(std::move(component));
}

std::size_t ContextCore::OwnedComponentCount() const noexcept {
    std::size_t count = 0;
    for (const ComponentArena& arena : arenas) {
        count += arena.Count();
    }
    return count;
}

// Takes the first length with enough room: of 8, 12, 16, 20, a request for 9 gets 12. The last
// length also answers larger requests, so callers must not ask beyond the number of kinds.
IComponent** ContextCore::AllocateRow(std::uint16_t& capacity) {
    for (RowLength& length : rowLengths) {
        if (length.capacity < capacity && &length != &rowLengths.back()) {
            continue;
        }
        IComponent** row = nullptr;
        if (length.spare != nullptr) {
            row = static_cast<IComponent**>(length.spare);
            // The link to the next spare row sits in this row's first slot, so it is read before
            // the caller stores a component there.
            length.spare = *static_cast<void**>(length.spare);
        } else {
            row = static_cast<IComponent**>(length.rows.Allocate());
        }
        capacity = length.capacity;
        auto* places = reinterpret_cast<Place*>(row + capacity);
        std::fill_n(places, static_cast<std::size_t>(componentKinds), Place{0});
        return row;
    }
    capacity = 0;
    return nullptr; // unreachable: there is always a last length
}

void ContextCore::ReleaseRow(IComponent** row, std::uint16_t capacity) noexcept {
    if (row == nullptr) {
        return;
    }
    for (RowLength& length : rowLengths) {
        if (length.capacity == capacity) {
            *reinterpret_cast<void**>(row) = length.spare;
            length.spare = row;
            return;
        }
    }
}

// A pooled instance may still carry the values of its last use, so the caller must overwrite its
// fields.
IComponent* ContextCore::CreateComponent(int index) {
    if (IComponent* spare = Pool(index).Pop()) {
        return spare;
    }
    const auto i = static_cast<std::size_t>(index);
    IComponent* made =
        i < info.componentTypes.size() ? arenas[i].Make(info.componentTypes[i]) : nullptr;
    if (made == nullptr) {
        throw EcsException(EcsErrorKind::ComponentIndexOutOfRange,
                           "Context '" + info.name + "' cannot make a component of index " +
                               std::to_string(index) + ": its type is not described.",
                           "Describe every component type in the context's description, or use the "
                           "typed CreateComponent<T>(index).");
    }
    return made;
}

} // namespace Engine::Ecs::detail
