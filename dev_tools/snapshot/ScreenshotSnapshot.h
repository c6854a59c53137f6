#pragma once
// A picture of every enabled camera, in drawing order, side by side: each renders into its own
// 1080 x 1920 target and lands at x = i x 1080 of one RGB picture, encoded as PNG. With no camera
// (or no renderer) there is nothing to draw and the source fails.

#include "dev_tools/snapshot/ISnapshot.h"
#include "engine/render/Image.h"

namespace Tolv::Dev::Snapshot {

class ScreenshotSnapshot : public ISnapshot {
public:
    struct Constants {
        static constexpr int CAMERA_WIDTH = 1080;
        static constexpr int CAMERA_HEIGHT = 1920;
    };

    std::string FileName() const override { return "Screenshot.png"; }
    std::vector<std::uint8_t> Take() override;

    /// The picture before encoding.
    static Engine::Image Capture();
};

} // namespace Tolv::Dev::Snapshot
