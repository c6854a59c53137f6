#pragma once
// A short list kept inside the caller's frame: the first N items need no heap, later ones go to a
// vector. The scene's walks (activation, copies, destruction) keep a few handles per object in
// one, so that a walk over a large tree does not allocate for every object it visits.

#include <array>
#include <cstddef>
#include <utility>
#include <vector>

namespace Engine {

template <class T, std::size_t N>
class InlineList {
public:
    void PushBack(T item) {
        if (count < N) {
            first[count] = std::move(item);
        } else {
            rest.push_back(std::move(item));
        }
        ++count;
    }
    std::size_t Size() const { return count; }
    T& operator[](std::size_t index) { return index < N ? first[index] : rest[index - N]; }

private:
    std::array<T, N> first{};
    std::vector<T> rest;
    std::size_t count = 0;
};

} // namespace Engine
