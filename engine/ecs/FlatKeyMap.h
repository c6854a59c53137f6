#pragma once
// The key-to-entity table of primary entity indices: open addressing with linear probing kept in
// Robin Hood order (an entry never sits further from its home slot than the one it passed), so a
// lookup stops early, and removal shifts the following entries back instead of leaving
// tombstones. It grows (and only then allocates) when it gets half full; re-keying an entity -
// removing one key and adding another - allocates nothing.
//
// Integer keys with the standard hash keep their order in the table: neighbouring keys (ids handed
// out one after another) land in neighbouring slots, so filing entities in key order walks memory
// front to back. Should the keys bunch up into long probe runs instead (many keys sharing their
// low bits), the table switches to a mixing hash for good and refiles everything.
//
// Each slot keeps its key's hash, so growing moves entries without hashing a key again. Text keys
// (std::string, or std::string_view into text that outlives the entry) are hashed by TextHash, a
// word-at-a-time hash: the 36-character unique ids of a board cost a few multiplications each.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace Engine::Ecs::detail {

// Hashes text eight bytes at a time: pairs of words are folded by a 64 x 64 -> 128-bit product
// (its two halves xor-ed), and the last one to sixteen bytes are read as two overlapping words,
// so no byte loop runs for any length. Not for hostile input (it is unkeyed); for the game's own
// ids and names.
struct TextHash {
    std::size_t operator()(std::string_view text) const noexcept {
        constexpr std::uint64_t K0 = 0xa0761d6478bd642fULL;
        constexpr std::uint64_t K1 = 0xe7037ed1a0b428dbULL;
        const char* p = text.data();
        const std::size_t n = text.size();
        std::uint64_t seed = K0 ^ n;
        std::uint64_t a = 0;
        std::uint64_t b = 0;
        if (n <= 16) {
            if (n >= 8) {
                a = Word(p);
                b = Word(p + n - 8);
            } else if (n >= 4) {
                a = HalfWord(p);
                b = HalfWord(p + n - 4);
            } else if (n > 0) {
                a = (std::uint64_t{Byte(p[0])} << 16) | (std::uint64_t{Byte(p[n / 2])} << 8) |
                    Byte(p[n - 1]);
            }
        } else {
            std::size_t left = n;
            for (; left > 16; left -= 16, p += 16) {
                seed = Fold(Word(p) ^ K1, Word(p + 8) ^ seed);
            }
            a = Word(p + left - 16);
            b = Word(p + left - 8);
        }
        return static_cast<std::size_t>(Fold(K1 ^ n, Fold(a ^ K1, b ^ seed)));
    }

private:
    static std::uint64_t Fold(std::uint64_t x, std::uint64_t y) noexcept {
        __extension__ using Wide = unsigned __int128;
        const Wide product = static_cast<Wide>(x) * y;
        return static_cast<std::uint64_t>(product) ^ static_cast<std::uint64_t>(product >> 64);
    }
    static std::uint64_t Word(const char* p) noexcept {
        std::uint64_t word = 0;
        std::memcpy(&word, p, sizeof word);
        return word;
    }
    static std::uint64_t HalfWord(const char* p) noexcept {
        std::uint32_t word = 0;
        std::memcpy(&word, p, sizeof word);
        return word;
    }
    static std::uint8_t Byte(char c) noexcept { return static_cast<std::uint8_t>(c); }
};

// The hash a key table uses unless told otherwise: TextHash for text, the standard one else.
template <class TKey>
struct KeyHash : std::hash<TKey> {};
template <>
struct KeyHash<std::string> : TextHash {};
template <>
struct KeyHash<std::string_view> : TextHash {};

template <class TKey, class TValue, class THash = KeyHash<TKey>>
class FlatKeyMap {
public:
    static constexpr std::size_t npos = static_cast<std::size_t>(-1);

