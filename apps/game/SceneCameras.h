#pragma once
// The cameras every scene of the program starts with: the main camera at (0, 0, -10) showing the
// town at zoom 9 over a sky colour, and the UI camera that draws only the UI layer over it.

namespace Engine {
class Camera;
}

namespace Tolv::Game {

struct SceneCameras {
    Engine::Camera* main = nullptr;
    Engine::Camera* ui = nullptr;

    /// Creates both; the UI camera is a child of the main one when `uiFollowsMain`.
    static SceneCameras Create(bool uiFollowsMain);
};

} // namespace Tolv::Game
