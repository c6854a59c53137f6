/*
 * Turns the safe area in pixels into anchor fractions for the component's panel. Creation fits it
 * at once and starts a routine that polls the platform each frame, then refreshes when the area
 * settles or time runs out. Refreshing reads the area, possibly a simulated one, and refits only
 * if it differs from the last.
 */
#include "framework/screen_utils/SafeArea.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/display/Display.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"
#include "framework/debug/Dbg.h"
#include "framework/screen_utils/DevConsoleLog.h"

namespace Tolv::Framework::Utils {

using Engine::Display;
using Engine::Rect;

void SafeArea::OnCreated() {
    panel = GetRectTransform();
    Refresh();
    // The routine gets a handle instead of this because the component may be destroyed while it
    // waits.
    StartRoutine(Settle(Engine::Handle<SafeArea>(this)));
}

Rect SafeArea::ReadSafeArea() const {
    Rect area = Display::SafeArea();
    if (!Display::IsDevelopmentEnvironment() || Simulator.empty()) {
        return area;
    }
    const float width = static_cast<float>(Display::ScreenWidth());
    const float height = static_cast<float>(Display::ScreenHeight());
    // A simulator name that matches no device leaves the whole screen as the area.
    area = {0, 0, width, height};
    for (const SimData& sim : devices) {
        if (sim.device == Simulator) {
            // A square screen counts as landscape. On a 1125 x 2436 screen the built-in device's
            // portrait fractions give y = 102 and height = 2202.
            const Rect r = height > width ? sim.portraitRect : sim.landscapeRect;
            area = {r.x * width, r.y * height, r.width * width, r.height * height};
            break;
        }
    }
    return area;
}

void SafeArea::Refresh() {
    const Rect area = ReadSafeArea();
    if (area != lastSafeArea) {
        ApplySafeArea(area);
    }
}

void SafeArea::ApplySafeArea(Rect area) {
    lastSafeArea = area;
    const float width = static_cast<float>(Display::ScreenWidth());
    const float height = static_cast<float>(Display::ScreenHeight());
    if (panel == nullptr || width <= 0 || height <= 0) {
        Dbg::LogWarning("SafeArea on '" + GetSceneObject().Name() +
                        "' has no panel or screen to fit");
        return;
    }
    // Anchors are fractions of the screen: y = 102 and height = 2202 on a height of 2436 give
    // about 0.042 and 0.946.
    panel->lowerAnchor = {area.x / width, area.y / height};
    panel->upperAnchor = {(area.x + area.width) / width, (area.y + area.height) / height};
}

bool SafeArea::IsSettled(Rect area) {
    // NaN compares unequal to everything, so without this test it would pass the checks below and
    // count as settled.
    if (std::isnan(area.width) || std::isnan(area.height)) {
        return false;
    }
    // Cut to whole numbers as floats: an infinite size must not be cast to an integer.
    const float w = std::trunc(area.width);
    const float h = std::trunc(area.height);
    // The platform reports the whole screen, or nothing, until it knows the real safe area.
    if (w == static_cast<float>(Display::ScreenWidth()) &&
        h == static_cast<float>(Display::ScreenHeight())) {
        return false;
    }
    return !(w == 0 && h == 0);
}

Engine::Routine SafeArea::Settle(Engine::Handle<SafeArea> self) {
    double timeout = Constants::SETTLE_TIMEOUT;
    // Where the true safe area is the whole screen this never becomes settled, so the wait ends by
    // timeout.
    while (!IsSettled(Display::SafeArea())) {
        timeout -= Engine::Time::DeltaTime();
        if (timeout <= 0) {
            break;
        }
        co_await Engine::NextFrame{};
    }
    if (SafeArea* area = self.Get()) {
        area->Refresh();
    }
}

void SafeArea::PrintSafeArea() {
    const std::vector<Rect> cutouts = Display::Cutouts();
    DevConsoleLog::Write("Size: (" + std::to_string(Display::ScreenWidth()) + ", " +
                         std::to_string(Display::ScreenHeight()) + ")");
    DevConsoleLog::Write("Safe Area: " + Display::SafeArea().ToString());
    DevConsoleLog::Write("Cutout Count: " + std::to_string(cutouts.size()));
    for (const Rect& cutout : cutouts) {
        DevConsoleLog::Write("Cutout: " + cutout.ToString());
    }
}

void SafeArea::RegisterType() {
    Engine::ComponentRegistry::Instance().Register<SafeArea>("SafeArea");
}

namespace {
const bool registered = (SafeArea::RegisterType(), true);
} // namespace

} // namespace Tolv::Framework::Utils
