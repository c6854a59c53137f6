#pragma once

// How a unit-stat buff combines: added to the stat or multiplied into it.

namespace DataModel {

enum class StatModifierType : int {
    ADD = 0,
    MUL = 1,
};

} // namespace DataModel
