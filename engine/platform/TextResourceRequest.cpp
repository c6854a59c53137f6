/*
 * Loads a file in pieces: the constructor resolves, measures and opens it, and each Step appends
 * one piece until the measured size is reached. Failure also counts as done, so a waiting loop
 * ends either way.
 */
#include "engine/platform/TextResourceRequest.h"

#include <algorithm>
#include <filesystem>

#include "engine/core/Resources.h"

namespace Engine::Platform {

TextResourceRequest::TextResourceRequest(std::string_view resourcePath, std::size_t chunkBytes)
    : path(resourcePath)
    , chunk(std::max<std::size_t>(chunkBytes, 1)) {
    const auto file = Resources::Resolve(resourcePath);
    std::error_code error;
    if (!file || !std::filesystem::is_regular_file(*file, error)) {
        done = failed = true;
        return;
    }
    total = static_cast<std::size_t>(std::filesystem::file_size(*file, error));
    // Binary mode keeps the bytes read comparable with the file size, with no newline translation.
    in.open(*file, std::ios::binary);
    if (!in || error) {
        done = failed = true;
        return;
    }
    text.reserve(total);
    if (total == 0) {
        done = true;
    }
}

void TextResourceRequest::Step() {
    if (done) {
        return;
    }
    std::string piece(chunk, '\0');
    in.read(piece.data(), static_cast<std::streamsize>(piece.size()));
    const auto got = static_cast<std::size_t>(in.gcount());
    text.append(piece.data(), got);
    if (in.bad()) {
        done = failed = true;
        return;
    }
    // With 65,536-byte pieces, a 150,000-byte file takes three steps: progress is about 0.44, then
    // 0.87, then 1 after a short piece of 18,928. The size test spares an exact multiple an extra
    // empty read.
    if (got < chunk || in.eof() || text.size() >= total) {
        done = true;
    }
}

float TextResourceRequest::Progress() const {
    if (done) {
        return 1.0F;
    }
    if (total == 0) {
        return 0.0F;
    }
    return static_cast<float>(text.size()) / static_cast<float>(total);
}

} // namespace Engine::Platform
