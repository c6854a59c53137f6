/*
 * Builds a nine-state start-up machine whose run can be read back as a list of strings. The
 * machine creates one recording state per start-up step, passes ownership to the FSM and wires the
 * transitions between them. All states write to the one vector the caller supplies, so that vector
 * must outlive the machine. A test adjusts a state through State() before it is entered; entering
 * it then sends the event that moves the machine on.
 */
#pragma once

#include "framework/fsm/FSM.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace StartupMachineFixture {

enum class Startup {
    InitializeApp,
    InitializeAppServices,
    InitializeGameServices,
    LoadUIScene,
    LoadConfigData,
    LoadSaveData,
    LoadPlayerData,
    StartGame,
    Failed
};
enum class Outcome { Success, Fail };

// The enum value is the index into the names, so both lists must keep the same order and length.
inline std::string_view ToString(Startup s) {
    static constexpr std::string_view names[] = {
        "InitializeApp",  "InitializeAppServices", "InitializeGameServices", "LoadUIScene",
        "LoadConfigData", "LoadSaveData",          "LoadPlayerData",         "StartGame",
        "Failed"};
    return names[static_cast<int>(s)];
}
inline std::string_view ToString(Outcome o) {
    return o == Outcome::Success ? "Success" : "Fail";
}

// Follows the enum order exactly. StartupMachine relies on that twice: State() uses an enum value
// as an index into the states built from this list, and the Success chain links neighbours here.
constexpr Startup ALL[] = {Startup::InitializeApp,
                           Startup::InitializeAppServices,
                           Startup::InitializeGameServices,
                           Startup::LoadUIScene,
                           Startup::LoadConfigData,
                           Startup::LoadSaveData,
                           Startup::LoadPlayerData,
                           Startup::StartGame,
                           Startup::Failed};

/// A start-up state: records its enter and exit, runs an optional piece of work on entering,
/// then sends the outcome it is told to (Success unless told otherwise, once).
class StepState : public FSMState<Startup, Outcome> {
public:
    StepState(Startup stateId, std::vector<std::string>& sink) : id(stateId), trace(sink) {}

    // The "after" line is written once SendEvent has returned, so its place in the trace shows
    // what ran inside that call.
    void OnEnter() override {
        trace.push_back("enter " + std::string(ToString(id)));
        if (work) {
            work(*this);
        }
        if (failNext) {
            // Cleared before sending, so a later entry into this state takes the Success path
            // again.
            failNext = false;
            SendEvent(Outcome::Fail);
        } else if (sendOnEnter) {
            SendEvent(Outcome::Success);
        }
        trace.push_back("after " + std::string(ToString(id)));
    }
    void OnExit() override { trace.push_back("exit " + std::string(ToString(id))); }

    void Report(float fraction) { SetCurrentProgression(fraction); }

    Startup id;
    std::vector<std::string>& trace;
    bool failNext = false;
    bool sendOnEnter = true;
    std::function<void(StepState&)> work;
};

/// The start-up shape: a Success chain, Fail from any state to Failed, Success in Failed back to
/// InitializeAppServices, an end transition after StartGame.
struct StartupMachine {
    explicit StartupMachine(std::vector<std::string>& trace) {
        for (Startup id : ALL) {
            auto state = std::make_unique<StepState>(id, trace);
            // The raw pointer has to be taken before the move below empties the unique_ptr.
            states.push_back(state.get());
            fsm.AddState(id, std::move(state), id == Startup::InitializeApp);
        }
        // Links indices 0 to 7, InitializeApp up to StartGame, with seven transitions. Failed, at
        // index 8, stays out of the chain.
        for (int i = 0; i + 1 < 8; ++i) {
            fsm.AddTransition(ALL[i], Outcome::Success, ALL[i + 1]);
        }
        fsm.AddAnyTransition(Outcome::Fail, Startup::Failed);
        fsm.AddTransition(Startup::Failed, Outcome::Success, Startup::InitializeAppServices);
        fsm.AddEndTransition(Startup::StartGame, Outcome::Success);
    }
    StepState& State(Startup id) { return *states[static_cast<int>(id)]; }

    FSM<Startup, Outcome> fsm;
    // Non-owning, in enum order; the pointers are good only as long as fsm keeps the states.
    std::vector<StepState*> states;
};

} // namespace StartupMachineFixture
