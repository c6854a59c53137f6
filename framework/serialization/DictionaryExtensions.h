#pragma once

#include <iterator>
#include <ranges>
#include <vector>

/// Fills a caller's reusable list from a collection (a map's keys or values, any range), so
/// code can change the map while it walks the copies without allocating each frame.
class DictionaryExtensions {
public:
    /// Appends every element in the collection's order and returns `buffer`; it is not emptied.
    template <std::ranges::input_range Collection, class T>
    static std::vector<T>& ToList(Collection&& collection, std::vector<T>& buffer) {
        for (auto&& element : collection) {
            buffer.push_back(element);
        }
        return buffer;
    }
};
