#pragma once
// A float's shortest round-trip digits printed in the document's number form, by exact steps in
// a double instead of a general shortest-digits search, for the floats a game mostly holds
// (positions, timers, amounts: 0.001 <= |value| < 2^24, and zero).

namespace Engine {

/// Prints `value` as the document's number form of its shortest round-trip digits ("0.37",
/// "3.0", "-12.5", "0.0015", "0.0", "-0.0") at `out`, and returns the end of the text; returns
/// null, printing nothing, for a value outside 0.001 <= |value| < 2^24 other than zero, and for
/// the rare one whose digits the
/// exact steps cannot settle (a tie between two nearest candidates, or a nearest candidate
/// that does not read back while another does). `out` needs room for the text, at most 17
/// characters.
///
/// The digits are those std::to_chars prints (fewest significant digits that read back as the
/// float; of those, the nearest): the integers inside the float's rounding interval are taken
/// at three fraction digits when it holds one there (most game values have few digits), else at
/// the first number of fraction digits where it is two units wide; a digit is dropped while a
/// multiple of ten is among them, and the one nearest the float is printed. In this range
/// every product of those steps is exact in a double (24 or 25 bits of the float's interval
/// times at most 28 bits of 5^k), so no comparison is rounded.
char* ShortFloatText(float value, char* out);

/// Prints a finite float's shortest round-trip digits in the document's number form, as the JSON
/// writer prints it (WriteFloatText): ShortFloatText where it settles them, else the general
/// search. Writes at most 32 characters from `first`, within `last`, and returns their end.
char* FloatNumberText(float value, char* first, char* last);

} // namespace Engine
