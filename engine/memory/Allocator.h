#pragma once
// A standard container's allocator over a source of blocks: `Source::Allocate(bytes, alignment)`
// and `Source::Release(block, bytes, alignment)`. Every allocator of one source is the same.

#include <cstddef>

namespace Engine::Memory {

template <class T, class Source>
struct Allocator {
    using value_type = T;
    Allocator() = default;
    template <class U>
    Allocator(const Allocator<U, Source>&) noexcept {} // NOLINT: rebinding is implicit by design
    T* allocate(std::size_t n) {
        return static_cast<T*>(Source::Allocate(n * sizeof(T), alignof(T)));
    }
    void deallocate(T* block, std::size_t n) noexcept {
        Source::Release(block, n * sizeof(T), alignof(T));
    }
    template <class U>
    bool operator==(const Allocator<U, Source>&) const noexcept {
        return true;
    }
};

} // namespace Engine::Memory
