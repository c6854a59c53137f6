#include "engine/scene/ObjectMemory.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <new>

#include "engine/memory/LargeBlocks.h"

namespace Engine::ObjectMemory {

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool DIRECT = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool DIRECT = true;
#else
constexpr bool DIRECT = false;
#endif
#else
constexpr bool DIRECT = false;
#endif

constexpr std::size_t STEP = 16;
// Chunks start small and double up to LARGEST_CHUNK; from 2 MB on they come in huge pages.
constexpr std::size_t FIRST_CHUNK = 256 * 1024;
constexpr std::size_t LARGEST_CHUNK = 4 * LargeBlocks::HUGE_PAGE;

struct FreeBlock {
    FreeBlock* next;
};

// Per thread, so that no lock is needed; a block freed on another thread than the one that made
// it joins that thread's list, which is as good a home for it.
// Blocks of the standard containers and shared states that need no more than 8-byte alignment
// and whose size is an odd multiple of 8 up to this (a life token's shared state is 24 bytes, a
// one-entry list 8) have lists of their own, so that they do not round up to the next 16.
constexpr std::size_t NARROW_STEP = 8;
constexpr std::size_t NARROW_MAX = 64;

struct Lists {
    std::array<FreeBlock*, MAX_SIZE / STEP + 1> free{};
    std::array<FreeBlock*, NARROW_MAX / NARROW_STEP + 1> narrow{};
    char* cut = nullptr;
    char* end = nullptr;
    std::size_t nextChunk = FIRST_CHUNK;
};

thread_local Lists lists;

std::size_t ClassOf(std::size_t size) {
    return (size + STEP - 1) / STEP;
}

// The narrow class of a block, or 0 when it takes one of the 16-byte steps.
std::size_t NarrowClassOf(std::size_t size, std::size_t alignment) {
    const std::size_t kind = (size + NARROW_STEP - 1) / NARROW_STEP;
    return alignment <= NARROW_STEP && size <= NARROW_MAX && kind % 2 == 1 ? kind : 0;
}

// A block of `bytes` cut from the current chunk (a new one when it has no room left).
void* Cut(Lists& own, std::size_t bytes, std::size_t alignment) {
    auto at = reinterpret_cast<std::uintptr_t>(own.cut);
    at = (at + alignment - 1) / alignment * alignment;
    if (own.cut == nullptr || reinterpret_cast<std::uintptr_t>(own.end) < at + bytes) {
        // The rest of the old chunk is left unused: at most MAX_SIZE bytes of every chunk.
        const std::size_t chunk = own.nextChunk;
        own.nextChunk = std::min(chunk * 2, LARGEST_CHUNK);
        own.cut = static_cast<char*>(LargeBlocks::Allocate(chunk));
        own.end = own.cut + chunk;
        at = reinterpret_cast<std::uintptr_t>(own.cut);
    }
    own.cut = reinterpret_cast<char*>(at + bytes);
    return reinterpret_cast<void*>(at);
}

} // namespace

void* Allocate(std::size_t size) {
    if (DIRECT || size > MAX_SIZE) {
        return ::operator new(size);
    }
    const std::size_t kind = ClassOf(size == 0 ? 1 : size);
    Lists& own = lists;
    if (FreeBlock* block = own.free[kind]) {
        own.free[kind] = block->next;
        return block;
    }
    return Cut(own, kind * STEP, STEP);
}

void* Allocate(std::size_t size, std::size_t alignment) {
    const std::size_t kind = DIRECT ? 0 : NarrowClassOf(size, alignment);
    if (kind == 0) {
        return Allocate(size);
    }
    Lists& own = lists;
    if (FreeBlock* block = own.narrow[kind]) {
        own.narrow[kind] = block->next;
        return block;
    }
    return Cut(own, kind * NARROW_STEP, NARROW_STEP);
}

void Release(void* block, std::size_t size) noexcept {
    if (block == nullptr) {
        return;
    }
    if (DIRECT || size > MAX_SIZE) {
        ::operator delete(block);
        return;
    }
    const std::size_t kind = ClassOf(size == 0 ? 1 : size);
    auto* freed = static_cast<FreeBlock*>(block);
    freed->next = lists.free[kind];
    lists.free[kind] = freed;
}

void Release(void* block, std::size_t size, std::size_t alignment) noexcept {
    const std::size_t kind = DIRECT ? 0 : NarrowClassOf(size, alignment);
    if (kind == 0 || block == nullptr) {
        Release(block, size);
        return;
    }
    auto* freed = static_cast<FreeBlock*>(block);
    freed->next = lists.narrow[kind];
    lists.narrow[kind] = freed;
}

} // namespace Engine::ObjectMemory
