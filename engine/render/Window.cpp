#include "engine/render/Window.h"

#include <SDL.h>

#include <algorithm>
#include <stdexcept>

namespace Engine {

namespace {

struct Fit {
    float scale;
    float offsetX;
    float offsetY;
};

Fit FitInto(int windowWidth, int windowHeight, int width, int height) {
    const float scale = std::min(static_cast<float>(windowWidth) / static_cast<float>(width),
                                 static_cast<float>(windowHeight) / static_cast<float>(height));
    return {scale, (static_cast<float>(windowWidth) - static_cast<float>(width) * scale) * 0.5f,
            (static_cast<float>(windowHeight) - static_cast<float>(height) * scale) * 0.5f};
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
    presenter = SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC);
    if (presenter == nullptr) {
        presenter = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (presenter != nullptr) {
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
        frame = SDL_CreateTexture(presenter, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING,
                                  width, height);
    }
    if (presenter == nullptr || frame == nullptr) {
        const std::string error = SDL_GetError();
        if (presenter != nullptr) {
            SDL_DestroyRenderer(presenter);
        }
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw std::runtime_error("Cannot show frames in the window: " + error);
    }
}

Window::~Window() {
    SDL_DestroyTexture(frame);
    SDL_DestroyRenderer(presenter);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void Window::Present(const PixelBuffer& screen) {
    if (screen.Width() != screenWidth || screen.Height() != screenHeight) {
        SDL_DestroyTexture(frame);
        screenWidth = screen.Width();
        screenHeight = screen.Height();
        frame = SDL_CreateTexture(presenter, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING,
                                  screenWidth, screenHeight);
    }
    // The screen is opaque, so its premultiplied pixels are the straight ones.
    SDL_UpdateTexture(frame, nullptr, screen.Pixels().data(), screenWidth * 4);
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(presenter, &w, &h);
    const Fit fit = FitInto(w, h, screenWidth, screenHeight);
    const SDL_FRect destination{fit.offsetX, fit.offsetY,
                                static_cast<float>(screenWidth) * fit.scale,
                                static_cast<float>(screenHeight) * fit.scale};
    SDL_SetRenderDrawColor(presenter, 0, 0, 0, 255);
    SDL_RenderClear(presenter);
    SDL_RenderCopyF(presenter, frame, nullptr, &destination);
    SDL_RenderPresent(presenter);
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
    const Fit fit = FitInto(w, h, screenWidth, screenHeight);
    const float x = (p.x - fit.offsetX) / fit.scale;
    const float yDown = (p.y - fit.offsetY) / fit.scale;
    return {x, static_cast<float>(screenHeight) - yDown};
}

} // namespace Engine

namespace Engine {

Vector2 Window::WindowSize() const {
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(window, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

} // namespace Engine
