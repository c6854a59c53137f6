/*
 * Turns start-up states and events into names, returned as views of string literals, so they stay
 * valid for the whole run.
 */
#include "startup/init/StartupState.h"

std::string_view ToString(StartupState state) {
    switch (state) {
    case StartupState::InitializeApp:
        return "InitializeApp";
    case StartupState::InitializeAppServices:
        return "InitializeAppServices";
    case StartupState::InitializeGameServices:
        return "InitializeGameServices";
    case StartupState::LoadUIScene:
        return "LoadUIScene";
    case StartupState::LoadConfigData:
        return "LoadConfigData";
    case StartupState::LoadSaveData:
        return "LoadSaveData";
    case StartupState::LoadPlayerData:
        return "LoadPlayerData";
    case StartupState::StartGame:
        return "StartGame";
    case StartupState::Failed:
        return "Failed";
    }
    // Reached only by a value outside the cases above, such as a bad cast from an integer.
    return "Unknown";
}

std::string_view ToString(StartupStateEvent e) {
    // Every value other than Success reads as "Fail", so a new event would need its own case.
    return e == StartupStateEvent::Success ? "Success" : "Fail";
}
