#pragma once
// The table a large entity set keeps from each member's slot in its context to the member's place
// in the set's list: open addressing with linear probing in Robin Hood order (no entry further
// from its home than one it passed, so that searches and removals stop early), at most half full,
// removal shifting the following entries back (no tombstones).
//
// Slots are dense numbers below the context's entity count, but the members of one set are often
// every n-th of them (a context that makes a few entities per unit, one of which carries the key).
// Taking a slot's low bits as its home would then leave all but one in n homes empty and pile the
// members up in long runs. Instead a slot's home is its place in the range of slots the set has
// seen, scaled to the table: the slot shifted right until the largest one fits, and further while
// the members stand that many slots apart on average. Members spread evenly over the context's
// slots get homes spread evenly over as many entries as there are members, in slot order, so filing
// entities in creation order walks the table front to back. Members that bunch up all the same
// (a long run while filing) switch the table to a multiplicative hash for good.

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Engine::Ecs::detail {

class SlotTable {
public:
    static constexpr std::uint32_t npos = static_cast<std::uint32_t>(-1);

    std::size_t Count() const noexcept { return count; }

    /// The place filed under the slot, or npos.
    std::uint32_t Find(std::uint32_t slot) const noexcept {
        const std::size_t at = IndexOf(slot);
        return at != NONE ? entries[at].place : npos;
    }

    /// Files the place under a slot that holds none; false (and nothing changed) when it holds one.
    bool Insert(std::uint32_t slot, std::uint32_t place) {
        if (entries.empty()) {
            largest = slot;
            Rebuild(FIRST_CAPACITY);
        } else if (slot > largest) {
            largest = slot;
            if (!mixed && (largest >> shift) > mask) {
                Rebuild(entries.size());
            }
        }
        if ((count + 1) * 2 > entries.size()) {
            if (IndexOf(slot) != NONE) {
                return false;
            }
            Rebuild(entries.size() * 2);
        }
        const std::size_t longest = Put(Entry{slot + 1, place});
        if (longest == HELD) {
            return false;
        }
        if (longest > LONGEST_RUN && !mixed) {
            mixed = true; // the members bunch up in slot order: hash them from now on
            Rebuild(entries.size());
        }
        ++count;
        return true;
    }

    /// Readies a table that was never filed in for about `members` slots up to `largestSlot` (a
    /// set starting its table over the members it holds), so that filing them rebuilds nothing
    /// on the way. A table that has been filed in keeps its storage and spread.
    void Prepare(std::uint32_t largestSlot, std::size_t members) {
        if (!entries.empty()) {
            return;
        }
        largest = largestSlot;
        std::size_t capacity = FIRST_CAPACITY;
        while (capacity < (members + 1) * 2) {
            capacity *= 2;
        }
        Rebuild(capacity, members);
    }

    /// Changes the place filed under a slot that holds one.
    void SetPlace(std::uint32_t slot, std::uint32_t place) noexcept {
        if (const std::size_t at = IndexOf(slot); at != NONE) {
            entries[at].place = place;
        }
    }

    /// Takes the slot out; false when it held nothing.
    bool Erase(std::uint32_t slot) noexcept { return Take(slot) != npos; }

    /// Takes the slot out and returns the place it held, or npos when it held nothing.
    std::uint32_t Take(std::uint32_t slot) noexcept {
        std::size_t hole = IndexOf(slot);
        if (hole == NONE) {
            return npos;
        }
        const std::uint32_t place = entries[hole].place;
        // The entries after it that are not at their home move back one, up to the first that is
        // (or an empty one).
        for (std::size_t next = (hole + 1) & mask; entries[next].key != 0 && DistanceAt(next) > 0;
             next = (next + 1) & mask) {
            entries[hole] = entries[next];
            hole = next;
        }
        entries[hole] = Entry{};
        --count;
        return place;
    }

    /// Empties the table, keeping its storage and the spread it found for the slots. A table whose
    /// entries were all taken out is empty already and is not written again.
    void Clear() noexcept {
        if (count != 0) {
            std::fill(entries.begin(), entries.end(), Entry{});
            count = 0;
        }
    }

private:
    static constexpr std::size_t FIRST_CAPACITY = 128;
    static constexpr std::size_t LONGEST_RUN = 24;
    static constexpr std::size_t SPACING_SAMPLE = 32;
    static constexpr std::size_t NONE = static_cast<std::size_t>(-1);
    static constexpr std::size_t HELD = static_cast<std::size_t>(-1);

    struct Entry {
        std::uint32_t key = 0; // the slot plus one; 0 while empty
        std::uint32_t place = 0;
    };

    std::size_t Home(std::uint32_t key) const noexcept {
        const std::uint32_t slot = key - 1;
        if (mixed) {
            return static_cast<std::size_t>((slot * 0x9E3779B97F4A7C15ULL) >> (64 - bits));
        }
        return static_cast<std::size_t>(slot >> shift) & mask;
    }

    std::size_t DistanceAt(std::size_t i) const noexcept {
        return (i - Home(entries[i].key)) & mask;
    }

    // Entries are kept in Robin Hood order (none further from its home than one it passed), so a
    // search stops at the first entry nearer its home than the search has come.
    std::size_t IndexOf(std::uint32_t slot) const noexcept {
        if (count == 0) {
            return NONE;
        }
        const std::uint32_t key = slot + 1;
        std::size_t distance = 0;
        for (std::size_t i = Home(key);; i = (i + 1) & mask, ++distance) {
            const Entry& entry = entries[i];
            if (entry.key == key) {
                return i;
            }
            if (entry.key == 0 || DistanceAt(i) < distance) {
                return NONE;
            }
        }
    }

    // Puts in an entry; returns the longest distance from its home that it or an entry it
    // displaced ended at, or HELD (changing nothing) when its slot is in the table already. In
    // Robin Hood order an entry of the slot could only stand before the first entry nearer its
    // home than the search has come, which is where the new one goes.
    std::size_t Put(Entry entry) noexcept {
        std::size_t distance = 0;
        std::size_t longest = 0;
        bool carried = true; // still carrying the entry given, not one it displaced
        for (std::size_t i = Home(entry.key);; i = (i + 1) & mask, ++distance) {
            if (entries[i].key == 0) {
                entries[i] = entry;
                return std::max(longest, distance);
            }
            if (carried && entries[i].key == entry.key) {
                return HELD;
            }
            const std::size_t resident = DistanceAt(i);
            if (resident < distance) {
                carried = false;
                std::swap(entries[i], entry);
                longest = std::max(longest, distance);
                distance = resident;
            }
        }
    }

    // Files every entry again in a table of `capacity` entries, with the shift that fits the
    // largest slot seen into it; in slot order, members that now bunch up switch it to the hash.
    // The previous storage is kept for the next rebuild of the same size, which then allocates
    // nothing.
    void Rebuild(std::size_t capacity) { Rebuild(capacity, count); }
    // As Rebuild, judging the members' spacing as if the table held `members`.
    void Rebuild(std::size_t capacity, std::size_t members) {
        old.swap(entries);
        entries.assign(capacity, Entry{});
        mask = capacity - 1;
        bits = static_cast<unsigned>(std::countr_zero(capacity));
        shift = 0;
        while ((largest >> shift) > mask) {
            ++shift;
        }
        // Members every n-th slot apart share a home with the n - 1 empty slots between them, so
        // that their homes span the members rather than the whole table (which is at most half
        // full): a set of every fourth entity then touches no more of its table than a set of
        // every one. The spacing is judged from enough members to tell.
        if (members >= SPACING_SAMPLE) {
            const std::size_t spacing = largest / members;
            while ((std::size_t{2} << shift) <= spacing) {
                ++shift;
            }
        }
        std::size_t longest = 0;
        for (const Entry& entry : old) {
            if (entry.key != 0) {
                longest = std::max(longest, Put(entry));
            }
        }
        if (longest > LONGEST_RUN && !mixed) {
            mixed = true;
            Rebuild(capacity, members);
        }
    }

    std::vector<Entry> entries;
    std::vector<Entry> old; // the storage before the last rebuild
    std::size_t mask = 0;
    std::size_t count = 0;
    std::uint32_t largest = 0; // the largest slot filed
    unsigned bits = 0;         // log2 of the capacity
    unsigned shift = 0;        // in slot order, a slot's home is slot >> shift
    bool mixed = false;        // homes by a multiplicative hash instead
};

} // namespace Engine::Ecs::detail
