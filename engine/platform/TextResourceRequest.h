#pragma once
// An asynchronous load of a text resource, as the platform's loader offers it: the file is read a
// piece per step, so a caller stepping it once per frame sees its progress rise from 0 to 1.
// Nothing runs between steps (no thread).

#include <cstddef>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>

namespace Engine::Platform {

class TextResourceRequest {
public:
    struct Constants {
        static constexpr std::size_t DEFAULT_CHUNK_BYTES = 64 * 1024;
    };

    /// Starts loading the text resource at the path ("Data/Units" is Data/Units.json under the
    /// resources); a resource that does not exist is done at once and failed.
    explicit TextResourceRequest(std::string_view resourcePath,
                                 std::size_t chunkBytes = Constants::DEFAULT_CHUNK_BYTES);

    /// Reads the next piece; nothing once done.
    void Step();
    bool IsDone() const { return done; }
    bool Failed() const { return failed; }
    /// 0 to 1 by the bytes read.
    float Progress() const;
    /// The whole text once done and not failed.
    const std::string& Text() const { return text; }
    const std::string& ResourcePath() const { return path; }

private:
    std::string path;
    std::ifstream in;
    std::string text;
    std::size_t total = 0;
    std::size_t chunk;
    bool done = false;
    bool failed = false;
};

} // namespace Engine::Platform
