#pragma once
// A short list kept inside the caller's frame: the first N items need no heap, later ones go to a
// vector. The scene's walks (activation, copies, destruction) keep a few handles per object in
// one, so that a walk over a large tree does not allocate for every object it visits. Only the
// items pushed are ever made.

#include <cstddef>
#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace Engine {

template <class T, std::size_t N>
class InlineList {
public:
    InlineList() = default;
    InlineList(const InlineList&) = delete;
    InlineList& operator=(const InlineList&) = delete;
    ~InlineList() { std::destroy_n(First(), count < N ? count : N); }

    void PushBack(T item) {
        if (count < N) {
            ::new (static_cast<void*>(First() + count)) T(std::move(item));
        } else {
            rest.push_back(std::move(item));
        }
        ++count;
    }
    std::size_t Size() const { return count; }
    T& operator[](std::size_t index) { return index < N ? First()[index] : rest[index - N]; }

private:
    T* First() { return reinterpret_cast<T*>(storage); }

    alignas(T) unsigned char storage[N * sizeof(T)];
    std::vector<T> rest;
    std::size_t count = 0;
};

} // namespace Engine
