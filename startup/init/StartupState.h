/*
 * Names the steps of a start-up and the two outcomes a step can report, with a ToString for each
 * that gives its text form.
 */
#pragma once
// The states and events of the start-up machine.

#include <cstdint>
#include <string_view>

enum class StartupState : std::int32_t {
    InitializeApp = 0,
    InitializeAppServices = 1,
    InitializeGameServices = 2,
    LoadUIScene = 3,
    LoadConfigData = 4,
    LoadSaveData = 5,
    LoadPlayerData = 6,
    StartGame = 7,
    Failed = 8,
};

enum class StartupStateEvent : std::int32_t {
    Success = 0,
    Fail = 1,
};

std::string_view ToString(StartupState state);
std::string_view ToString(StartupStateEvent e);
