#pragma once
// The town as the program shows it until the start-up flow is in place: the cameras, the game's
// services that gameplay needs, the configuration data of "Data/Index", a new player, and the
// "_Game" object with the game root and the touch-input controller.

#include <memory>

namespace Tolv::Game {

class TownScene {
public:
    TownScene();
    ~TownScene();
    TownScene(const TownScene&) = delete;
    TownScene& operator=(const TownScene&) = delete;

    /// Builds everything; false (with an error on the engine log) when the configuration data
    /// cannot be read.
    bool Build();

private:
    struct Services;
    std::unique_ptr<Services> services;
};

} // namespace Tolv::Game
