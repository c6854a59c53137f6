#pragma once
// Plain text for JSON: whether a text may be printed as it is between its quotes, found and copied
// in one pass. The writer prints its keys and texts through it, and so do printers that put a
// whole value in place themselves.

#include <cstdint>
#include <cstring>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace Engine {

/// Whether none of the eight bytes at `at` needs a look of its own: no control character, quote,
/// backslash or byte of a multi-byte UTF-8 sequence.
inline bool IsPlainWord(const char* at) {
    std::uint64_t word = 0;
    std::memcpy(&word, at, sizeof word);
    constexpr std::uint64_t ONES = 0x0101010101010101ULL;
    constexpr std::uint64_t HIGHS = 0x8080808080808080ULL;
    // A byte below 0x20 (exact once no byte has its high bit set, which is checked too).
    const std::uint64_t control = (word - ONES * 0x20) & ~word;
    const auto zeroByte = [](std::uint64_t v) { return (v - ONES) & ~v; };
    const std::uint64_t quote = zeroByte(word ^ (ONES * '"'));
    const std::uint64_t backslash = zeroByte(word ^ (ONES * '\\'));
    return ((control | quote | backslash | word) & HIGHS) == 0;
}

#if !defined(__SSE2__)
// Whether the whole text is copied as it is between its quotes: looked at eight bytes at a time,
// the last eight again where the length is no multiple of eight, and a short text padded with
// spaces (which are plain) to eight.
inline bool IsPlainText(std::string_view text) {
    const std::size_t size = text.size();
    if (size < 8) {
        char word[8] = {' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
        if (size != 0) {
            std::memcpy(word, text.data(), size);
        }
        return IsPlainWord(word);
    }
    std::size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        if (!IsPlainWord(text.data() + i)) {
            return false;
        }
    }
    return i == size || IsPlainWord(text.data() + size - 8);
}
#endif

/// Copies the text to `to` and says whether it may stay as it is between its quotes (as
/// IsPlainWord for each byte), in one pass: sixteen bytes at a time are copied and looked at
/// together. `to` needs room for the text and sixteen bytes more, which may be written over;
/// nothing past the text is read.
inline bool CopyPlainText(std::string_view text, char* to) {
#if defined(__SSE2__)
    const std::size_t size = text.size();
    const char* from = text.data();
    const __m128i space = _mm_set1_epi8(0x20);
    const __m128i quote = _mm_set1_epi8('"');
    const __m128i backslash = _mm_set1_epi8('\\');
    // Bytes below 0x20 and from 0x80 up (negative as signed bytes), quotes and backslashes.
    const auto special = [&](__m128i block) {
        return _mm_or_si128(
            _mm_cmplt_epi8(block, space),
            _mm_or_si128(_mm_cmpeq_epi8(block, quote), _mm_cmpeq_epi8(block, backslash)));
    };
    __m128i found = _mm_setzero_si128();
    std::size_t i = 0;
    for (; i + 16 <= size; i += 16) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + i), block);
        found = _mm_or_si128(found, special(block));
    }
    if (i < size) {
        __m128i block;
        if (size >= 16) {
            // The last sixteen bytes again, ending at the text's end.
            block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + size - 16));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(to + size - 16), block);
        } else {
            // A short text, as two pieces of the widest size it holds twice, which overlap
            // where it is shorter (each byte is looked at once or twice, none past its end),
            // side by side in one block padded with spaces (which are plain): fixed-size copies
            // in place of a copy of any length.
            constexpr std::uint64_t SPACES = 0x2020202020202020ULL;
            std::uint64_t low = SPACES;
            std::uint64_t high = SPACES;
            if (size >= 8) {
                std::memcpy(&low, from, 8);
                std::memcpy(&high, from + size - 8, 8);
                std::memcpy(to, &low, 8);
                std::memcpy(to + size - 8, &high, 8);
            } else if (size >= 4) {
                std::uint32_t first = 0;
                std::uint32_t last = 0;
                std::memcpy(&first, from, 4);
                std::memcpy(&last, from + size - 4, 4);
                std::memcpy(to, &first, 4);
                std::memcpy(to + size - 4, &last, 4);
                low = first | static_cast<std::uint64_t>(last) << 32;
            } else if (size != 0) {
                const auto first = static_cast<unsigned char>(from[0]);
                const auto middle = static_cast<unsigned char>(from[size / 2]);
                const auto last = static_cast<unsigned char>(from[size - 1]);
                to[0] = static_cast<char>(first);
                to[size / 2] = static_cast<char>(middle);
                to[size - 1] = static_cast<char>(last);
                low = (SPACES << 24) | first | static_cast<std::uint64_t>(middle) << 8 |
                      static_cast<std::uint64_t>(last) << 16;
            }
            block = _mm_set_epi64x(static_cast<long long>(high), static_cast<long long>(low));
        }
        found = _mm_or_si128(found, special(block));
    }
    return _mm_movemask_epi8(found) == 0;
#else
    if (!IsPlainText(text)) {
        return false;
    }
    if (!text.empty()) {
        std::memcpy(to, text.data(), text.size());
    }
    return true;
#endif
}

} // namespace Engine
