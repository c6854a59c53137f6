#pragma once
// The CPU time this process has used, in seconds: what the benchmarks judge on a shared machine,
// where wall-clock time also counts the other programs.

#include <ctime>

namespace Bench {

inline double ProcessSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

} // namespace Bench