    std::size_t Count() const noexcept { return count; }
    bool IsEmpty() const noexcept { return count == 0; }
    // Slots in the table (it grows when half of them are taken).
    std::size_t Capacity() const noexcept { return slots.size(); }

    // The slot holding the value, found by walking every slot (for the rare caller that cannot
    // name the key), or npos.
    std::size_t FindValue(const TValue& value) const {
        for (std::size_t i = 0; count != 0 && i < slots.size(); ++i) {
            if (slots[i].hash != 0 && slots[i].value == value) {
                return i;
            }
        }
        return npos;
    }

    // The slot holding the key, or npos.
    std::size_t Find(const TKey& key) const {
        if (count == 0) {
            return npos;
        }
        return FindHashed(key, HashOf(key));
    }

    // The slot holding a text key given as a view, or npos (tables of std::string keys, so that a
    // lookup makes no copy of the text).
    std::size_t FindText(std::string_view key) const
        requires std::is_same_v<TKey, std::string>
    {
        if (count == 0) {
            return npos;
        }
        return FindHashed(key, HashOf(key));
    }

    // Makes room for `keys` keys in all, so that the table grows no more until it holds that many
    // (a caller about to file a known number of keys, instead of growing by doubling on the way).
    void Reserve(std::size_t keys) {
        std::size_t capacity = slots.empty() ? FIRST_CAPACITY : slots.size();
        while (capacity < keys * 2) {
            capacity *= 2;
        }
        if (capacity != slots.size()) {
            Resize(capacity);
        }
    }

    const TKey& KeyAt(std::size_t slot) const noexcept { return slots[slot].key; }
    const TValue& ValueAt(std::size_t slot) const noexcept { return slots[slot].value; }
    // Puts in a key equal to the one the slot holds (for keys that view text held elsewhere, a view
    // of another copy of the same text).
    void SetKeyAt(std::size_t slot, const TKey& key) { slots[slot].key = key; }
    TValue& ValueAt(std::size_t slot) noexcept { return slots[slot].value; }

    // Adds the key with the value; when the key is held already, changes nothing and returns
    // false with `holder` set to the slot that holds it. The key is hashed once and moved into
    // the table's walk (left moved-from either way; KeyAt(holder) is the held one).
    bool Insert(const TKey& key, const TValue& value, std::size_t& holder) {
        return Insert(TKey(key), value, holder);
    }
    bool Insert(TKey&& key, const TValue& value, std::size_t& holder) {
        const std::uint32_t hash = HashOf(key);
        if ((count + 1) * 2 > slots.size()) {
            const std::size_t existing = count == 0 ? npos : FindHashed(key, hash);
            if (existing != npos) {
                holder = existing;
                return false;
            }
            Resize(slots.empty() ? FIRST_CAPACITY : slots.size() * 2);
        }
        std::size_t placed = npos;
        const std::size_t longest = Place(Slot{hash, std::move(key), value}, placed);
        if (longest == HELD) {
            holder = placed;
            return false;
        }
        ++count;
        if (ordered && longest > LONGEST_ORDERED_RUN) {
            ordered = false;                          // the keys bunch up: mix them from now on
            const TKey placedKey = slots[placed].key; // an integer: only those keep their order
            Resize(slots.size(), true);
            placed = Find(placedKey);
        }
        holder = placed;
        return true;
    }

    void EraseAt(std::size_t slot) {
        std::size_t hole = slot;
        for (std::size_t next = (hole + 1) & mask; slots[next].hash != 0 && DistanceAt(next) > 0;
             next = (next + 1) & mask) {
            slots[hole] = std::move(slots[next]);
            hole = next;
        }
        slots[hole].hash = 0;
        slots[hole].key = TKey{};
        --count;
    }

