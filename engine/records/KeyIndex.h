#pragma once
// Finds the entries of a vector of key-value pairs by key, for the ordered maps that keep their
// entries in one vector (OrderedMap, the members of a JSON object). Most of those maps are small
// (a component, a vector, an id: one to four members), so while a map has few entries a lookup
// is a scan of the vector itself and the index holds no memory at all; once it grows beyond
// SMALL entries the index becomes an open-addressing table of positions, so that reading an
// object of many members stays linear in its size.
//
// The index holds positions only: the owner calls Added after each append and Rebuild after
// anything else that moves entries (an erase).

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace Engine::Detail {

template <class Key, class Hash = std::hash<Key>, class KeyEqual = std::equal_to<Key>>
class KeyIndex {
public:
    struct Constants {
        // Up to this many entries a lookup scans the entries.
        static constexpr std::size_t SMALL = 8;
        // Smallest table once one is made; a power of two.
        static constexpr std::size_t MIN_TABLE = 32;
    };
    static constexpr std::size_t NOT_FOUND = static_cast<std::size_t>(-1);

    // The position of the entry under `key`, or NOT_FOUND.
    template <class Entries>
    std::size_t Find(const Entries& entries, const Key& key) const {
        if (slots.empty()) {
            for (std::size_t i = 0; i < entries.size(); ++i) {
                if (KeyEqual{}(entries[i].first, key)) {
                    return i;
                }
            }
            return NOT_FOUND;
        }
        const std::size_t mask = slots.size() - 1;
        for (std::size_t slot = Hash{}(key)&mask;; slot = (slot + 1) & mask) {
            const std::uint32_t held = slots[slot];
            if (held == 0) {
                return NOT_FOUND;
            }
            if (KeyEqual{}(entries[held - 1].first, key)) {
                return held - 1;
            }
        }
    }

    // After entries.push_back of a key not yet present.
    template <class Entries>
    void Added(const Entries& entries) {
        if (slots.empty() && entries.size() <= Constants::SMALL) {
            return;
        }
        if (entries.size() * 2 > slots.size()) {
            Rebuild(entries);
            return;
        }
        Place(entries, entries.size() - 1);
    }

    // After entries moved (an erase) or were replaced wholesale.
    template <class Entries>
    void Rebuild(const Entries& entries) {
        slots.clear();
        if (entries.size() <= Constants::SMALL) {
            return;
        }
        std::size_t size = Constants::MIN_TABLE;
        while (size < entries.size() * 2) {
            size *= 2;
        }
        slots.assign(size, 0);
        for (std::size_t i = 0; i < entries.size(); ++i) {
            Place(entries, i);
        }
    }

    void Clear() noexcept { slots.clear(); }

private:
    template <class Entries>
    void Place(const Entries& entries, std::size_t position) {
        const std::size_t mask = slots.size() - 1;
        std::size_t slot = Hash{}(entries[position].first) & mask;
        while (slots[slot] != 0) {
            slot = (slot + 1) & mask;
        }
        slots[slot] = static_cast<std::uint32_t>(position + 1);
    }

    // Position + 1 of an entry, 0 for a free slot; empty while the entries are few.
    std::vector<std::uint32_t> slots;
};

} // namespace Engine::Detail
