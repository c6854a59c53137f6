#pragma once
// Closing up a list of members with blanks (null entries) left by members that went: entity sets
// and groups' member lists keep such lists and close them up once the blanks pile up.

#include <cstddef>
#include <vector>

namespace Engine::Ecs::detail {

// Moves the members from `from` on to the front of the list, in their order, and drops the rest;
// `each(entity, place)` is called for every member with its new place.
template <class TEntity, class TEach>
void CloseUp(std::vector<TEntity*>& items, std::size_t from, TEach&& each) {
    std::size_t kept = 0;
    for (std::size_t at = from; at < items.size(); ++at) {
        if (TEntity* entity = items[at]) {
            each(*entity, kept);
            items[kept++] = entity;
        }
    }
    items.resize(kept);
}

} // namespace Engine::Ecs::detail
