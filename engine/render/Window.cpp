#include "engine/render/Window.h"

#include <SDL.h>
#include <pixman.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <vector>

namespace Engine {

namespace {

// Where the screen lands in a window: whole window pixels, centred, with bars around it.
struct Fit {
    int x;
    int y;
    int width;
    int height;
};

Fit FitInto(int windowWidth, int windowHeight, int width, int height) {
    const double scale = std::min(static_cast<double>(windowWidth) / width,
                                  static_cast<double>(windowHeight) / height);
    const int w = std::clamp(static_cast<int>(std::lround(width * scale)), 1, windowWidth);
    const int h = std::clamp(static_cast<int>(std::lround(height * scale)), 1, windowHeight);
    return {(windowWidth - w) / 2, (windowHeight - h) / 2, w, h};
}

constexpr std::uint32_t OPAQUE_BLACK = 0xFF000000u;

// Our pixel words hold R in the lowest byte; a window's pixels in memory are one of these.
bool RedLowest(std::uint32_t format) {
    return format == SDL_PIXELFORMAT_ABGR8888 || format == SDL_PIXELFORMAT_XBGR8888;
}
bool BlueLowest(std::uint32_t format) {
    return format == SDL_PIXELFORMAT_ARGB8888 || format == SDL_PIXELFORMAT_XRGB8888;
}

// Lays the screen into 32-bit pixels (`stride` words a row) of a `width` x `height` picture,
// scaled to fit with black bars, its bytes in our order. pixman is told both are a8r8g8b8: scaling
// treats the channels alike, and that order has its fast paths.
void Compose(const PixelBuffer& screen, std::uint32_t* pixels, int width, int height, int stride,
             const Fit& fit) {
    const auto fill = [&](int x, int y, int w, int h) {
        if (w > 0 && h > 0) {
            pixman_fill(pixels, stride, 32, x, y, w, h, OPAQUE_BLACK);
        }
    };
    fill(0, 0, width, fit.y);
    fill(0, fit.y + fit.height, width, height - fit.y - fit.height);
    fill(0, fit.y, fit.x, fit.height);
    fill(fit.x + fit.width, fit.y, width - fit.x - fit.width, fit.height);

    auto* bits = const_cast<std::uint32_t*>(screen.Pixels().data());
    pixman_image_t* from = pixman_image_create_bits_no_clear(
        PIXMAN_a8r8g8b8, screen.Width(), screen.Height(), bits, screen.Width() * 4);
    pixman_image_t* to =
        pixman_image_create_bits_no_clear(PIXMAN_a8r8g8b8, width, height, pixels, stride * 4);
    if (fit.width != screen.Width() || fit.height != screen.Height()) {
        pixman_transform_t scale;
        pixman_transform_init_scale(
            &scale, pixman_double_to_fixed(static_cast<double>(screen.Width()) / fit.width),
            pixman_double_to_fixed(static_cast<double>(screen.Height()) / fit.height));
        pixman_image_set_transform(from, &scale);
        pixman_image_set_filter(from, PIXMAN_FILTER_BILINEAR, nullptr, 0);
        pixman_image_set_repeat(from, PIXMAN_REPEAT_PAD);
    }
    pixman_image_composite32(PIXMAN_OP_SRC, from, nullptr, to, 0, 0, 0, 0, fit.x, fit.y, fit.width,
                             fit.height);
    pixman_image_unref(to);
    pixman_image_unref(from);
}

// R and B change places in a rectangle of the picture.
void SwapRedAndBlue(std::uint32_t* pixels, int stride, const Fit& fit) {
    for (int y = fit.y; y < fit.y + fit.height; ++y) {
        std::uint32_t* row = pixels + static_cast<std::ptrdiff_t>(y) * stride + fit.x;
        for (int x = 0; x < fit.width; ++x) {
            const std::uint32_t p = row[x];
            row[x] = (p & 0xFF00FF00u) | ((p >> 16) & 0xFFu) | ((p & 0xFFu) << 16);
        }
    }
}

} // namespace

Window::Window(const std::string& title, int width, int height)
    : screenWidth(width)
    , screenHeight(height) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        throw std::runtime_error(std::string("Cannot start the video system: ") + SDL_GetError());
    }
    // Fit the portrait screen into 90% of the desktop's height.
    int windowHeight = height / 2;
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0) {
        windowHeight = std::min(height, usable.h * 9 / 10);
    }
    const int windowWidth = windowHeight * width / height;
    window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                              windowWidth, windowHeight, SDL_WINDOW_RESIZABLE);
    if (window == nullptr) {
        const std::string error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw std::runtime_error("Cannot open a window: " + error);
    }
    // Frames are shown through the window's own pixels, which the platform library hands to the
    // X server through shared memory where it offers it, rather than through a GL texture: where
    // there is no GPU (a virtual display), GL is drawn on the CPU and costs several times the
    // frame itself. SDL_FRAMEBUFFER_ACCELERATION in the environment still chooses otherwise.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_GetWindowSurface(window) == nullptr) {
        // A platform whose windows have no pixels of their own shows them through a texture.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "1");
    }
    if (SDL_GetWindowSurface(window) == nullptr) {
        const std::string error = SDL_GetError();
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw std::runtime_error("Cannot show frames in the window: " + error);
    }
}

