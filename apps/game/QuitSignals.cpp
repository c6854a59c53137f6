#include "apps/game/QuitSignals.h"

#include <csignal>

namespace Tolv::Game {

namespace {

volatile std::sig_atomic_t quitRequested = 0;

extern "C" void OnQuitSignal(int /*signal*/) {
    quitRequested = 1;
}

} // namespace

void QuitSignals::Install() {
    quitRequested = 0;
    struct sigaction action {};
    action.sa_handler = OnQuitSignal;
    sigemptyset(&action.sa_mask);
    // The handler is one-shot: the next signal has its default effect.
    action.sa_flags = SA_RESETHAND;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

bool QuitSignals::Requested() {
    return quitRequested != 0;
}

} // namespace Tolv::Game
