#pragma once
// SIGTERM and SIGINT ask the game program to quit as a player does: the frame loop ends, the
// screenshot (if asked for) is written and the game saves while it shuts down. A second signal
// of the same kind ends the program at once, for a shutdown that hangs. Installed before the
// window opens, so the window's library leaves these signals to the program in both modes.

namespace Tolv::Game {

class QuitSignals {
public:
    QuitSignals() = delete;

    static void Install();
    /// Whether a signal asked to quit since Install.
    static bool Requested();
};

} // namespace Tolv::Game