    void Clear() noexcept {
        for (Slot& slot : slots) {
            slot.hash = 0;
        }
        count = 0;
    }

private:
    static constexpr std::size_t FIRST_CAPACITY = 16;
    static constexpr std::size_t LONGEST_ORDERED_RUN = 32;
    static constexpr std::size_t HELD = static_cast<std::size_t>(-1);
    static constexpr bool KEEPS_ORDER =
        std::is_integral_v<TKey> &&
        (std::is_same_v<THash, std::hash<TKey>> || std::is_same_v<THash, KeyHash<TKey>>);

    // Hash, key and value side by side, so a probe reads one cache line.
    struct Slot {
        std::uint32_t hash = 0; // 0 while the slot is empty
        TKey key{};
        TValue value{};
    };

    template <class TLookup>
    std::size_t FindHashed(const TLookup& key, std::uint32_t hash) const {
        std::size_t distance = 0;
        for (std::size_t i = hash & mask;; i = (i + 1) & mask, ++distance) {
            const Slot& slot = slots[i];
            if (slot.hash == 0 || DistanceAt(i) < distance) {
                return npos;
            }
            if (slot.hash == hash && slot.key == key) {
                return i;
            }
        }
    }

    template <class TLookup>
    std::uint32_t HashOf(const TLookup& key) const {
        // The top bit, never kept by the mask, is set so that no hash is 0, which marks an empty
        // slot. Integer keys in order use their own low bits; everything else is spread over the
        // bits the mask keeps (integers hash to themselves, which would bunch patterned keys).
        if constexpr (KEEPS_ORDER) {
            if (ordered) {
                const auto bits = static_cast<std::uint64_t>(key);
                return static_cast<std::uint32_t>(bits ^ (bits >> 32)) | 0x80000000U;
            }
        }
        const std::uint64_t mixed =
            static_cast<std::uint64_t>(THash{}(key)) * 0x9E3779B97F4A7C15ULL;
        return static_cast<std::uint32_t>(mixed >> 32) | 0x80000000U;
    }

    std::size_t DistanceAt(std::size_t i) const noexcept {
        return (i - (slots[i].hash & mask)) & mask;
    }

    // Puts the entry in Robin Hood order; returns the longest distance any moved entry ended at,
    // with `placed` the slot the entry itself went to, or HELD (changing nothing, `placed` the
    // holder) when its key is in the table already. A held key could only stand before the first
    // entry nearer its home than the walk has come, which is where the new entry goes.
    std::size_t Place(Slot entry, std::size_t& placed) {
        std::size_t distance = 0;
        std::size_t longest = 0;
        bool carried = true; // still carrying the entry given, not one it displaced
        for (std::size_t i = entry.hash & mask;; i = (i + 1) & mask, ++distance) {
            Slot& slot = slots[i];
            if (slot.hash == 0) {
                slot = std::move(entry);
                if (carried) {
                    placed = i;
                }
                return std::max(longest, distance);
            }
            if (carried && slot.hash == entry.hash && slot.key == entry.key) {
                placed = i;
                return HELD;
            }
            const std::size_t resident = DistanceAt(i);
            if (resident < distance) {
                std::swap(slot, entry);
                if (carried) {
                    placed = i;
                    carried = false;
                }
                longest = std::max(longest, distance);
                distance = resident;
            }
        }
    }

    // Moves every entry into a table of `capacity` slots; their hashes are taken again only when
    // the hash changed (the switch from ordered to mixed integer keys).
    void Resize(std::size_t capacity, bool rehash = false) {
        std::vector<Slot> old = std::move(slots);
        slots.clear();
        slots.resize(capacity);
        mask = capacity - 1;
        for (Slot& entry : old) {
            if (entry.hash != 0) {
                if (rehash) {
                    entry.hash = HashOf(entry.key);
                }
                std::size_t placed = npos;
                Place(std::move(entry), placed);
            }
        }
    }

    std::vector<Slot> slots;
    std::size_t mask = 0;
    std::size_t count = 0;
    bool ordered = KEEPS_ORDER;
};

} // namespace Engine::Ecs::detail
