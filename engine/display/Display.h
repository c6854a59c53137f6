#pragma once
// The screen as the platform reports it: size in pixels, the safe area (the part free of notches,
// rounded corners and system bars; origin at the bottom left) and the display cutouts. The
// platform layer (or a test) sets what the device reports; the defaults are a 1080 x 1920
// portrait screen that is safe everywhere, without cutouts.

#include <vector>

#include "engine/math/Rect.h"

namespace Engine {

class Display {
public:
    static int ScreenWidth();
    static int ScreenHeight();
    static Rect SafeArea();
    static std::vector<Rect> Cutouts();
    /// True when the program runs inside the development tools (where device simulation applies).
    static bool IsDevelopmentEnvironment();

    static void SetScreenSize(int width, int height);
    static void SetSafeArea(Rect area);
    static void SetCutouts(std::vector<Rect> cutouts);
    static void SetDevelopmentEnvironment(bool inDevelopment);
    /// Back to the defaults.
    static void Reset();
};

} // namespace Engine
