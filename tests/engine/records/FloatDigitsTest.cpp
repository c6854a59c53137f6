// The quick float printer against the way it found a float's digits before it tried a few
// fraction digits first: the same text (or the same refusal) for every float tried, over the
// values a game holds, the edges of its range, the floats beside numbers of few decimals and a
// few million random bit patterns.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "engine/records/FloatDigits.h"

namespace {

// The printer as it was: the integers inside the interval at the first depth where it is two
// units wide, then a digit dropped while a multiple of ten is among them.
constexpr double POWERS[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12};

// For each exponent of the range, the first number of fraction digits at which the rounding
// interval of any float with it (the narrowest is three quarters of a gap, at a power of two) is
// at least two units wide, so that it holds an integer whatever its ends: at most 11.
constexpr std::array<std::int8_t, 256> DEPTHS = [] {
    std::array<std::int8_t, 256> depths{};
    for (int exponent = 1; exponent < 151; ++exponent) {
        double gap = 1.0; // 2^(exponent - 150), by exact halvings
        for (int e = exponent; e < 150; ++e) {
            gap /= 2;
        }
        int depth = 0;
        while (depth < 12 && gap * 0.75 * POWERS[depth] < 2) {
            ++depth;
        }
        depths[static_cast<std::size_t>(exponent)] = static_cast<std::int8_t>(depth);
    }
    return depths;
}();

char* ReferenceShortFloatText(float value, char* out) {
    const std::uint32_t sign = std::bit_cast<std::uint32_t>(value) & 0x80000000U;
    const std::uint32_t bits = std::bit_cast<std::uint32_t>(value) & 0x7FFFFFFFU;
    if (bits == 0) {
        if (sign != 0) {
            *out++ = '-';
        }
        return std::copy_n("0.0", 3, out);
    }
    static constexpr std::uint32_t LOWEST = std::bit_cast<std::uint32_t>(1e-3F);
    static constexpr std::uint32_t BEYOND = std::bit_cast<std::uint32_t>(16777216.0F);
    if (bits < LOWEST || bits >= BEYOND) { // infinities and NaNs lie beyond too
        return nullptr;
    }
    // Half the gap to the next float up, 2^(exponent - 151), made from its bits; the gap below
    // is half as wide at a power of two. Every float of the range is normal.
    const auto exponent = static_cast<std::uint64_t>(bits >> 23);
    const double halfUp = std::bit_cast<double>((exponent - 151 + 1023) << 52);
    const double halfDown = (bits & 0x7FFFFFU) == 0 ? halfUp / 2 : halfUp;
    const auto v = static_cast<double>(std::bit_cast<float>(bits));
    const double low = v - halfDown;
    const double high = v + halfUp;
    // A float whose last bit is even also owns the halfway points (reading rounds ties to even).
    const bool even = (bits & 1) == 0;
    const int deepest = DEPTHS[exponent];
    // The integers inside the interval at that depth (all products exact, below 2^53)...
    const double lowScaled = low * POWERS[deepest];
    const double highScaled = high * POWERS[deepest];
    auto lowest = static_cast<std::uint64_t>(lowScaled);
    if (static_cast<double>(lowest) < lowScaled ||
        (!even && static_cast<double>(lowest) == lowScaled)) {
        ++lowest;
    }
    auto highest = static_cast<std::uint64_t>(highScaled);
    if (!even && static_cast<double>(highest) == highScaled) {
        --highest;
    }
    // ...and the fewest fraction digits at which one is left: a digit is dropped while the
    // interval holds a multiple of ten.
    int k = deepest;
    while (k > 0) {
        const std::uint64_t up = (lowest + 9) / 10;
        const std::uint64_t down = highest / 10;
        if (up > down) {
            break;
        }
        lowest = up;
        highest = down;
        --k;
    }
    // Of the integers left, the nearest to the float's own value at that depth.
    const double scaled = v * POWERS[k];
    const auto below = static_cast<double>(static_cast<std::int64_t>(scaled));
    const double above = below + 1;
    const double toBelow = scaled - below;
    const double toAbove = above - scaled;
    if (toBelow == toAbove) {
        return nullptr;
    }
    const double nearest = toBelow < toAbove ? below : above;
    if (nearest < static_cast<double>(lowest) || nearest > static_cast<double>(highest)) {
        return nullptr;
    }
    // Nine significant digits always read back, so the digits fit a 32-bit integer. They
    // are copied in fixed blocks of 16 bytes (one move each, not a call), which is why `out`
    // needs room beyond the text.
    char digits[32] = {};
    const char* end = std::to_chars(digits, digits + 16, static_cast<std::uint32_t>(nearest)).ptr;
    const auto count = static_cast<int>(end - digits);
    if (sign != 0) {
        *out++ = '-';
    }
    if (k == 0) {
        std::memcpy(out, digits, 16);
        out += count;
        *out++ = '.';
        *out++ = '0';
        return out;
    }
    // The fewest fraction digits: the last one is never 0, as k - 1 digits would have done.
    if (count > k) {
        const int whole = count - k;
        std::memcpy(out, digits, 16);
        out[whole] = '.';
        std::memcpy(out + whole + 1, digits + whole, 16);
        return out + count + 1;
    }
    *out++ = '0';
    *out++ = '.';
    std::memset(out, '0', 16);
    out += k - count;
    std::memcpy(out, digits, 16);
    return out + count;
}

// Both printers' texts for one float: "refused" where a printer returns null.
std::string Printed(char* (*print)(float, char*), float value) {
    std::array<char, 64> text{};
    const char* start = text.data();
    const char* end = print(value, text.data());
    return end == nullptr ? std::string("refused") : std::string(start, end);
}

void ExpectSame(float value) {
    ASSERT_EQ(Printed(&Engine::ShortFloatText, value), Printed(&ReferenceShortFloatText, value))
        << "bits " << std::bit_cast<std::uint32_t>(value);
}

// The float and its neighbours, both signs.
void ExpectSameAround(float value) {
    for (const float f : {std::nextafter(value, 0.0F), value,
                          std::nextafter(value, std::numeric_limits<float>::infinity())}) {
        ExpectSame(f);
        ExpectSame(-f);
    }
}

} // namespace

