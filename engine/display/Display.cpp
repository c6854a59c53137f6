/*
 * Keeps one process-wide record of screen values, built with its defaults on first use; setters
 * overwrite single parts of it and getters return copies.
 */
#include "engine/display/Display.h"

namespace Engine {

namespace {

struct State {
    int width = 1080;
    int height = 1920;
    Rect safeArea{0, 0, 1080, 1920};
    std::vector<Rect> cutouts;
    bool development = false;
};

State& Current() {
    static State state;
    return state;
}

} // namespace

int Display::ScreenWidth() {
    return Current().width;
}
int Display::ScreenHeight() {
    return Current().height;
}
Rect Display::SafeArea() {
    return Current().safeArea;
}
std::vector<Rect> Display::Cutouts() {
    return Current().cutouts;
}
bool Display::IsDevelopmentEnvironment() {
    return Current().development;
}

// The safe area does not follow the size: after SetScreenSize(720, 1280) it keeps its previous
// value until SetSafeArea is called.
void Display::SetScreenSize(int width, int height) {
    Current().width = width;
    Current().height = height;
}

void Display::SetSafeArea(Rect area) {
    Current().safeArea = area;
}
void Display::SetCutouts(std::vector<Rect> cutouts) {
    Current().cutouts = std::move(cutouts);
}
void Display::SetDevelopmentEnvironment(bool inDevelopment) {
    Current().development = inDevelopment;
}
void Display::Reset() {
    // A fresh State also empties the cutouts and turns the development flag off.
    Current() = State{};
}

} // namespace Engine
