#pragma once
// What the harnesses share: the input as text, and the check that stops the run when a reader
// breaks one of its promises (the fuzzer then keeps the input as a crash).

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace Tolv::Fuzz {

inline std::string_view AsText(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// Aborts with the broken promise and the detail when `holds` is false.
inline void Require(bool holds, const char* promise, std::string_view detail = {}) {
    if (!holds) {
        std::fprintf(stderr, "broken promise: %s\n%.*s\n", promise, static_cast<int>(detail.size()),
                     detail.data());
        std::abort();
    }
}

} // namespace Tolv::Fuzz
