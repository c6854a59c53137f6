#pragma once
// The member table of an `Engine::Json` object: members stay in the order they were added, and
// finding or adding a member takes constant time, so reading an object of many members is linear
// in its size (a plain vector of members makes it quadratic: 160,000 members took seconds).
//
// Built on tsl::ordered_map (members in one vector, a hash index of positions). The document
// library needs mutable access to the members' values through its iterators, which the hash map's
// own iterators do not give, so the iterators here are those of the member vector itself. Keys
// must not be changed through them; the document library never does.

#include <compare>
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <utility>
#include <vector>

#include <tsl/ordered_map.h>

namespace Engine {

// The third and fourth parameters are those the document library passes to its object type (an
// ordering and an allocator); members here are hashed instead, with the standard allocator.
template <class Key, class T, class IgnoredCompare = void, class IgnoredAllocator = void>
class JsonObjectMap {
    using Members = std::vector<std::pair<Key, T>>;
    using Table = tsl::ordered_map<Key, T, std::hash<Key>, std::equal_to<Key>,
                                   std::allocator<std::pair<Key, T>>, Members>;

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

    iterator begin() noexcept { return Mutable().begin(); }
    iterator end() noexcept { return Mutable().end(); }
    const_iterator begin() const noexcept { return table.values_container().begin(); }
    const_iterator end() const noexcept { return table.values_container().end(); }
    const_iterator cbegin() const noexcept { return begin(); }
    const_iterator cend() const noexcept { return end(); }

    size_type size() const noexcept { return table.size(); }
    size_type max_size() const noexcept { return table.max_size(); }
    bool empty() const noexcept { return table.empty(); }
    void clear() noexcept { table.clear(); }
    void reserve(size_type count) { table.reserve(count); }

    iterator find(const Key& key) { return At(table.find(key)); }
    const_iterator find(const Key& key) const { return At(table.find(key)); }
    size_type count(const Key& key) const { return table.count(key); }
    bool contains(const Key& key) const { return table.count(key) != 0; }

    T& at(const Key& key) { return table.at(key); }
    const T& at(const Key& key) const { return table.at(key); }
    T& operator[](const Key& key) { return table[key]; }
    T& operator[](Key&& key) { return table[std::move(key)]; }

    template <class K, class... Args>
    std::pair<iterator, bool> emplace(K&& key, Args&&... args) {
        auto [it, added] =
            table.try_emplace(Key(std::forward<K>(key)), std::forward<Args>(args)...);
        return {At(it), added};
    }
    std::pair<iterator, bool> insert(const value_type& member) {
        auto [it, added] = table.insert(member);
        return {At(it), added};
    }
    std::pair<iterator, bool> insert(value_type&& member) {
        auto [it, added] = table.insert(std::move(member));
        return {At(it), added};
    }
    template <class InputIt>
    void insert(InputIt first, InputIt last) {
        for (; first != last; ++first) {
            table.insert(*first);
        }
    }

    // Erasing keeps the order of the others (linear in the members after the erased one).
    size_type erase(const Key& key) { return table.erase(key); }
    iterator erase(const_iterator position) {
        return At(table.erase(table.nth(static_cast<size_type>(position - begin()))));
    }
    iterator erase(iterator position) { return erase(const_iterator(position)); }
    iterator erase(const_iterator first, const_iterator last) {
        const auto from = static_cast<size_type>(first - begin());
        const auto to = static_cast<size_type>(last - begin());
        return At(table.erase(table.nth(from), table.nth(to)));
    }

    // Members equal in the same order.
    friend bool operator==(const JsonObjectMap& a, const JsonObjectMap& b) {
        return a.table.values_container() == b.table.values_container();
    }
    // Member by member in order (the document library orders objects when asked).
    friend auto operator<=>(const JsonObjectMap& a, const JsonObjectMap& b) {
        return a.table.values_container() <=> b.table.values_container();
    }

private:
    // The member vector belongs to the table and is not itself const, so handing out mutable
    // iterators to it is sound; only the values are changed through them.
    Members& Mutable() noexcept { return const_cast<Members&>(table.values_container()); }

    iterator At(typename Table::iterator it) {
        return begin() + static_cast<difference_type>(it - table.begin());
    }
    const_iterator At(typename Table::const_iterator it) const {
        return begin() + static_cast<difference_type>(it - table.cbegin());
    }

    Table table;
};

} // namespace Engine
