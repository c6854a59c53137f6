#pragma once
// The live set of entities a many-per-key index files under one key, in the order they were
// filed. Callers read it (and may keep the reference: the index keeps the set under its key for
// as long as the index lives) but never change it; walk a copy when the walk changes its members.
//
// Adding, removing and asking for a member cost the same whatever the set's size. Most sets are
// small (a handful of entries under a tag or a configuration id): those are a plain list searched
// from end to end, which allocates only the list itself. Past SMALL_SET members the set also
// keeps a table from each member's slot in its context to its place in the list (SlotTable, which
// allocates only when it grows); a removal then blanks the member's entry, keeping the order of the
// rest. Blanks at the front of the list (members leaving in the order they were filed, as when
// every member moves to another key in turn) are stepped over and dropped with the entries before
// them, moving only the list: the table files each place counted from the first entry ever kept,
// so it needs no change. Blanks among the members are closed up once they are half of the
// entries, so walks stay proportional to the members. A set that shrinks to a quarter of that size
// again drops the table (keeping its storage for the next time it grows).

#include "engine/ecs/CloseUp.h"
#include "engine/ecs/SlotTable.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <vector>

namespace Engine::Ecs {

template <class TEntity, class TKey>
class EntityIndex;

template <class TEntity>
class EntitySet {
public:
    // Members searched from end to end; above this the set keeps its slot table.
    static constexpr std::size_t SMALL_SET = 32;

    // Walks the members in filing order, stepping over blanks.
    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = TEntity*;
        using difference_type = std::ptrdiff_t;
        using pointer = TEntity* const*;
        using reference = TEntity* const&;

        const_iterator() = default;
        const_iterator(TEntity* const* position, TEntity* const* last) : at(position), stop(last) {
            Skip();
        }
        reference operator*() const { return *at; }
        const_iterator& operator++() {
            ++at;
            Skip();
            return *this;
        }
        const_iterator operator++(int) {
            const_iterator before = *this;
            ++*this;
            return before;
        }
        bool operator==(const const_iterator& other) const { return at == other.at; }

    private:
        void Skip() {
            while (at != stop && *at == nullptr) {
                ++at;
            }
        }
        TEntity* const* at = nullptr;
        TEntity* const* stop = nullptr;
    };

    const_iterator begin() const noexcept { return {First(), Last()}; }
    const_iterator end() const noexcept { return {Last(), Last()}; }
    std::size_t Count() const noexcept { return count; }
    std::size_t size() const noexcept { return count; }
    bool IsEmpty() const noexcept { return count == 0; }
    bool empty() const noexcept { return count == 0; }
    bool Contains(const TEntity* entity) const noexcept {
        return entity != nullptr && PlaceOf(entity) != NOWHERE;
    }
    std::vector<TEntity*> ToVector() const {
        std::vector<TEntity*> copy;
        CopyTo(copy);
        return copy;
    }
    void CopyTo(std::vector<TEntity*>& into) const {
        into.clear();
        into.reserve(count);
        for (TEntity* const* at = First(); at != Last(); ++at) {
            if (*at != nullptr) {
                into.push_back(*at);
            }
        }
    }

private:
    template <class, class>
    friend class EntityIndex;

    static constexpr std::size_t NOWHERE = static_cast<std::size_t>(-1);
    // Places are filed as 32-bit numbers below the table's npos.
    static constexpr std::size_t LAST_PLACE = detail::SlotTable::npos - 1;

    void Add(TEntity* entity) {
        if (!indexed) {
            if (std::find(entries.begin(), entries.end(), entity) != entries.end()) {
                return;
            }
            entries.push_back(entity);
            ++count;
            if (entries.size() > SMALL_SET) {
                Index();
            }
            return;
        }
        if (entries.size() == entries.capacity() && head * 2 >= entries.size()) {
            DropFront(); // room without growing the list
        }
        if (base + entries.size() >= LAST_PLACE) [[unlikely]] {
            Compact(); // the places counted from the first entry ever kept start again from 0
        }
        if (places.Insert(entity->ContextSlot(),
                          static_cast<std::uint32_t>(base + entries.size()))) {
            entries.push_back(entity);
            ++count;
        }
    }

