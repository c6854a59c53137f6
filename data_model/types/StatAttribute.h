#pragma once

// The unit stats that key a UnitStats component's map. The values are bit-like numbers and are
// what a saved or dumped map shows, so they are fixed.

namespace DataModel {

enum class StatAttribute : int {
    STORAGE_MUL = 1,
    PROD_TIME = 2,
    HP = 4,
    ATK = 8,
    ATK_SPD = 16,
};

// Every stat in declaration order, for code that walks all of them.
inline constexpr StatAttribute ALL_STAT_ATTRIBUTES[] = {
    StatAttribute::STORAGE_MUL, StatAttribute::PROD_TIME, StatAttribute::HP,
    StatAttribute::ATK,         StatAttribute::ATK_SPD,
};

} // namespace DataModel
