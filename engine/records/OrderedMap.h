#pragma once
// A map that keeps its entries in the order they were first added. Used wherever that order is
// part of the data: weighted choices, script parameter maps, JSON objects of saved records.
//
// Entries live in one vector (iteration is in insertion order and yields std::pair<const K, V>
// style `first`/`second`); a small map is searched in place and a large one through an index of
// positions (engine/records/KeyIndex.h), so lookup takes constant time and a key is stored once.
// Like a vector, adding an entry may move the others, so do not keep references across inserts;
// erasing is linear in the number of entries.

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/records/KeyIndex.h"

namespace Engine {

template <class K, class V, class Hash = std::hash<K>, class KeyEqual = std::equal_to<K>>
class OrderedMap {
public:
    using key_type = K;
    using mapped_type = V;
    using value_type = std::pair<K, V>;
    using size_type = std::size_t;
    using iterator = typename std::vector<value_type>::iterator;
    using const_iterator = typename std::vector<value_type>::const_iterator;

    OrderedMap() = default;
    OrderedMap(std::initializer_list<value_type> init) {
        for (const auto& entry : init) {
            insert_or_assign(entry.first, entry.second);
        }
    }

    iterator begin() { return entries.begin(); }
    iterator end() { return entries.end(); }
    const_iterator begin() const { return entries.begin(); }
    const_iterator end() const { return entries.end(); }
    const_iterator cbegin() const { return entries.cbegin(); }
    const_iterator cend() const { return entries.cend(); }

    size_type size() const { return entries.size(); }
    bool empty() const { return entries.empty(); }
    void clear() {
        entries.clear();
        index.Clear();
    }
    void reserve(size_type count) { entries.reserve(count); }

    bool contains(const K& key) const { return index.Find(entries, key) != Index::NOT_FOUND; }
    size_type count(const K& key) const { return contains(key) ? 1 : 0; }

    iterator find(const K& key) { return At(index.Find(entries, key)); }
    const_iterator find(const K& key) const {
        const std::size_t position = index.Find(entries, key);
        return position == Index::NOT_FOUND
                   ? entries.end()
                   : entries.begin() + static_cast<std::ptrdiff_t>(position);
    }

    V& at(const K& key) {
        const auto it = find(key);
        if (it == end()) {
            throw std::out_of_range("OrderedMap::at: no entry under this key");
        }
        return it->second;
    }
    const V& at(const K& key) const {
        const auto it = find(key);
        if (it == end()) {
            throw std::out_of_range("OrderedMap::at: no entry under this key");
        }
        return it->second;
    }

    // Adds a default value at the end when the key is new.
    V& operator[](const K& key) { return try_emplace(key).first->second; }

    template <class... Args>
    std::pair<iterator, bool> try_emplace(const K& key, Args&&... args) {
        return Emplace(key, std::forward<Args>(args)...);
    }
    template <class... Args>
    std::pair<iterator, bool> try_emplace(K&& key, Args&&... args) {
        return Emplace(std::move(key), std::forward<Args>(args)...);
    }

    // Keeps the first-added position of an existing key and replaces its value.
    template <class M>
    std::pair<iterator, bool> insert_or_assign(const K& key, M&& value) {
        return Assign(key, std::forward<M>(value));
    }
    template <class M>
    std::pair<iterator, bool> insert_or_assign(K&& key, M&& value) {
        return Assign(std::move(key), std::forward<M>(value));
    }

    std::pair<iterator, bool> insert(const value_type& entry) {
        return try_emplace(entry.first, entry.second);
    }
    template <class... Args>
    std::pair<iterator, bool> emplace(const K& key, Args&&... args) {
        return try_emplace(key, std::forward<Args>(args)...);
    }

    size_type erase(const K& key) {
        const std::size_t position = index.Find(entries, key);
        if (position == Index::NOT_FOUND) {
            return 0;
        }
        entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(position));
        index.Rebuild(entries);
        return 1;
    }
    iterator erase(const_iterator position) {
        const auto offset = position - entries.cbegin();
        erase(position->first);
        return entries.begin() + offset;
    }

    // Entries equal in the same order.
    bool operator==(const OrderedMap& other) const { return entries == other.entries; }

private:
    using Index = Detail::KeyIndex<K, Hash, KeyEqual>;

    template <class Key, class... Args>
    std::pair<iterator, bool> Emplace(Key&& key, Args&&... args) {
        const std::size_t position = index.Find(entries, key);
        if (position != Index::NOT_FOUND) {
            return {At(position), false};
        }
        entries.emplace_back(std::piecewise_construct,
                             std::forward_as_tuple(std::forward<Key>(key)),
                             std::forward_as_tuple(std::forward<Args>(args)...));
        index.Added(entries);
        return {entries.end() - 1, true};
    }

    template <class Key, class M>
    std::pair<iterator, bool> Assign(Key&& key, M&& value) {
        const std::size_t position = index.Find(entries, key);
        if (position != Index::NOT_FOUND) {
            entries[position].second = std::forward<M>(value);
            return {At(position), false};
        }
        return Emplace(std::forward<Key>(key), std::forward<M>(value));
    }

    iterator At(std::size_t position) {
        return position == Index::NOT_FOUND
                   ? entries.end()
                   : entries.begin() + static_cast<std::ptrdiff_t>(position);
    }

    std::vector<value_type> entries;
    Index index;
};

} // namespace Engine
