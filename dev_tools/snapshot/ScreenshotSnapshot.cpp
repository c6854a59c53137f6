/*
 * Renders the scene's cameras one after another into a single reused target and copies each result
 * into its own column of one wide picture. Capture does the drawing and throws when it has nothing
 * to draw with; Take only encodes what Capture returns, so a failure passes straight through to
 * whoever asked for the bytes.
 */
#include "dev_tools/snapshot/ScreenshotSnapshot.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"

namespace Tolv::Dev::Snapshot {

Engine::Image ScreenshotSnapshot::Capture() {
    const std::vector<Engine::Camera*> cameras = Engine::Camera::AllCameras();
    if (cameras.empty()) {
        throw std::runtime_error("There is no camera to take a screenshot with.");
    }
    if (Engine::Renderer::Current() == nullptr) {
        throw std::runtime_error("There is no renderer to take a screenshot with.");
    }
    constexpr int width = Constants::CAMERA_WIDTH;
    constexpr int height = Constants::CAMERA_HEIGHT;
    // Two cameras give a picture of 2160 x 1920.
    Engine::Image picture(width * static_cast<int>(cameras.size()), height,
                          Engine::PixelFormat::RGB24);
    Engine::RenderTexture target(width, height);
    // RGB24 takes three bytes a pixel, so one camera's row is 3240 bytes.
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 3;
    const std::size_t pictureRowBytes = static_cast<std::size_t>(picture.Width()) * 3;
    for (std::size_t i = 0; i < cameras.size(); ++i) {
        Engine::Camera& camera = *cameras[i];
        Engine::RenderTexture* previous = camera.targetTexture;
        // The target still holds the camera before, so it is cleared for each one.
        target.Pixels().Fill(0);
        camera.targetTexture = &target;
        // The camera gets its former target back on both ways out; otherwise it would keep
        // pointing at the local target after this method ends.
        try {
            camera.Render();
        } catch (...) {
            camera.targetTexture = previous;
            throw;
        }
        camera.targetTexture = previous;
        const Engine::Image seen = target.ReadPixels().Converted(Engine::PixelFormat::RGB24);
        for (int y = 0; y < height; ++y) {
            // With two cameras, row 1 of camera 1 starts at byte 1 x 6480 + 1 x 3240 = 9720.
            std::memcpy(picture.Bytes().data() + static_cast<std::size_t>(y) * pictureRowBytes +
                            i * rowBytes,
                        seen.Bytes().data() + static_cast<std::size_t>(y) * rowBytes, rowBytes);
        }
    }
    return picture;
}

std::vector<std::uint8_t> ScreenshotSnapshot::Take() {
    const std::string png = Capture().EncodePng();
    return {png.begin(), png.end()};
}

} // namespace Tolv::Dev::Snapshot
