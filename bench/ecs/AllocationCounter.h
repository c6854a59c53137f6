#pragma once
// Counts the program's heap allocations (global operator new is replaced in AllocationCounter.cpp),
// so benchmarks can show that a steady state allocates nothing.

namespace EcsBench {
long long AllocationCount();
}

using EcsBench::AllocationCount;
