#pragma once
// The render fixture with what the trail and particle tests share: frames of 1/8 s (exact in
// binary), a count of matching screen pixels, and screenshots kept for a look when
// TOLV_SCREENSHOT_DIR names a folder.

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/engine/render/RenderTestSupport.h"

namespace RenderTest {

class EffectFixture : public RenderFixture {
protected:
    void Frame() { driver.Step(0.125); }

    void KeepScreenshot(const std::string& name) const {
        if (const char* folder = std::getenv("TOLV_SCREENSHOT_DIR")) {
            renderer.SaveScreenshot(std::filesystem::path(folder) / name);
        }
    }

    int CountPixels(bool (*matches)(Engine::Color32)) const {
        int count = 0;
        for (int y = 0; y < HEIGHT; ++y) {
            for (int x = 0; x < WIDTH; ++x) {
                count += matches(Pixel(x, y)) ? 1 : 0;
            }
        }
        return count;
    }
};

} // namespace RenderTest
