#pragma once

#include "framework/fsm/FSM.h"
#include "framework/fsm/FSMProgressionEventArgs.h"

#include "engine/core/Event.h"
#include "engine/core/Subscription.h"

#include <stdexcept>
#include <utility>
#include <vector>

/// Measures how far a state machine has come, for a progress display. Every change of state
/// adds one to the current progress (a state entered again counts again, so a detour can pass
/// the maximum); the maximum is the number of registered states; while a registered state is
/// current, its own CurrentProgression is added to the count in the reports.
template <class TState, class TTransitionEvent>
class FSMProgression {
public:
    using Machine = FSM<TState, TTransitionEvent>;
    using State = FSMState<TState, TTransitionEvent>;

    /// Follows the machine's changes of state from now on.
    explicit FSMProgression(Machine& machine)
        : fsm(machine)
        , machineSubscription(machine.OnStateChanged.Subscribe(
              [this](const Machine&, const StateChangedEventArgs<TState>& args) {
                  OnStateChanged(args);
              })) {}
    FSMProgression(const FSMProgression&) = delete;
    FSMProgression& operator=(const FSMProgression&) = delete;

    /// Counts the machine's state. An id the machine lacks throws std::out_of_range; one
    /// registered before throws std::invalid_argument and leaves the maximum as it was.
    void RegisterState(const TState& state) {
        State& object = fsm.GetState(state);
        if (Find(state) != nullptr) {
            throw std::invalid_argument("The state is registered already: " +
                                        Tolv::Framework::Utils::ToLogText(state));
        }
        states.emplace_back(state, &object);
        maxProgression += 1;
    }

    float CurrentProgression() const { return currentProgression; }
    float MaxProgression() const { return maxProgression; }

    /// Raised on each change of state and on each progress report of the followed state.
    Engine::Event<const FSMProgression&, const FSMProgressionEventArgs&> OnProgression;

private:
    State* Find(const TState& id) const {
        for (const auto& [key, state] : states) {
            if (key == id) {
                return state;
            }
        }
        return nullptr;
    }

    void OnStateChanged(const StateChangedEventArgs<TState>& args) {
        followed.Reset();
        currentState = nullptr;
        currentProgression += 1;
        Raise(currentProgression);
        if (State* state = Find(args.state)) {
            currentState = state;
            followed = state->ProgressionChanged.Subscribe(
                [this](const State& s) { Raise(currentProgression + s.CurrentProgression()); });
        }
    }

    void Raise(float current) {
        if (OnProgression.HasSubscribers()) {
            OnProgression.Invoke(*this, FSMProgressionEventArgs{current, maxProgression});
        }
    }

    Machine& fsm;
    std::vector<std::pair<TState, State*>> states;
    float currentProgression = 0;
    float maxProgression = 0;
    State* currentState = nullptr;
    Engine::Subscription followed;
    Engine::Subscription machineSubscription;
};
