#pragma once
// The ordered member list behind contexts, groups and collectors: entities in the order they
// joined, constant-time membership through each entity's slot in its context, and removal that
// keeps the order of the rest. Removal blanks the entry; blanks are compacted away later, never
// while an Iterate() range is open, so members may join or leave during a walk without
// invalidating it. Blanks at the front are stepped over rather than compacted, so members leaving
// in the order they joined cost no moves.

#include "engine/ecs/CloseUp.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace Engine::Ecs {

namespace detail {

// A number per context slot, zero until set, kept in pages of PAGE slots made on first use.
class PagedSlots {
public:
    // 4 KB of numbers: a list of a few hundred members in a small context zeroes one page.
    static constexpr std::size_t PAGE = 1024;

    // The number of a slot (0 when its page was never made).
    std::uint32_t Get(std::uint32_t slot) const noexcept {
        const std::size_t page = slot / PAGE;
        return page < pages.size() && pages[page] ? pages[page][slot % PAGE] : 0;
    }
    // The place of a slot's number, or null when its page was never made (the number is 0).
    std::uint32_t* Find(std::uint32_t slot) noexcept {
        const std::size_t page = slot / PAGE;
        return page < pages.size() && pages[page] ? &pages[page][slot % PAGE] : nullptr;
    }
    // The place of a slot's number, making its page. Every member's join asks for its place:
    // a page that exists is found in line, and only a missing one costs a call.
    std::uint32_t& Place(std::uint32_t slot) {
        const std::size_t page = slot / PAGE;
        if (page < pages.size() && pages[page]) [[likely]] {
            return pages[page][slot % PAGE];
        }
        return MakePage(page)[slot % PAGE];
    }
    // Slots held in the pages made.
    std::size_t Capacity() const noexcept { return made * PAGE; }
    void ZeroAll() noexcept {
        for (const std::unique_ptr<std::uint32_t[]>& page : pages) {
            if (page) {
                std::fill_n(page.get(), PAGE, 0U);
            }
        }
    }

private:
    [[gnu::noinline]] std::uint32_t* MakePage(std::size_t page) {
        if (page >= pages.size()) {
            pages.resize(std::max<std::size_t>(page + 1, pages.size() * 2));
        }
        if (!pages[page]) {
            pages[page] = std::make_unique<std::uint32_t[]>(PAGE);
            ++made;
        }
        return pages[page].get();
    }

    std::vector<std::unique_ptr<std::uint32_t[]>> pages;
    std::size_t made = 0;
};

} // namespace detail

template <class TEntity>
class EntityList {
public:
    class Range;

    std::size_t Count() const noexcept { return count; }
    bool IsEmpty() const noexcept { return count == 0; }

    bool Contains(const TEntity* entity) const noexcept {
        return positions.Get(entity->ContextSlot()) != 0;
    }

    // Appends the entity; false when it is already a member.
    bool Add(TEntity* entity) {
        std::uint32_t& position = positions.Place(entity->ContextSlot());
        if (position != 0) {
            return false;
        }
        // Out of room: closing up the blanks is cheaper than growing when they are half the list
        // (a list whose oldest members leave first while new ones join behind keeps its size).
        if (items.size() == items.capacity() && iterating == 0 &&
            (head + blanks) * 2 >= items.size()) {
            Compact();
        }
        items.push_back(entity);
        position = static_cast<std::uint32_t>(items.size());
        ++count;
        return true;
    }

    // Removes the entity keeping the order of the others; false when it is not a member.
    bool Remove(const TEntity* entity) {
        std::uint32_t* position = positions.Find(entity->ContextSlot());
        if (position == nullptr || *position == 0) {
            return false;
        }
        const std::size_t at = *position - 1;
        items[at] = nullptr;
        *position = 0;
        --count;
        if (at == head) {
            // The front member left (members leaving in the order they joined, as a context
            // destroying all of its entities does): step past it and past the blanks behind it, so
            // such a run of removals never moves the members that remain.
            ++head;
            while (head < items.size() && items[head] == nullptr) {
                ++head;
                --blanks;
            }
        } else {
            ++blanks;
        }
        // An emptied list starts again from its front, so a list that is filled and emptied over
        // and over keeps to the capacity it reached; blanks among the members are closed up once
        // they are half of them.
        if (iterating == 0 && (count == 0 || (blanks > 16 && blanks * 2 > items.size() - head))) {
            Compact();
        }
        return true;
    }

