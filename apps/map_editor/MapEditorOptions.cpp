/*
 * Splits the command line in two: --config and its value are kept here, and everything else goes
 * in its original order to the game's own parser. Game flags that have no place in the editor are
 * refused afterwards, from the parsed result.
 */
#include "apps/map_editor/MapEditorOptions.h"

#include <stdexcept>

namespace Tolv::MapEditorApp {

MapEditorOptions MapEditorOptions::Parse(const std::vector<std::string>& arguments) {
    MapEditorOptions options;
    std::vector<std::string> rest;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        if (arguments[i] == "--config") {
            if (i + 1 >= arguments.size()) {
                throw std::invalid_argument("--config needs a value");
            }
            // The increment consumes the value, so "--config a.json --headless" passes only
            // --headless on. The next argument is taken whatever it looks like, and a repeated
            // --config keeps the last value.
            options.configFile = arguments[++i];
        } else {
            rest.push_back(arguments[i]);
        }
    }
    options.program = Game::GameOptions::Parse(rest);
    if (options.program.testScene) {
        throw std::invalid_argument("--test-scene is the game's; the editor has no test scene");
    }
    if (options.program.dev) {
        throw std::invalid_argument("--dev is the game's; the editor is a developer tool already");
    }
    if (!options.program.snapshotDir.empty()) {
        throw std::invalid_argument("--snapshot-dir is the game's; the editor takes no snapshots");
    }
    return options;
}

std::string MapEditorOptions::Usage() {
    return "usage: tolv_map_editor [--headless] [--frames N] [--delta S] [--screenshot PATH]\n"
           "                       [--data-dir DIR] [--seed N] [--input FILE] [--config FILE]\n"
           "  --config FILE   the layer configuration (default: the shipped one)\n"
           "  maps are saved as <name>.map.json in the data folder\n";
}

} // namespace Tolv::MapEditorApp
