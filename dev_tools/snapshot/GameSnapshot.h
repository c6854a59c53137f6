#pragma once
// The snapshot tool as the game ships it in developer runs: the version, the log from the start
// of the run, the game's own preferences, a screenshot of every camera and the entity contexts,
// handed to the share sheet (a folder on the desktop). Players never get it.

#include <string>
#include <vector>

namespace Tolv::Dev::Snapshot {

class GameSnapshot {
public:
    /// The player preferences a snapshot lists.
    static std::vector<std::string> PreferenceKeys();
    /// Registers the component types and methods of the snapshot canvas.
    static void RegisterTypes();
    /// RegisterTypes, then the sources, the writer and the canvas (TolvSnapshot::Initialize).
    static void Start();
    /// Ends the tool (its canvas, its log source).
    static void Stop();
};

} // namespace Tolv::Dev::Snapshot
