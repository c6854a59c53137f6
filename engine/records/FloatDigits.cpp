#include "engine/records/FloatDigits.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

namespace Engine {

namespace {

constexpr double POWERS[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12};
constexpr std::uint32_t POWERS_32[] = {1,      10,      100,      1000,      10000,
                                       100000, 1000000, 10000000, 100000000, 1000000000};

// The two digits of each number below 100.
constexpr std::array<char, 200> PAIRS = [] {
    std::array<char, 200> pairs{};
    for (int i = 0; i < 100; ++i) {
        pairs[static_cast<std::size_t>(2 * i)] = static_cast<char>('0' + i / 10);
        pairs[static_cast<std::size_t>(2 * i + 1)] = static_cast<char>('0' + i % 10);
    }
    return pairs;
}();

// Writes the lowest `count` decimal digits of `value` (leading zeros where it has fewer) so that
// they end at `end`, takes them off `value`, and returns where they start.
char* WriteDigits(char* end, std::uint32_t& value, int count) {
    for (; count >= 2; count -= 2) {
        const std::uint32_t pair = value % 100;
        value /= 100;
        end -= 2;
        std::memcpy(end, PAIRS.data() + 2 * pair, 2);
    }
    if (count != 0) {
        *--end = static_cast<char>('0' + value % 10);
        value /= 10;
    }
    return end;
}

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

// Conversions between a double and an integer of the printer's range, below 2^53: through the
// signed type, one instruction each way, where an unsigned 64-bit conversion takes several and a
// branch.
std::uint64_t ToInteger(double value) {
    return static_cast<std::uint64_t>(static_cast<std::int64_t>(value));
}
double ToDouble(std::uint64_t value) {
    return static_cast<double>(static_cast<std::int64_t>(value));
}

} // namespace

char* ShortFloatText(float value, char* out) {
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
    // The integers inside the interval at `depth` fraction digits (all products exact, below
    // 2^53), as [lowest, highest]: empty when lowest > highest.
    std::uint64_t lowest = 0;
    std::uint64_t highest = 0;
    const auto integersAt = [&](int depth) {
        const double lowScaled = low * POWERS[depth];
        const double highScaled = high * POWERS[depth];
        lowest = ToInteger(lowScaled);
        if (ToDouble(lowest) < lowScaled || (!even && ToDouble(lowest) == lowScaled)) {
            ++lowest;
        }
        highest = ToInteger(highScaled);
        if (!even && ToDouble(highest) == highScaled) {
            --highest;
        }
        return lowest <= highest;
    };
    // The fewest fraction digits are the first depth whose interval holds an integer: one that
    // holds an integer at some depth holds ten times it at the next, so a digit is dropped
    // while the interval holds a multiple of ten, from a depth that holds one. That is the
    // first depth at which the interval is surely two units wide, unless the float has few
    // fraction digits, as a game's mostly do (1.5, 0.25, 120, 0.37): those are dropped from
    // three digits, which saves the drops from the deeper depth.
    const int deepest = DEPTHS[exponent];
    constexpr int FEW = 3;
    int k = deepest;
    if (FEW >= deepest || !integersAt(FEW)) {
        integersAt(deepest);
    } else {
        k = FEW;
    }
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
    if (nearest < ToDouble(lowest) || nearest > ToDouble(highest)) {
        return nullptr;
    }
    // Nine significant digits always read back, so the digits fit a 32-bit integer. They are
    // written straight into place from the last one back, the decimal point among them: a
    // buffer of digits copied after would be read in wider pieces than it was just written in,
    // which stalls the processor until the narrow stores have landed.
    auto digits = static_cast<std::uint32_t>(static_cast<std::int64_t>(nearest));
    int count = 1;
    for (int i = 1; i < 10; ++i) {
        count += digits >= POWERS_32[i] ? 1 : 0;
    }
    if (sign != 0) {
        *out++ = '-';
    }
    if (k == 0) {
        char* end = out + count;
        WriteDigits(end, digits, count);
        end[0] = '.';
        end[1] = '0';
        return end + 2;
    }
    // The fewest fraction digits (the last one is never 0, as k - 1 digits would have done),
    // after the whole part, which is 0 when there is none.
    const int whole = count > k ? count - k : 1;
    char* end = out + whole + 1 + k;
    char* point = WriteDigits(end, digits, k) - 1;
    *point = '.';
    WriteDigits(point, digits, whole);
    return end;
}

} // namespace Engine
