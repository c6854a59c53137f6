#include "engine/records/FloatDigits.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <iterator>

namespace Engine {

char* ShortFloatText(float value, char* out) {
    const std::uint32_t sign = std::bit_cast<std::uint32_t>(value) & 0x80000000U;
    const std::uint32_t bits = std::bit_cast<std::uint32_t>(value) & 0x7FFFFFFFU;
    if (bits == 0) {
        if (sign != 0) {
            *out++ = '-';
        }
        return std::copy_n("0.0", 3, out);
    }
    static const std::uint32_t LOWEST = std::bit_cast<std::uint32_t>(1e-3F);
    static const std::uint32_t BEYOND = std::bit_cast<std::uint32_t>(16777216.0F);
    if (bits < LOWEST || bits >= BEYOND) { // infinities and NaNs lie beyond too
        return nullptr;
    }
    static constexpr double POWERS[] = {1e0, 1e1, 1e2, 1e3,  1e4,  1e5, 1e6,
                                        1e7, 1e8, 1e9, 1e10, 1e11, 1e12};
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
    for (int k = 0; k < static_cast<int>(std::size(POWERS)); ++k) {
        const double power = POWERS[k];
        const double scaled = v * power;
        const double lowScaled = low * power;
        const double highScaled = high * power;
        // Without branches: which way each test goes depends on the digits, so a branch on it
        // would be mispredicted about every other time.
        const auto inside = [&](double candidate) {
            const bool aboveLow = (lowScaled < candidate) | (even & (lowScaled == candidate));
            const bool belowHigh = (candidate < highScaled) | (even & (candidate == highScaled));
            return aboveLow & belowHigh;
        };
        // scaled stays below 10^10: nine significant digits always read back.
        const auto below = static_cast<double>(static_cast<std::int64_t>(scaled));
        const double above = below + 1;
        if (!(inside(below) | inside(above))) {
            continue;
        }
        const double toBelow = scaled - below;
        const double toAbove = above - scaled;
        if (toBelow == toAbove) {
            return nullptr;
        }
        const double nearest = toBelow < toAbove ? below : above;
        if (!inside(nearest)) {
            return nullptr;
        }
        // Nine significant digits always read back, so the digits fit a 32-bit integer. They
        // are copied in fixed blocks of 16 bytes (one move each, not a call), which is why `out`
        // needs room beyond the text.
        char digits[32] = {};
        const char* end =
            std::to_chars(digits, digits + 16, static_cast<std::uint32_t>(nearest)).ptr;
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
    return nullptr;
}

} // namespace Engine
