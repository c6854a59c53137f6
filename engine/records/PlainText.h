#pragma once
// Plain text for JSON: the bytes a text may hold as they are between its quotes, and whether a
// whole text may, found and copied in one pass. The writer prints its keys and texts through it,
// so do printers that put a whole value in place themselves, and the cursor finds the plain runs
// of the texts it reads with the same tests.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace Engine {

/// The marks of the bytes among the eight at `at` that need a look of their own (a control
/// character below 0x20, a quote, a backslash, or a byte of a multi-byte UTF-8 sequence, from
/// 0x80 up): the top bit of each such byte's place, and nothing else. Tested a word at a time (a
/// byte below n sets its top bit in (w - n per byte) & ~w, and the lowest byte so marked is
/// exact, since only a byte below n borrows), so the common run of a text costs a step per eight
/// bytes.
inline std::uint64_t SpecialByteMarks(const char* at) {
    constexpr std::uint64_t ONES = 0x0101010101010101ULL;
    constexpr std::uint64_t HIGHS = 0x8080808080808080ULL;
    std::uint64_t word = 0;
    std::memcpy(&word, at, sizeof word);
    const auto below = [](std::uint64_t w, std::uint64_t n) { return (w - ONES * n) & ~w & HIGHS; };
    const std::uint64_t quote = word ^ (ONES * static_cast<unsigned char>('"'));
    const std::uint64_t backslash = word ^ (ONES * static_cast<unsigned char>('\\'));
    return below(quote, 1) | below(backslash, 1) | below(word, 0x20) | (word & HIGHS);
}

/// How many of the eight bytes from `at` are plain text (printable ASCII other than the quote and
/// the backslash) before the first that is not: 8 when all are.
inline std::size_t PlainBytes(const char* at) {
    const std::uint64_t marks = SpecialByteMarks(at);
    if (marks == 0) {
        return 8;
    }
    if constexpr (std::endian::native == std::endian::little) {
        return static_cast<std::size_t>(std::countr_zero(marks)) / 8;
    } else {
        std::size_t plain = 0;
        while (plain < 8) {
            const auto c = static_cast<unsigned char>(at[plain]);
            if (c == '"' || c == '\\' || c < 0x20 || c >= 0x80) {
                break;
            }
            ++plain;
        }
        return plain;
    }
}

/// Whether none of the eight bytes at `at` needs a look of its own (PlainBytes(at) == 8).
inline bool IsPlainWord(const char* at) {
    return SpecialByteMarks(at) == 0;
}

#if defined(__SSE2__)
/// The special bytes of a block of sixteen, as SpecialByteMarks tells them: each byte of the
/// result is all ones where the block's byte is below 0x20 or from 0x80 up (both below 0x20 as a
/// signed byte), a quote or a backslash, and zero elsewhere.
inline __m128i SpecialBytes16(__m128i block) {
    return _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(block, _mm_set1_epi8('"')),
                                     _mm_cmpeq_epi8(block, _mm_set1_epi8('\\'))),
                        _mm_cmplt_epi8(block, _mm_set1_epi8(0x20)));
}
#endif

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
    __m128i found = _mm_setzero_si128();
    std::size_t i = 0;
    for (; i + 16 <= size; i += 16) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + i), block);
        found = _mm_or_si128(found, SpecialBytes16(block));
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
        found = _mm_or_si128(found, SpecialBytes16(block));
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
