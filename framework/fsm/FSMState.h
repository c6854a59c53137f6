#pragma once

#include "engine/core/Event.h"

template <class TState, class TTransitionEvent>
class FSM;

/// Base of the states of an FSM. A state does its work in OnEnter and reports the outcome by
/// sending events to its machine (often from inside OnEnter: the change then happens at once,
/// nested in the running call). It may report its own progress through CurrentProgression.
template <class TState, class TTransitionEvent>
class FSMState {
public:
    using Machine = FSM<TState, TTransitionEvent>;

    virtual ~FSMState() = default;
    FSMState(const FSMState&) = delete;
    FSMState& operator=(const FSMState&) = delete;

    virtual void OnEnter() = 0;
    virtual void OnExit() = 0;

    float CurrentProgression() const { return currentProgression; }
    /// Stores the value and raises ProgressionChanged, also when the value is unchanged.
    void SetCurrentProgression(float value) {
        currentProgression = value;
        ProgressionChanged.Invoke(*this);
    }

    /// Binds the state to a machine; AddState calls it. The last machine wins.
    void RegisterFSM(Machine* fsm) { machine = fsm; }
    Machine* GetMachine() const { return machine; }

    /// Raised on every set of CurrentProgression (sender: the state).
    Engine::Event<const FSMState&> ProgressionChanged;

protected:
    FSMState() = default;

    /// Forwards the event to the bound machine; nothing happens while the state is unbound.
    void SendEvent(const TTransitionEvent& e) {
        if (machine != nullptr) {
            machine->SendEvent(e);
        }
    }

private:
    float currentProgression = 0;
    Machine* machine = nullptr;
};
