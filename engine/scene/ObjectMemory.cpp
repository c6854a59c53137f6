#include "engine/scene/ObjectMemory.h"

#include <algorithm>
#include <array>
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
struct Lists {
    std::array<FreeBlock*, MAX_SIZE / STEP + 1> free{};
    char* cut = nullptr;
    char* end = nullptr;
    std::size_t nextChunk = FIRST_CHUNK;
};

thread_local Lists lists;

std::size_t ClassOf(std::size_t size) {
    return (size + STEP - 1) / STEP;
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
    const std::size_t bytes = kind * STEP;
    if (static_cast<std::size_t>(own.end - own.cut) < bytes) {
        // The rest of the old chunk is left unused: at most MAX_SIZE bytes of every chunk.
        const std::size_t chunk = own.nextChunk;
        own.nextChunk = std::min(chunk * 2, LARGEST_CHUNK);
        own.cut = static_cast<char*>(LargeBlocks::Allocate(chunk));
        own.end = own.cut + chunk;
    }
    void* block = own.cut;
    own.cut += bytes;
    return block;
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

} // namespace Engine::ObjectMemory
