/*
 * Makes the reduced copies of a texture on demand, each from the one before, and keeps them in
 * mutable members. Const calls can therefore write, until the non-const Pixels() throws the copies
 * away.
 */
#include "engine/render/Texture.h"

#include <algorithm>

namespace Engine {

int Texture::MaxMipLevel() const {
    if (maxMipLevel >= 0) {
        return maxMipLevel;
    }
    int level = 0;
    // The longer side decides: 300 x 100 halves through 150, 75, 37, 18, 9, 4 and 2 to 1, which is
    // level 8.
    int size = std::max(pixels.Width(), pixels.Height());
    while (size > 1) {
        size /= 2;
        ++level;
    }
    maxMipLevel = level;
    return level;
}

const PixelBuffer& Texture::MipLevel(int level) const {
    level = std::clamp(level, 0, MaxMipLevel());
    // Adding a level can move the stored ones, so a reference returned earlier may not be used
    // after a call for a deeper level.
    while (static_cast<int>(mips.size()) < level) {
        const PixelBuffer& above = mips.empty() ? pixels : mips.back();
        PixelBuffer below(std::max(1, above.Width() / 2), std::max(1, above.Height() / 2));
        for (int y = 0; y < below.Height(); ++y) {
            const std::uint32_t* a = above.Row(std::min(2 * y, above.Height() - 1));
            const std::uint32_t* b = above.Row(std::min(2 * y + 1, above.Height() - 1));
            std::uint32_t* out = below.Row(y);
            for (int x = 0; x < below.Width(); ++x) {
                const int x0 = std::min(2 * x, above.Width() - 1);
                const int x1 = std::min(2 * x + 1, above.Width() - 1);
                const std::uint32_t quad[4] = {a[x0], a[x1], b[x0], b[x1]};
                std::uint32_t result = 0;
                for (int shift = 0; shift < 32; shift += 8) {
                    // Starting at 2 rounds to the nearest value; four times 255 gives 1022 / 4 =
                    // 255, so no channel spills into the next.
                    std::uint32_t sum = 2;
                    for (std::uint32_t p : quad) {
                        sum += (p >> shift) & 0xFF;
                    }
                    result |= (sum / 4) << shift;
                }
                out[x] = result;
            }
        }
        mips.push_back(std::move(below));
    }
    return level == 0 ? pixels : mips[static_cast<std::size_t>(level - 1)];
}

} // namespace Engine
