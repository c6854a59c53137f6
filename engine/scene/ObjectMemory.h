#pragma once
// Memory of scene objects and components. A board holds hundreds of thousands of them, made and
// freed together; the general heap spends most of a board's tear-down merging freed blocks with
// their neighbours and the next build splitting them again. Here each size (rounded up to 16
// bytes, up to MAX_SIZE; container blocks below 64 bytes to 8) has a list of free blocks:
// freeing puts a block on its list and making one takes it back off, so a board built again
// after one was torn down reuses the same memory. Blocks are cut from chunks that double in size
// up to a few megabytes (those in huge pages, see LargeBlocks) and are never given back; larger
// objects, and every object in builds with the address sanitizer (so that it still sees use
// after free), go to the heap directly.

#include <cstddef>

#include "engine/memory/Allocator.h"

namespace Engine::ObjectMemory {

inline constexpr std::size_t MAX_SIZE = 1024;

/// A block aligned for any standard type.
void* Allocate(std::size_t size);
void Release(void* block, std::size_t size) noexcept;
/// A block aligned to `alignment`: those of at most 8 bytes' alignment are cut to 8-byte steps
/// below 64 bytes. Given back with the same size and alignment.
void* Allocate(std::size_t size, std::size_t alignment);
void Release(void* block, std::size_t size, std::size_t alignment) noexcept;

/// The same memory for standard containers and shared states (the objects' life tokens).
struct Source {
    static void* Allocate(std::size_t bytes, std::size_t alignment) {
        return ObjectMemory::Allocate(bytes, alignment);
    }
    static void Release(void* block, std::size_t bytes, std::size_t alignment) noexcept {
        ObjectMemory::Release(block, bytes, alignment);
    }
};
template <class T>
using Allocator = Memory::Allocator<T, Source>;

} // namespace Engine::ObjectMemory
