#include "engine/render/Renderer.h"

#include <algorithm>
#include <vector>

#include "engine/core/EngineLog.h"
#include "engine/core/FrameDriver.h"
#include "engine/display/Display.h"
#include "engine/render/Camera.h"
#include "engine/render/Drawable.h"
#include "engine/render/Rasterizer.h"
#include "engine/render/RenderContext.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Window.h"
#include "engine/scene/SceneObject.h"

namespace Engine {

namespace {

std::vector<Renderer*>& AliveRenderers() {
    static std::vector<Renderer*> renderers;
    return renderers;
}

} // namespace

Renderer::Renderer(Settings settings)
    : screen(std::max(1, settings.width), std::max(1, settings.height),
             PixelBuffer::Pack(Color{0, 0, 0, 1})) {
    if (settings.windowed) {
        window = std::make_unique<Window>(settings.title, screen.Width(), screen.Height());
    }
    AliveRenderers().push_back(this);
    Display::SetScreenSize(screen.Width(), screen.Height());
}

Renderer::~Renderer() {
    std::erase(AliveRenderers(), this);
}

Renderer* Renderer::Current() {
    const auto& renderers = AliveRenderers();
    return renderers.empty() ? nullptr : renderers.back();
}

void Renderer::Attach(FrameDriver& driver) {
    frameHook = driver.AddHook(FramePhase::Render, [this] { RenderFrame(); });
}

void Renderer::RenderFrame() {
    // The screen is filled once a frame: by the first camera drawing to it when that camera clears
    // to its colour (it covers the whole target), otherwise black here.
    const std::vector<Camera*> cameras = Camera::AllCameras();
    const auto first = std::find_if(cameras.begin(), cameras.end(),
                                    [](const Camera* c) { return c->targetTexture == nullptr; });
    if (first == cameras.end() || (*first)->clearFlags != Camera::ClearFlags::SolidColor) {
        screen.Fill(PixelBuffer::Pack(Color{0, 0, 0, 1}));
    }
    lastDrawCount = 0;
    for (Camera* camera : cameras) {
        RenderCamera(*camera);
    }
    // What was drawn again this frame stays kept for the next; the rest is let go.
    Rasterizer::EndFrame();
    ++frameCount;
    Present();
}

void Renderer::RenderCamera(Camera& camera) {
    PixelBuffer& target = camera.targetTexture != nullptr ? camera.targetTexture->Pixels() : screen;
    DrawCamera(camera, target);
}

void Renderer::DrawCamera(Camera& camera, PixelBuffer& target) {
    if (camera.clearFlags == Camera::ClearFlags::SolidColor) {
        target.Fill(PixelBuffer::Pack(camera.backgroundColor));
    }
    drawList.Build(camera.cullingMask);
    RenderContext context(target, &camera);
    for (Drawable* drawable : drawList.Ordered()) {
        if (!drawable->IsLive()) {
            continue;
        }
        try {
            // What the camera sees on the plane of its focus, widened for perspective cameras by
            // depth: drawables outside it are skipped.
            if (drawable->DrawIfSeen(context)) {
                ++lastDrawCount;
            }
        } catch (...) {
            EngineLog::LogException(std::current_exception());
        }
    }
}

void Renderer::Present() {
    if (window) {
        window->Present(screen);
    }
}

Image Renderer::ReadScreen(PixelFormat format) const {
    return screen.ToImage(format == PixelFormat::RGBA32);
}

bool Renderer::SaveScreenshot(const std::filesystem::path& file) const {
    return ReadScreen().SavePng(file);
}

} // namespace Engine
