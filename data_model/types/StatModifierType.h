#pragma once

// How a unit-stat buff combines: added to the stat or multiplied into it.
enum class StatModifierType : int {
    ADD = 0,
    MUL = 1,
};
