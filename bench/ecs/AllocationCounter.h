#pragma once
// Counts the program's heap allocations, so that benchmarks can show that a steady state
// allocates nothing. AllocationCounter.cpp replaces the C allocation functions (malloc, calloc,
// realloc and the aligned forms) and routes every form of operator new, aligned ones included,
// through them, so an allocation is counted once whichever way it was asked for.

namespace EcsBench {

long long AllocationCount();

// True when the counter sees a plain new, an over-aligned new and a malloc; benchmarks refuse to
// claim "no allocations" on a counter that would not notice them.
bool AllocationCounterWorks();

} // namespace EcsBench

using EcsBench::AllocationCount;
