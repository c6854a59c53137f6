#pragma once
// Large blocks of memory for the arenas that hold a board's objects (scene objects, components,
// entities and their tables) and for the long arrays that list them. A block of a few megabytes
// is taken straight from the system, aligned to 2 MB and marked for huge pages: the first touch of
// each 2 MB then costs one page fault instead of 512, which on a board of a hundred thousand units
// was about a third of building it. Smaller blocks, and every block in builds with the address
// sanitizer (which must see each heap block), come from the general heap.

#include <sys/mman.h>

#include <cstddef>
#include <cstdint>
#include <new>

#include "engine/memory/Allocator.h"

namespace Engine::LargeBlocks {

inline constexpr std::size_t HUGE_PAGE = std::size_t{2} << 20;

#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool FROM_HEAP = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool FROM_HEAP = true;
#else
inline constexpr bool FROM_HEAP = false;
#endif
#else
inline constexpr bool FROM_HEAP = false;
#endif

/// Whether a block of `bytes` comes from the system in huge pages.
inline bool Mapped(std::size_t bytes) {
    return !FROM_HEAP && bytes >= HUGE_PAGE;
}

/// A block of at least `bytes`, aligned to at least `alignment` (at most 4 KB for a mapped block,
/// whose start is 2 MB aligned). Throws std::bad_alloc when no memory is left.
inline void* Allocate(std::size_t bytes, std::size_t alignment = alignof(std::max_align_t)) {
    if (!Mapped(bytes)) {
        return ::operator new(bytes, std::align_val_t(alignment));
    }
    const std::size_t size = (bytes + HUGE_PAGE - 1) / HUGE_PAGE * HUGE_PAGE;
    // Mapped one huge page longer, then trimmed to a 2 MB aligned start.
    void* mapped = ::mmap(nullptr, size + HUGE_PAGE, PROT_READ | PROT_WRITE,
                          MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED) {
        throw std::bad_alloc();
    }
    const auto start = reinterpret_cast<std::uintptr_t>(mapped);
    const std::uintptr_t aligned = (start + HUGE_PAGE - 1) / HUGE_PAGE * HUGE_PAGE;
    if (aligned > start) {
        ::munmap(mapped, aligned - start);
    }
    const std::uintptr_t end = aligned + size;
    const std::uintptr_t mappedEnd = start + size + HUGE_PAGE;
    if (mappedEnd > end) {
        ::munmap(reinterpret_cast<void*>(end), mappedEnd - end);
    }
    void* block = reinterpret_cast<void*>(aligned);
    // Only advice: without huge pages the block works the same in small ones.
    ::madvise(block, size, MADV_HUGEPAGE);
    return block;
}

/// Gives back a block of Allocate(bytes, alignment).
inline void Release(void* block, std::size_t bytes,
                    std::size_t alignment = alignof(std::max_align_t)) noexcept {
    if (block == nullptr) {
        return;
    }
    if (!Mapped(bytes)) {
        ::operator delete(block, std::align_val_t(alignment));
        return;
    }
    ::munmap(block, (bytes + HUGE_PAGE - 1) / HUGE_PAGE * HUGE_PAGE);
}

/// The same for standard containers: a long array (a vector of every live component, a table of
/// every handed-out instance) is mapped in huge pages once it reaches 2 MB.
struct Source {
    static void* Allocate(std::size_t bytes, std::size_t alignment) {
        return LargeBlocks::Allocate(bytes, alignment);
    }
    static void Release(void* block, std::size_t bytes, std::size_t alignment) noexcept {
        LargeBlocks::Release(block, bytes, alignment);
    }
};
template <class T>
using Allocator = Memory::Allocator<T, Source>;

} // namespace Engine::LargeBlocks
