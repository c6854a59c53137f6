#pragma once
// The map editor's command line: the game's flags where they apply (--headless, --frames,
// --delta, --screenshot, --data-dir, --seed, --input) and one of its own:
//   --config FILE   the layer configuration to edit with (default: the shipped
//                   "MapEditor/LayerConfig")

#include <string>
#include <vector>

#include "apps/game/GameOptions.h"

namespace Tolv::MapEditorApp {

struct MapEditorOptions {
    Game::GameOptions program;
    std::string configFile;

    /// Throws std::invalid_argument naming the flag for an unknown flag, a missing value, a value
    /// out of range, or a game flag the editor has no use for.
    static MapEditorOptions Parse(const std::vector<std::string>& arguments);
    static std::string Usage();
};

} // namespace Tolv::MapEditorApp
