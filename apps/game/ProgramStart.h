#pragma once
// What the game program sets up from its options before the first scene loads (and with it the
// consent screen, whose links may open the browser): the persistent data folder, the seeds of
// both random sources, and whether the platform stand-ins may start the desktop's programs
// (the browser for links, the notifier). Programs start only in a window; a headless run, like
// every test, keeps recording the calls only.

#include "apps/game/GameOptions.h"

namespace Tolv::Game {

class ProgramStart {
public:
    ProgramStart() = delete;

    static void Prepare(const GameOptions& options);
};

} // namespace Tolv::Game
