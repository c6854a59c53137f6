/*
 * Replaces the process's allocation functions with versions that add one to a shared counter and
 * then forward to glibc. The operator new forms reach the counter through malloc or the aligned
 * helper and do not count for themselves, which keeps each request at one. Releases are not
 * counted, so the total only rises, and callers measure a stretch of code by subtracting two
 * readings.
 */
#include "bench/ecs/AllocationCounter.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

// The C library's own entry points, which the replacements below forward to.
extern "C" {
// Forwarding to plain malloc would call the replacement again without end, so these internal glibc
// names are used.
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* memory, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);
void __libc_free(void* memory);
}

namespace {

// Constant-initialized, so it is ready for allocations made before static constructors run.
// Relaxed order is enough because no other data depends on the count.
std::atomic<long long> allocations{0};

void Count() {
    allocations.fetch_add(1, std::memory_order_relaxed);
}

void* AlignedOrNull(std::size_t alignment, std::size_t size) {
    Count();
    return __libc_memalign(alignment, size);
}

void* NewOrThrow(std::size_t size) {
    // This malloc is the counting one below, so no Count call belongs here. Zero becomes 1 because
    // malloc(0) may return null, which would be mistaken for running out of memory.
    if (void* memory = std::malloc(size == 0 ? 1 : size)) {
        return memory;
    }
    throw std::bad_alloc();
}

void* AlignedNewOrThrow(std::size_t size, std::align_val_t alignment) {
    if (void* memory = AlignedOrNull(static_cast<std::size_t>(alignment), size == 0 ? 1 : size)) {
        return memory;
    }
    throw std::bad_alloc();
}

} // namespace

extern "C" {

void* malloc(std::size_t size) {
    Count();
    return __libc_malloc(size);
}

void* calloc(std::size_t count, std::size_t size) {
    Count();
    return __libc_calloc(count, size);
}

void* realloc(void* memory, std::size_t size) {
    // Every call counts as one, even if the block is resized in place.
    Count();
    return __libc_realloc(memory, size);
}

void* memalign(std::size_t alignment, std::size_t size) {
    return AlignedOrNull(alignment, size);
}

void* aligned_alloc(std::size_t alignment, std::size_t size) {
    return AlignedOrNull(alignment, size);
}

int posix_memalign(void** memory, std::size_t alignment, std::size_t size) {
    void* made = AlignedOrNull(alignment, size);
    if (made == nullptr) {
        // Failure is reported through the return value, and the caller's pointer is left as it
        // was.
        return ENOMEM;
    }
    *memory = made;
    return 0;
}

void free(void* memory) {
    __libc_free(memory);
}

} // extern "C"

void* operator new(std::size_t size) {
    return NewOrThrow(size);
}
void* operator new[](std::size_t size) {
    return NewOrThrow(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return std::malloc(size == 0 ? 1 : size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return std::malloc(size == 0 ? 1 : size);
}
void* operator new(std::size_t size, std::align_val_t alignment) {
    return AlignedNewOrThrow(size, alignment);
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
    return AlignedNewOrThrow(size, alignment);
}
void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete[](void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::size_t) noexcept {
    std::free(memory);
}
// The aligned forms can share free because glibc's free also accepts blocks from memalign.
void operator delete(void* memory, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::size_t, std::align_val_t) noexcept {
    std::free(memory);
}

namespace EcsBench {

long long AllocationCount() {
    return allocations.load(std::memory_order_relaxed);
}

bool AllocationCounterWorks() {
    // An alignment of 64 exceeds the usual default for new, so creating a Wide selects the
    // align_val_t overload.
    struct alignas(64) Wide {
        char bytes[64];
    };
    const long long before = AllocationCount();
    auto* plain = new int(1);
    benchmark::DoNotOptimize(plain);
    auto* wide = new Wide();
    benchmark::DoNotOptimize(wide);
    void* raw = std::malloc(24);
    benchmark::DoNotOptimize(raw);
    const long long seen = AllocationCount() - before;
    std::free(raw);
    delete wide;
    delete plain;
    // One count each for the int, the Wide and the malloc. DoNotOptimize stops the compiler from
    // removing the allocations, and one made by another thread meanwhile would also make this
    // false.
    return seen == 3;
}

} // namespace EcsBench