Window::~Window() {
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void Window::Present(const PixelBuffer& screen) {
    screenWidth = screen.Width();
    screenHeight = screen.Height();
    // The window's pixels are made anew after a resize; asking each frame finds the current ones.
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    if (surface == nullptr || surface->w <= 0 || surface->h <= 0) {
        return;
    }
    const Fit fit = FitInto(surface->w, surface->h, screenWidth, screenHeight);
    const std::uint32_t format = surface->format->format;
    if (RedLowest(format) || BlueLowest(format)) {
        if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) {
            return;
        }
        auto* pixels = static_cast<std::uint32_t*>(surface->pixels);
        const int stride = surface->pitch / 4;
        Compose(screen, pixels, surface->w, surface->h, stride, fit);
        if (BlueLowest(format)) {
            SwapRedAndBlue(pixels, stride, fit);
        }
        if (SDL_MUSTLOCK(surface)) {
            SDL_UnlockSurface(surface);
        }
    } else {
        // Any other layout: composed in our order, then converted by the platform library.
        staging.resize(static_cast<std::size_t>(surface->w) * surface->h);
        Compose(screen, staging.data(), surface->w, surface->h, surface->w, fit);
        SDL_Surface* composed = SDL_CreateRGBSurfaceWithFormatFrom(
            staging.data(), surface->w, surface->h, 32, surface->w * 4, SDL_PIXELFORMAT_ABGR8888);
        if (composed == nullptr) {
            return;
        }
        SDL_BlitSurface(composed, nullptr, surface, nullptr);
        SDL_FreeSurface(composed);
    }
    SDL_UpdateWindowSurface(window);
}

bool Window::PollEvents(const std::function<void(const SDL_Event&)>& handler) {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        if (event.type == SDL_QUIT ||
            (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE)) {
            closeRequested = true;
        }
        if (handler) {
            handler(event);
        }
    }
    return !closeRequested;
}

Vector2 Window::WindowToScreen(Vector2 p) const {
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(window, &w, &h);
    const Fit fit = FitInto(std::max(1, w), std::max(1, h), screenWidth, screenHeight);
    const float x = (p.x - static_cast<float>(fit.x)) * static_cast<float>(screenWidth) /
                    static_cast<float>(fit.width);
    const float yDown = (p.y - static_cast<float>(fit.y)) * static_cast<float>(screenHeight) /
                        static_cast<float>(fit.height);
    return {x, static_cast<float>(screenHeight) - yDown};
}

Vector2 Window::WindowSize() const {
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(window, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

} // namespace Engine