    void Clear() {
        ForgetPositions();
        std::fill(items.begin() + static_cast<std::ptrdiff_t>(head), items.end(), nullptr);
        count = 0;
        blanks = 0;
        head = items.size(); // every entry is blank
        if (iterating == 0) {
            items.clear();
            head = 0;
        }
    }

    // Empties the list into `into` (emptied first): the members in join order, with null where
    // one left. The storage changes hands instead of being copied (each keeps its capacity, so a
    // list emptied this way every frame stops allocating); during a walk the members are copied.
    void TakeAll(std::vector<TEntity*>& into) {
        into.clear();
        if (iterating > 0) {
            AppendTo(into);
            Clear();
            return;
        }
        ForgetPositions();
        into.swap(items);
        count = 0;
        blanks = 0;
        head = 0;
    }

    // The first member in join order, or null.
    TEntity* First() const noexcept { return head < items.size() ? items[head] : nullptr; }

    // Empties `into` and copies the members into it in join order.
    template <class TInto>
    void CopyTo(std::vector<TInto*>& into) const {
        into.clear();
        AppendTo(into);
    }

    std::vector<TEntity*> ToVector() const {
        std::vector<TEntity*> copy;
        AppendTo(copy);
        return copy;
    }

    template <class TInto>
    void AppendTo(std::vector<TInto*>& into) const {
        into.reserve(into.size() + count);
        for (std::size_t i = head; i < items.size(); ++i) {
            if (TEntity* entity = items[i]) {
                into.push_back(entity);
            }
        }
    }

    Range Iterate() { return Range(*this); }

    // A walk over the members present when it starts (members that leave on the way are skipped,
    // members that join are not visited). Keep the range object alive for the whole walk: it is
    // what holds compaction back, as a range-for over Iterate() does.
    class Range {
    public:
        class Iterator {
        public:
            Iterator(const EntityList* list, std::size_t position, std::size_t end)
                : owner(list)
                , at(position)
                , stop(end) {
                Skip();
            }
            TEntity* operator*() const { return owner->items[at]; }
            Iterator& operator++() {
                ++at;
                Skip();
                return *this;
            }
            bool operator==(const Iterator& other) const { return at == other.at; }
            bool operator!=(const Iterator& other) const { return at != other.at; }

        private:
            void Skip() {
                while (at < stop && (at >= owner->items.size() || owner->items[at] == nullptr)) {
                    ++at;
                }
                if (at >= stop) {
                    at = stop;
                }
            }
            const EntityList* owner;
            std::size_t at;
            std::size_t stop;
        };

        explicit Range(EntityList& list) : owner(list), stop(list.items.size()) {
            ++owner.iterating;
        }
        ~Range() {
            if (--owner.iterating == 0 &&
                (owner.count == 0 ? !owner.items.empty()
                                  : owner.blanks * 2 > owner.items.size() - owner.head)) {
                owner.Compact();
            }
        }
        Range(const Range&) = delete;
        Range& operator=(const Range&) = delete;

        Iterator begin() const { return Iterator(&owner, owner.head, stop); }
        Iterator end() const { return Iterator(&owner, stop, stop); }

    private:
        EntityList& owner;
        std::size_t stop;
    };

private:
    // Emptying the list clears the position of every member. When the members fill a good part of
    // the position table, zeroing the whole table is cheaper than reading each member's slot from
    // its entity object (one cache miss per member in a large context).
    void ForgetPositions() noexcept {
        if (count * 8 >= positions.Capacity()) {
            positions.ZeroAll();
            return;
        }
        for (std::size_t i = head; i < items.size(); ++i) {
            if (const TEntity* entity = items[i]) {
                *positions.Find(entity->ContextSlot()) = 0;
            }
        }
    }

    void Compact() {
        // Positions are counted from 1 (0 marks a slot that is not a member).
        detail::CloseUp(items, head, [this](const TEntity& entity, std::size_t at) {
            *positions.Find(entity.ContextSlot()) = static_cast<std::uint32_t>(at + 1);
        });
        blanks = 0;
        head = 0;
    }

    std::vector<TEntity*> items; // members in join order, null where one left
    // By entity slot: position in items + 1, 0 when absent. In pages made as members reach them, so
    // that a list of a few members in a large context (a group of the open orders, the runners)
    // keeps a page or two instead of a number for every slot of the context, and a growing list
    // never copies its table.
    detail::PagedSlots positions;
    std::size_t count = 0;
    std::size_t head = 0;   // entries before it are all blank
    std::size_t blanks = 0; // blank entries from head on
    int iterating = 0;
};

} // namespace Engine::Ecs
