#pragma once

/// Arguments of a state machine's change of state: the id of the state being entered.
template <class TState>
struct StateChangedEventArgs {
    TState state;
};
