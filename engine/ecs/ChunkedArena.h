#pragma once
// Fixed-size slots handed out in allocation order from a few large chunks, so that objects made
// one after another sit next to each other in memory and never move. Contexts keep their entity
// objects, entity component tables and component instances in these: a walk in creation order
// then reads memory front to back. The arena only hands out raw memory; its owner constructs and
// destroys the objects in it. Chunks grow to a few megabytes each, and those are taken in huge
// pages (LargeBlocks), so that a board of a hundred thousand entities faults its memory in a few
// hundred steps rather than tens of thousands.

#include <algorithm>
#include <cstddef>
#include <memory>
#include <new>
#include <vector>

#include "engine/memory/LargeBlocks.h"

namespace Engine::Ecs::detail {

class ChunkedArena {
public:
    ChunkedArena() = default;
    ChunkedArena(std::size_t slotSize, std::size_t slotAlignment) {
        Configure(slotSize, slotAlignment);
    }
    ~ChunkedArena() = default;
    ChunkedArena(ChunkedArena&&) noexcept = default;
    ChunkedArena& operator=(ChunkedArena&&) noexcept = default;
    ChunkedArena(const ChunkedArena&) = delete;
    ChunkedArena& operator=(const ChunkedArena&) = delete;

    // Sets the slot shape; only before the first slot is handed out.
    void Configure(std::size_t slotSize, std::size_t slotAlignment) {
        alignment = std::max<std::size_t>(slotAlignment, alignof(std::max_align_t));
        stride = std::max<std::size_t>(1, (slotSize + slotAlignment - 1) / slotAlignment *
                                              slotAlignment);
    }
    bool IsConfigured() const noexcept { return stride != 0; }
    bool Fits(std::size_t size, std::size_t align) const noexcept {
        return size <= stride && align <= alignment && stride % align == 0;
    }

    // A fresh slot after the last one (a new chunk when the last is full).
    void* Allocate() {
        if (chunks.empty() || usedInLast == chunks.back().capacity) {
            const std::size_t largest = std::max(LARGEST_CHUNK, LARGEST_CHUNK_BYTES / stride);
            std::size_t capacity =
                chunks.empty() ? FIRST_CHUNK : std::min(chunks.back().capacity * 2, largest);
            std::size_t bytes = capacity * stride;
            if (LargeBlocks::Mapped(bytes)) {
                // A mapped chunk takes whole huge pages, and the first touch of one zeroes all of
                // it: the slots fill them to the end rather than leave most of the last unused.
                bytes = (bytes + LargeBlocks::HUGE_PAGE - 1) / LargeBlocks::HUGE_PAGE *
                        LargeBlocks::HUGE_PAGE;
                capacity = bytes / stride;
            }
            chunks.push_back(
                Chunk{Memory(static_cast<std::byte*>(LargeBlocks::Allocate(bytes, alignment)),
                             Free{bytes, alignment}),
                      capacity});
            usedInLast = 0;
        }
        ++count;
        return chunks.back().memory.get() + stride * usedInLast++;
    }

    // Gives back the slot Allocate handed out last (its construction failed).
    void UndoAllocate() noexcept {
        --usedInLast;
        --count;
    }

    std::size_t Count() const noexcept { return count; }

    // Calls visit(slot) for every slot handed out, in allocation order.
    template <class TVisit>
    void ForEachSlot(TVisit&& visit) const {
        for (std::size_t c = 0; c < chunks.size(); ++c) {
            const std::size_t used = c + 1 == chunks.size() ? usedInLast : chunks[c].capacity;
            std::byte* memory = chunks[c].memory.get();
            for (std::size_t i = 0; i < used; ++i) {
                visit(static_cast<void*>(memory + stride * i));
            }
        }
    }

private:
    static constexpr std::size_t FIRST_CHUNK = 16;
    // A chunk holds at least this many slots, and grows past it up to LARGEST_CHUNK_BYTES.
    static constexpr std::size_t LARGEST_CHUNK = 4096;
    static constexpr std::size_t LARGEST_CHUNK_BYTES = 2 * LargeBlocks::HUGE_PAGE;

    struct Free {
        std::size_t bytes;
        std::size_t alignment;
        void operator()(std::byte* memory) const noexcept {
            LargeBlocks::Release(memory, bytes, alignment);
        }
    };
    using Memory = std::unique_ptr<std::byte[], Free>;
    struct Chunk {
        Memory memory;
        std::size_t capacity;
    };

    std::vector<Chunk> chunks;
    std::size_t usedInLast = 0;
    std::size_t count = 0;
    std::size_t stride = 0;
    std::size_t alignment = alignof(std::max_align_t);
};

} // namespace Engine::Ecs::detail
