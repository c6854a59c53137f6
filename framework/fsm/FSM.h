#pragma once

#include "framework/debug/Dbg.h"
#include "framework/fsm/FSMState.h"
#include "framework/fsm/StateChangedEventArgs.h"

#include "engine/core/Event.h"

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

/// A small event-driven state machine. States are added under ids; a transition leads from a
/// state to another on an event; an any-state transition is added to every state present at
/// the time; an end transition ends the machine. Ids and events need only compare by equality.
///
/// A change of state: when running, log "[id] Exiting State" and call the current state's
/// OnExit; make the new state current and the machine running; log "[id] Entering State"; raise
/// OnStateChanged; call the new state's OnEnter. Events sent from inside OnEnter or OnExit are
/// handled at once, nested in the running call. The log lines are Dbg information lines; an id
/// prints through ToLogText (give an enumeration a ToString to print its member names).
///
/// Adding a duplicate id or a second transition on one event from one state throws
/// std::invalid_argument; meeting an id that was never added throws std::out_of_range.
template <class TState, class TTransitionEvent>
class FSM {
public:
    using State = FSMState<TState, TTransitionEvent>;

    /// One record per added state.
    struct StateData {
        State* state = nullptr;
        std::vector<std::pair<TTransitionEvent, TState>> transitions;
        std::vector<TTransitionEvent> endTransitions;
    };

    FSM() = default;
    FSM(const FSM&) = delete;
    FSM& operator=(const FSM&) = delete;

    /// Adds a state the machine owns from now on.
    void AddState(TState stateId, std::unique_ptr<State> state, bool isInitialState = false) {
        State* raw = state.get();
        Add(std::move(stateId), raw, isInitialState);
        owned.push_back(std::move(state));
    }
    /// Adds a state the caller keeps alive for as long as the machine.
    void AddState(TState stateId, State& state, bool isInitialState = false) {
        Add(std::move(stateId), &state, isInitialState);
    }

    /// Does nothing when `from` was never added; the target is not looked up.
    void AddTransition(const TState& from, TTransitionEvent e, TState to) {
        if (StateData* data = Find(from)) {
            AddTo(*data, std::move(e), std::move(to));
        }
    }

    /// Adds the transition to every state added so far, in the order they were added. A state
    /// that has a transition on `e` already throws there; the states before it keep theirs.
    void AddAnyTransition(const TTransitionEvent& e, const TState& to) {
        for (auto& [id, data] : states) {
            AddTo(*data, e, to);
        }
    }

    void AddEndTransition(const TState& from, TTransitionEvent e) {
        if (StateData* data = Find(from)) {
            data->endTransitions.push_back(std::move(e));
        }
    }

    void Start() { ChangeState(initialState); }

    void SendEvent(const TTransitionEvent& e) {
        StateData& data = Get(currentState);
        for (const auto& [event, target] : data.transitions) {
            if (event == e) {
                const TState to = target;
                ChangeState(to);
                return;
            }
        }
        if (std::find(data.endTransitions.begin(), data.endTransitions.end(), e) !=
            data.endTransitions.end()) {
            End();
        }
    }

    State& GetState(const TState& state) { return *Get(state).state; }
    const StateData& GetStateData(const TState& state) { return Get(state); }

    const TState& CurrentState() const { return currentState; }
    const TState& InitialState() const { return initialState; }
    bool IsRunning() const { return isRunning; }

    Engine::Event<const FSM&, const StateChangedEventArgs<TState>&> OnStateChanged;
    Engine::Event<const FSM&> OnCompleted;

private:
    void Add(TState stateId, State* state, bool isInitialState) {
        // The initial id is taken before the id is checked, so a duplicate added as initial
        // still names the initial state (the one added first under that id).
        if (isInitialState) {
            initialState = stateId;
        }
        if (Find(stateId) != nullptr) {
            throw std::invalid_argument("A state with the same id has already been added: " +
                                        Tolv::Framework::Utils::ToLogText(stateId));
        }
        auto data = std::make_unique<StateData>();
        data->state = state;
        states.emplace_back(std::move(stateId), std::move(data));
        state->RegisterFSM(this);
    }

    void AddTo(StateData& data, TTransitionEvent e, TState to) {
        for (const auto& [event, target] : data.transitions) {
            if (event == e) {
                throw std::invalid_argument(
                    "A transition on the same event has already been added: " +
                    Tolv::Framework::Utils::ToLogText(e));
            }
        }
        data.transitions.emplace_back(std::move(e), std::move(to));
    }

    StateData* Find(const TState& id) {
        for (auto& [key, data] : states) {
            if (key == id) {
                return data.get();
            }
        }
        return nullptr;
    }

    StateData& Get(const TState& id) {
        if (StateData* data = Find(id)) {
            return *data;
        }
        throw std::out_of_range("The state was never added: " +
                                Tolv::Framework::Utils::ToLogText(id));
    }

    void ChangeState(TState newState) {
        if (isRunning) {
            LogState(currentState, "] Exiting State");
            Get(currentState).state->OnExit();
        }
        currentState = std::move(newState);
        isRunning = true;
        LogState(currentState, "] Entering State");
        if (OnStateChanged.HasSubscribers()) {
            OnStateChanged.Invoke(*this, StateChangedEventArgs<TState>{currentState});
        }
        const TState entered = currentState;
        Get(entered).state->OnEnter();
    }

    void End() {
        Get(currentState).state->OnExit();
        isRunning = false;
        if (OnCompleted.HasSubscribers()) {
            OnCompleted.Invoke(*this);
        }
    }

    void LogState(const TState& id, const char* suffix) {
        if (Tolv::Framework::Utils::Dbg::IsLoggable()) {
            Tolv::Framework::Utils::Dbg::Log("[" + Tolv::Framework::Utils::ToLogText(id) + suffix);
        }
    }

    std::vector<std::pair<TState, std::unique_ptr<StateData>>> states;
    std::vector<std::unique_ptr<State>> owned;
    TState initialState{};
    TState currentState{};
    bool isRunning = false;
};
