#pragma once
// The game program's command line:
//   --headless          draw off screen only (no window, no display server)
//   --frames N          run N frames, then quit (without it: one frame headless, until the
//                       window is closed windowed)
//   --delta S           every frame lasts S seconds of game time (default: 1/60 headless, the
//                       measured frame time windowed)
//   --screenshot PATH   write a PNG of the screen after the last frame
//   --data-dir DIR      the persistent data folder
//   --seed N            seed of the random source
//   --input FILE        scripted fingers and keys for the input layer (headless without
//                       --frames: the run lasts as long as the script, plus one frame)
//   --test-scene        show the test scene of every atlas instead of the town
//   --dev               a developer run: the developer console and its corner button (Tab or
//                       three quick taps open it) and the snapshot tool; never in a player's run
//   --snapshot-dir DIR  the folder the snapshot tool's share sheet copies snapshots into
//                       (default: "snapshots" in the data folder)

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Tolv::Game {

struct GameOptions {
    bool headless = false;
    std::optional<int> frames;
    std::optional<double> delta;
    std::string screenshot;
    std::string dataDir;
    std::optional<std::int64_t> seed;
    std::string inputFile;
    bool testScene = false;
    bool dev = false;
    std::string snapshotDir;
    bool help = false;

    /// Reads the arguments after the program name; throws std::invalid_argument with a message
    /// naming the flag for an unknown flag, a missing value or a value out of range.
    static GameOptions Parse(const std::vector<std::string>& arguments);
    static std::string Usage();
};

} // namespace Tolv::Game
