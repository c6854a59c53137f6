/*
 * Compares and hashes rectangles by the same four edges, so equal rectangles share a hash, as
 * hashed containers require.
 */
#include "framework/geometry/TolvRect.h"

#include <cmath>
#include <limits>

namespace Tolv::Framework::Utils {

namespace {

bool Close(float a, float b) {
    // Only a zero difference passes; a NaN edge equals nothing, itself included.
    return std::fabs(a - b) < std::numeric_limits<float>::denorm_min();
}

// Mixing in the running hash makes the edges' order matter.
void Combine(std::size_t& hash, float value) {
    hash ^= std::hash<float>{}(value) + 0x9e3779b97f4a7c15ULL + (hash << 6) + (hash >> 2);
}

} // namespace

bool TolvRect::operator==(const TolvRect& other) const {
    return Close(xMin, other.xMin) && Close(xMax, other.xMax) && Close(yMin, other.yMin) &&
           Close(yMax, other.yMax);
}

std::size_t TolvRect::GetHashCode() const {
    std::size_t hash = 0;
    Combine(hash, xMin);
    Combine(hash, xMax);
    Combine(hash, yMin);
    Combine(hash, yMax);
    return hash;
}

} // namespace Tolv::Framework::Utils
