#pragma once
// What the harnesses share: the input as text, the check that stops the run when a reader
// breaks one of its promises (the fuzzer then keeps the input as a crash), and a scratch folder
// for the harnesses that read files.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <unistd.h>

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

// A fresh folder under the system's temporary folder (the same one on every call), removed when
// the run ends.
inline const std::filesystem::path& ScratchFolder() {
    static const std::filesystem::path folder = [] {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "tolv-fuzz-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            std::abort();
        }
        return std::filesystem::path(pattern);
    }();
    // Registered once the path is made, so the removal runs before the path is destroyed.
    [[maybe_unused]] static const int removal = std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    });
    return folder;
}

} // namespace Tolv::Fuzz
