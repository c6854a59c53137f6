#pragma once
// The key-to-entity table of primary entity indices: open addressing with linear probing and
// backward-shift removal, so a lookup touches one or two cache lines and a removal leaves no
// tombstones. It grows (and only then allocates) when it gets half full; re-keying an entity -
// removing one key and adding another - allocates nothing.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace Engine::Ecs::detail {

template <class TKey, class TValue, class THash = std::hash<TKey>>
class FlatKeyMap {
public:
    static constexpr std::size_t npos = static_cast<std::size_t>(-1);

    std::size_t Count() const noexcept { return count; }
    bool IsEmpty() const noexcept { return count == 0; }

    // The slot holding the key, or npos.
    std::size_t Find(const TKey& key) const {
        if (count == 0) {
            return npos;
        }
        const std::uint32_t hash = HashOf(key);
        for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
            if (slots[i].hash == 0) {
                return npos;
            }
            if (slots[i].hash == hash && slots[i].key == key) {
                return i;
            }
        }
    }

    const TValue& ValueAt(std::size_t slot) const noexcept { return slots[slot].value; }

    // Adds the key with the value; when the key is held already, changes nothing and returns
    // false with `holder` set to the slot that holds it.
    bool Insert(const TKey& key, const TValue& value, std::size_t& holder) {
        if ((count + 1) * 2 > slots.size()) {
            Grow();
        }
        const std::uint32_t hash = HashOf(key);
        std::size_t i = hash & mask;
        for (; slots[i].hash != 0; i = (i + 1) & mask) {
            if (slots[i].hash == hash && slots[i].key == key) {
                holder = i;
                return false;
            }
        }
        slots[i].hash = hash;
        slots[i].key = key;
        slots[i].value = value;
        ++count;
        holder = i;
        return true;
    }

    void EraseAt(std::size_t slot) {
        std::size_t hole = slot;
        for (std::size_t next = (hole + 1) & mask; slots[next].hash != 0;
             next = (next + 1) & mask) {
            const std::size_t home = slots[next].hash & mask;
            // Move the entry back into the hole unless its home lies after the hole (cyclically).
            const bool homeAfterHole =
                hole <= next ? (home > hole && home <= next) : (home > hole || home <= next);
            if (!homeAfterHole) {
                slots[hole].hash = slots[next].hash;
                slots[hole].key = std::move(slots[next].key);
                slots[hole].value = std::move(slots[next].value);
                hole = next;
            }
        }
        slots[hole].hash = 0;
        --count;
    }

    void Clear() noexcept {
        for (Slot& slot : slots) {
            slot.hash = 0;
        }
        count = 0;
    }

private:
    // Hash, key and value side by side, so a probe reads one cache line.
    struct Slot {
        std::uint32_t hash = 0; // 0 while the slot is empty
        TKey key{};
        TValue value{};
    };

    static std::uint32_t HashOf(const TKey& key) {
        // Spread weak hashes (integers hash to themselves) over the bits the mask keeps; the top
        // bit, never kept by the mask, is set so that no hash is 0, which marks an empty slot.
        const std::uint64_t mixed =
            static_cast<std::uint64_t>(THash{}(key)) * 0x9E3779B97F4A7C15ULL;
        return static_cast<std::uint32_t>(mixed >> 32) | 0x80000000U;
    }

    void Grow() {
        std::vector<Slot> oldSlots = std::move(slots);
        const std::size_t capacity = oldSlots.empty() ? 16 : oldSlots.size() * 2;
        slots.clear();
        slots.resize(capacity);
        mask = capacity - 1;
        for (Slot& old : oldSlots) {
            if (old.hash == 0) {
                continue;
            }
            std::size_t i = old.hash & mask;
            while (slots[i].hash != 0) {
                i = (i + 1) & mask;
            }
            slots[i] = std::move(old);
        }
    }

    std::vector<Slot> slots;
    std::size_t mask = 0;
    std::size_t count = 0;
};

} // namespace Engine::Ecs::detail
