// A window on a virtual X display shows the screen as it is drawn: scaled to fit the window, in
// its own colours whatever the window's byte order, with black bars beside it. Skipped where no
// virtual display can start.

#include "engine/render/Window.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/render/PixelBuffer.h"
#include "tests/support/VirtualDisplay.h"

namespace {

using namespace Engine;

// The window's pixel at (x, y) from the top left, as straight bytes.
Color32 WindowPixel(SDL_Window* window, int x, int y) {
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    const auto* row = static_cast<const std::uint8_t*>(surface->pixels) +
                      static_cast<std::ptrdiff_t>(y) * surface->pitch;
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    SDL_GetRGB(reinterpret_cast<const std::uint32_t*>(row)[x], surface->format, &r, &g, &b);
    return {r, g, b, 255};
}

TEST(WindowTest, TheWindowShowsTheScreenScaledToFitInItsColoursBetweenBlackBars) {
    Testing::VirtualDisplay display;
    if (!display.Ready()) {
        GTEST_SKIP() << "No virtual X display: " << display.Problem();
    }
    setenv("DISPLAY", display.Name().c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    // A portrait screen: red on its left half, blue on its right, a green band across the top.
    PixelBuffer screen(100, 200, PixelBuffer::Pack(Color{1, 0, 0, 1}));
    for (int y = 0; y < 200; ++y) {
        for (int x = 50; x < 100; ++x) {
            screen.Row(y)[x] = PixelBuffer::Pack(Color{0, 0, 1, 1});
        }
    }
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 100; ++x) {
            screen.Row(y)[x] = PixelBuffer::Pack(Color{0, 1, 0, 1});
        }
    }
    Window window("test", 100, 200);
    // Wider than the screen's shape: twice its size, with bars on both sides.
    SDL_SetWindowSize(window.Handle(), 300, 400);
    window.PollEvents();
    window.Present(screen);
    SDL_Surface* surface = SDL_GetWindowSurface(window.Handle());
    ASSERT_EQ(surface->w, 300);
    ASSERT_EQ(surface->h, 400);
    const Color32 black{0, 0, 0, 255};
    EXPECT_EQ(WindowPixel(window.Handle(), 10, 200), black) << "the left bar";
    EXPECT_EQ(WindowPixel(window.Handle(), 290, 200), black) << "the right bar";
    EXPECT_EQ(WindowPixel(window.Handle(), 100, 200), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(WindowPixel(window.Handle(), 200, 200), (Color32{0, 0, 255, 255}));
    EXPECT_EQ(WindowPixel(window.Handle(), 150, 20), (Color32{0, 255, 0, 255}));
    // The same points map back to the screen's.
    const Vector2 centre = window.WindowToScreen({150, 200});
    EXPECT_NEAR(centre.x, 50, 0.5f);
    EXPECT_NEAR(centre.y, 100, 0.5f);
    const Vector2 top = window.WindowToScreen({50, 0});
    EXPECT_NEAR(top.x, 0, 0.5f);
    EXPECT_NEAR(top.y, 200, 0.5f);
}

} // namespace
