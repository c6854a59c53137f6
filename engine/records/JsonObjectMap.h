#pragma once
// The member table of an `Engine::Json` object: members stay in the order they were added, and
// finding or adding a member takes constant time, so reading an object of many members is linear
// in its size (a plain scan of the members makes it quadratic: 160,000 members took seconds).
//
// Members live in one vector, whose iterators the document library uses directly (it needs
// mutable access to the members' values; keys must not be changed through them, and the library
// never does). A small object, as most are, is searched in place; a large one through an index
// of positions (engine/records/KeyIndex.h), so parsing a record of many small objects does not
// build a hash table for each of them.

#include <compare>
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/records/KeyIndex.h"

namespace Engine {

// The third and fourth parameters are those the document library passes to its object type (an
// ordering and an allocator); members here are hashed instead, with the standard allocator.
template <class Key, class T, class IgnoredCompare = void, class IgnoredAllocator = void>
class JsonObjectMap {
    using Members = std::vector<std::pair<Key, T>>;
    using Index = Detail::KeyIndex<Key>;

public:
    using key_type = Key;
    using mapped_type = T;
    using value_type = std::pair<Key, T>;
    using size_type = std::size_t;
    using difference_type = std::ptrdiff_t;
    using reference = value_type&;
    using const_reference = const value_type&;
    using iterator = typename Members::iterator;
    using const_iterator = typename Members::const_iterator;
    // Read by the document library to choose how it looks keys up; only key_type keys are used.
    using key_compare = std::less<Key>;

    JsonObjectMap() = default;
    template <class Allocator>
    explicit JsonObjectMap(const Allocator& /*unused*/) {}
    template <class InputIt>
    JsonObjectMap(InputIt first, InputIt last) {
        insert(first, last);
    }
    JsonObjectMap(std::initializer_list<value_type> init) { insert(init.begin(), init.end()); }

    iterator begin() noexcept { return members.begin(); }
    iterator end() noexcept { return members.end(); }
    const_iterator begin() const noexcept { return members.begin(); }
    const_iterator end() const noexcept { return members.end(); }
    const_iterator cbegin() const noexcept { return begin(); }
    const_iterator cend() const noexcept { return end(); }

    size_type size() const noexcept { return members.size(); }
    size_type max_size() const noexcept { return members.max_size(); }
    bool empty() const noexcept { return members.empty(); }
    void clear() noexcept {
        members.clear();
        index.Clear();
    }
    void reserve(size_type count) { members.reserve(count); }

    iterator find(const Key& key) { return begin() + Position(index.Find(members, key)); }
    const_iterator find(const Key& key) const {
        return begin() + Position(index.Find(members, key));
    }
    size_type count(const Key& key) const { return contains(key) ? 1 : 0; }
    bool contains(const Key& key) const { return index.Find(members, key) != Index::NOT_FOUND; }

    T& at(const Key& key) { return AtKey(key); }
    const T& at(const Key& key) const { return const_cast<JsonObjectMap&>(*this).AtKey(key); }
    T& operator[](const Key& key) { return emplace(key).first->second; }
    T& operator[](Key&& key) { return emplace(std::move(key)).first->second; }

    // Adds the member at the end unless its key is present (then nothing changes).
    template <class K, class... Args>
    std::pair<iterator, bool> emplace(K&& key, Args&&... args) {
        const std::size_t found = index.Find(members, key);
        if (found != Index::NOT_FOUND) {
            return {begin() + static_cast<difference_type>(found), false};
        }
        if (members.capacity() == 0) {
            members.reserve(Constants::FIRST_CAPACITY);
        }
        members.emplace_back(std::piecewise_construct, std::forward_as_tuple(std::forward<K>(key)),
                             std::forward_as_tuple(std::forward<Args>(args)...));
        index.Added(members);
        return {end() - 1, true};
    }
    std::pair<iterator, bool> insert(const value_type& member) {
        return emplace(member.first, member.second);
    }
    std::pair<iterator, bool> insert(value_type&& member) {
        return emplace(std::move(member.first), std::move(member.second));
    }
    template <class InputIt>
    void insert(InputIt first, InputIt last) {
        for (; first != last; ++first) {
            insert(*first);
        }
    }

    // Erasing keeps the order of the others (linear in the members).
    size_type erase(const Key& key) {
        const std::size_t found = index.Find(members, key);
        if (found == Index::NOT_FOUND) {
            return 0;
        }
        erase(begin() + static_cast<difference_type>(found));
        return 1;
    }
    iterator erase(const_iterator position) { return erase(position, std::next(position)); }
    iterator erase(iterator position) { return erase(const_iterator(position)); }
    iterator erase(const_iterator first, const_iterator last) {
        const auto from = first - members.cbegin();
        members.erase(first, last);
        index.Rebuild(members);
        return begin() + from;
    }

    // Members equal in the same order.
    friend bool operator==(const JsonObjectMap& a, const JsonObjectMap& b) {
        return a.members == b.members;
    }
    // Member by member in order (the document library orders objects when asked).
    friend auto operator<=>(const JsonObjectMap& a, const JsonObjectMap& b) {
        return a.members <=> b.members;
    }

private:
    struct Constants {
        // Room made by an object's first member: most objects have one to four.
        static constexpr std::size_t FIRST_CAPACITY = 4;
    };

    difference_type Position(std::size_t found) const {
        return static_cast<difference_type>(found == Index::NOT_FOUND ? members.size() : found);
    }
    T& AtKey(const Key& key) {
        const std::size_t found = index.Find(members, key);
        if (found == Index::NOT_FOUND) {
            throw std::out_of_range("JsonObjectMap::at: no member under this key");
        }
        return members[found].second;
    }

    Members members;
    Index index;
};

} // namespace Engine