    void Remove(const TEntity* entity) {
        if (!indexed) {
            const auto it = std::find(entries.begin(), entries.end(), entity);
            if (it != entries.end()) {
                entries.erase(it);
                --count;
            }
            return;
        }
        const std::uint32_t place = places.Take(entity->ContextSlot());
        if (place == detail::SlotTable::npos) {
            return;
        }
        const std::size_t at = place - base;
        entries[at] = nullptr;
        --count;
        if (at == head) {
            while (head < entries.size() && entries[head] == nullptr) {
                ++head;
            }
        }
        while (entries.size() > head && entries.back() == nullptr) {
            entries.pop_back();
        }
        if (count <= SMALL_SET / 4) {
            Unindex();
            return;
        }
        const std::size_t blanks = entries.size() - head - count;
        if (blanks > SMALL_SET / 2 && blanks * 2 > entries.size() - head) {
            Compact();
        }
    }

    void Clear() noexcept {
        entries.clear();
        places.Clear();
        count = 0;
        head = 0;
        base = 0;
        indexed = false;
    }

    // Starts the slot table over the list, which has no blanks while the set is small.
    void Index() {
        indexed = true;
        head = 0;
        base = 0;
        places.Clear();
        std::uint32_t largest = 0;
        for (const TEntity* entity : entries) {
            largest = std::max(largest, entity->ContextSlot());
        }
        places.Prepare(largest, entries.size());
        for (std::size_t at = 0; at < entries.size(); ++at) {
            places.Insert(entries[at]->ContextSlot(), static_cast<std::uint32_t>(at));
        }
    }

    // A set that has become small again drops its table: its few members leave it one by one, so
    // that the rest of the table, empty already, is not written again.
    void Unindex() {
        detail::CloseUp(entries, head, [this](TEntity& entity, std::size_t) {
            places.Take(entity.ContextSlot());
        });
        head = 0;
        base = 0;
        indexed = false;
    }

    // Drops the blank entries before the first member: the places filed stay as they are, counted
    // from the first entry ever kept.
    void DropFront() {
        entries.erase(entries.begin(), entries.begin() + static_cast<std::ptrdiff_t>(head));
        base += head;
        head = 0;
    }

    // Closes up the blanks, filing each member's new place.
    void Compact() {
        detail::CloseUp(entries, head, [this](TEntity& entity, std::size_t at) {
            places.SetPlace(entity.ContextSlot(), static_cast<std::uint32_t>(at));
        });
        head = 0;
        base = 0;
    }

    std::size_t PlaceOf(const TEntity* entity) const noexcept {
        if (!indexed) {
            const auto it = std::find(entries.begin(), entries.end(), entity);
            return it != entries.end() ? static_cast<std::size_t>(it - entries.begin()) : NOWHERE;
        }
        const std::uint32_t place = places.Find(entity->ContextSlot());
        if (place == detail::SlotTable::npos) {
            return NOWHERE;
        }
        const std::size_t at = place - base;
        return at < entries.size() && entries[at] == entity ? at : NOWHERE;
    }

    TEntity* const* First() const noexcept { return entries.data() + head; }
    TEntity* const* Last() const noexcept { return entries.data() + entries.size(); }

    std::vector<TEntity*> entries; // members in filing order; null where one left (indexed only)
    // By context slot: the member's place, counted from the first entry ever kept (indexed only).
    detail::SlotTable places;
    std::size_t count = 0;
    std::size_t head = 0; // entries before it are all blank
    std::size_t base = 0; // the place of entries[0]
    bool indexed = false;
};

} // namespace Engine::Ecs
