#pragma once
// The renderer: the frame's screen target and the drawing of every camera into it (or into its
// render texture) once per frame, by depth. The same drawing code runs in both modes: headless
// (no window, no display server: the screen is memory only) and windowed (each frame is shown in
// a resizable window, scaled to fit). One renderer is current at a time.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Subscription.h"
#include "engine/render/DrawList.h"
#include "engine/render/Image.h"
#include "engine/render/PixelBuffer.h"

namespace Engine {

class Camera;
class FrameDriver;
class Window;

class Renderer {
public:
    class Constants {
    public:
        static constexpr int REFERENCE_WIDTH = 1080;
        static constexpr int REFERENCE_HEIGHT = 1920;
    };

    struct Settings {
        /// The screen in pixels; the reference portrait size unless set.
        int width = Constants::REFERENCE_WIDTH;
        int height = Constants::REFERENCE_HEIGHT;
        bool windowed = false;
        std::string title = "Tolv Town";
    };

    /// Becomes the current renderer and sets the display's screen size. A window that cannot be
    /// opened throws std::runtime_error.
    explicit Renderer(Settings settings);
    Renderer() : Renderer(Settings{}) {}
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    /// The renderer made last and still alive, or null.
    static Renderer* Current();

    int Width() const { return screen.Width(); }
    int Height() const { return screen.Height(); }
    bool IsWindowed() const { return window != nullptr; }
    /// Null when headless.
    Window* GetWindow() const { return window.get(); }

    /// Draws the frame from the driver's Render phase for as long as the renderer lives.
    void Attach(FrameDriver& driver);

    /// Draws every enabled camera by depth (the screen is cleared first), then shows the frame
    /// when windowed. An exception thrown by one drawable is logged and the frame goes on.
    void RenderFrame();
    /// Draws one camera into its target (its render texture or the screen).
    void RenderCamera(Camera& camera);
    /// Shows the screen in the window (nothing when headless).
    void Present();

    PixelBuffer& Screen() { return screen; }
    const PixelBuffer& Screen() const { return screen; }
    /// The screen's pixels (RGB24 without alpha, or RGBA32).
    Image ReadScreen(PixelFormat format = PixelFormat::RGB24) const;
    bool SaveScreenshot(const std::filesystem::path& file) const;

    /// Frames drawn so far and the drawables drawn in the last one.
    std::int64_t FrameCount() const { return frameCount; }
    std::size_t LastDrawCount() const { return lastDrawCount; }

private:
    void DrawCamera(Camera& camera, PixelBuffer& target);

    PixelBuffer screen;
    std::unique_ptr<Window> window;
    DrawList drawList;
    Subscription frameHook;
    std::int64_t frameCount = 0;
    std::size_t lastDrawCount = 0;
};

} // namespace Engine
