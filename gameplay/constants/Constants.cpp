/*
 * Derives the input thresholds that depend on screen density, asking the platform for its dpi on
 * each call.
 */
#include "gameplay/constants/Constants.h"

#include <cmath>

#include "engine/input/Input.h"

float Constants::Input::GetScreenDpi() {
    const float dpi = Engine::Input::Instance().ScreenDpi();
    return dpi == 0.0f ? DEFAULT_SCREEN_DPI : dpi;
}

float Constants::Input::DRAG_THRESHOLD_SQR() {
    return DragThresholdSqrFor(Engine::Input::Instance().ScreenDpi());
}

float Constants::Input::DragThresholdSqrFor(float reportedDpi) {
    // The fallback of 32 equals 160 dpi: 160 / 100 * 20. A reported 112.5 gives 22.5, rounded to
    // 22, so 484.
    const float pixels = reportedDpi == 0.0f ? 32.0f : reportedDpi / 100.0f * 20.0f;
    // nearbyint rounds halves to the even neighbour in the default rounding mode.
    const int rounded = static_cast<int>(std::nearbyint(pixels));
    return static_cast<float>(rounded * rounded);
}