TEST(ShortFloatText, PrintsWhatTheDeepFirstSearchPrinted) {
    const float fixtures[] = {0.0F,
                              -0.0F,
                              1e-3F,
                              0.0015F,
                              0.37F,
                              -0.53F,
                              1.0F,
                              0.5F,
                              0.25F,
                              1.5F,
                              12.25F,
                              120.0F,
                              300.0F,
                              1024.0F,
                              -4.24F,
                              1234.5F,
                              1e7F,
                              2097152.25F,
                              4194303.5F,
                              8388607.5F,
                              16777215.0F,
                              16777216.0F,
                              1e-45F,
                              1e-5F,
                              3.4028235e38F,
                              std::numeric_limits<float>::infinity(),
                              std::numeric_limits<float>::quiet_NaN(),
                              std::numeric_limits<float>::denorm_min(),
                              std::numeric_limits<float>::min()};
    for (const float value : fixtures) {
        ExpectSameAround(value);
    }
    // The benchmark's and the game's positions: multiples of a few decimals.
    for (int i = 0; i < 2000; ++i) {
        ExpectSameAround(static_cast<float>(i % 17) * 0.37F);
        ExpectSameAround(static_cast<float>(i % 11) * -0.53F);
        ExpectSameAround(static_cast<float>(i) * 0.1F);
    }
    // Every power of two in and around the range (the interval is narrower below one).
    for (int e = -149; e <= 127; ++e) {
        ExpectSameAround(std::ldexp(1.0F, e));
    }
    // The floats nearest numbers of zero to six decimals and their neighbours, across the range's
    // magnitudes, and the halfway points between such numbers.
    for (int decimals = 0; decimals <= 6; ++decimals) {
        const double scale = std::pow(10.0, decimals);
        for (const double start : {1e-3, 0.9, 1.0, 99.0, 1e4, 8388000.0, 16777000.0}) {
            const double first = std::ceil(start * scale);
            for (int i = 0; i < 300; ++i) {
                const double n = first + i;
                ExpectSameAround(static_cast<float>(n / scale));
                ExpectSameAround(static_cast<float>((n + 0.5) / scale));
            }
        }
    }
    // Random bit patterns over all floats, and over the quick printer's range.
    std::mt19937 random(41);
    const auto lowest = std::bit_cast<std::uint32_t>(1e-3F);
    const auto highest = std::bit_cast<std::uint32_t>(16777216.0F);
    std::uniform_int_distribution<std::uint32_t> inRange(lowest, highest - 1);
    for (int i = 0; i < 2000000; ++i) {
        ExpectSame(std::bit_cast<float>(static_cast<std::uint32_t>(random())));
        ExpectSame(std::bit_cast<float>(inRange(random) | (i % 2 == 0 ? 0U : 0x80000000U)));
    }
}
