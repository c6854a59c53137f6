#pragma once
// The scene-object pool's record of the instances it has handed out: a table keyed by the
// instance's address with open addressing (linear probing, kept at most three quarters full,
// removal shifting the following entries back), so recording and finding an instance touch one or two
// neighbouring slots of one array instead of a list node of their own each.

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/memory/LargeBlocks.h"

namespace Tolv::Framework::Utils {

template <class TValue>
class InstanceTable {
public:
    std::size_t Size() const { return count; }

    TValue* Find(const void* key) {
        if (count == 0) {
            return nullptr;
        }
        for (std::size_t i = Home(key);; i = (i + 1) & mask) {
            Slot& slot = slots[i];
            if (slot.key == nullptr) {
                return nullptr;
            }
            if (slot.key == key) {
                return &slot.value;
            }
        }
    }

    /// Records the value under the key, replacing what the key held.
    void Set(const void* key, TValue value) {
        if (TValue* held = Find(key)) {
            *held = std::move(value);
            return;
        }
        if ((count + 1) * 4 > slots.size() * 3) {
            Grow(slots.empty() ? 64 : slots.size() * 2);
        }
        Put(key, std::move(value));
        ++count;
    }

    void Erase(const void* key) {
        if (count == 0) {
            return;
        }
        std::size_t hole = Home(key);
        while (slots[hole].key != key) {
            if (slots[hole].key == nullptr) {
                return;
            }
            hole = (hole + 1) & mask;
        }
        // Moves back each following entry that may sit in the hole (its home is not between the
        // hole and itself), until an empty slot ends the run.
        for (std::size_t next = (hole + 1) & mask; slots[next].key != nullptr;
             next = (next + 1) & mask) {
            const std::size_t home = Home(slots[next].key);
            const bool stays =
                hole <= next ? (hole < home && home <= next) : (hole < home || home <= next);
            if (!stays) {
                slots[hole] = std::move(slots[next]);
                hole = next;
            }
        }
        slots[hole] = Slot{};
        --count;
    }

    /// Keeps only the entries for which `keep(value)` holds.
    template <class F>
    void KeepIf(F&& keep) {
        Slots old = std::move(slots);
        slots.assign(old.size(), Slot{});
        count = 0;
        for (Slot& slot : old) {
            if (slot.key != nullptr && keep(slot.value)) {
                Put(slot.key, std::move(slot.value));
                ++count;
            }
        }
    }

    template <class F>
    void ForEach(F&& visit) const {
        for (const Slot& slot : slots) {
            if (slot.key != nullptr) {
                visit(slot.value);
            }
        }
    }

    void Clear() {
        slots.clear();
        mask = 0;
        count = 0;
    }

private:
    struct Slot {
        const void* key = nullptr;
        TValue value{};
    };

    std::size_t Home(const void* key) const {
        const auto bits = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(key));
        return static_cast<std::size_t>((bits >> 4) * 0x9E3779B97F4A7C15ull >> 20) & mask;
    }

    void Put(const void* key, TValue value) {
        std::size_t i = Home(key);
        while (slots[i].key != nullptr) {
            i = (i + 1) & mask;
        }
        slots[i] = Slot{key, std::move(value)};
    }

    void Grow(std::size_t capacity) {
        Slots old = std::move(slots);
        slots.assign(capacity, Slot{});
        mask = capacity - 1;
        for (Slot& slot : old) {
            if (slot.key != nullptr) {
                Put(slot.key, std::move(slot.value));
            }
        }
    }

    using Slots = std::vector<Slot, Engine::LargeBlocks::Allocator<Slot>>;

    Slots slots;
    std::size_t mask = 0;
    std::size_t count = 0;
};

} // namespace Tolv::Framework::Utils
