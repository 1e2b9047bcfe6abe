// How settings and dialog fields turn into numbers and truth values and back: a number may
// carry spaces around it, a sign, a decimal part and an exponent; a truth value is "True",
// "False" (letter case ignored) or a number, 0 being false. Rounding to an integer goes to the
// nearest one, halves to the even neighbour.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ovrin {

// The text as a number, or nothing when it is not one.
std::optional<double> ParseNumber(std::string_view strText);
bool IsNumeric(std::string_view strText);

// The number rounded to an integer of the type's range, or nothing when it is out of range.
std::optional<std::int32_t> RoundToInt32(double value);
std::optional<std::int16_t> RoundToInt16(double value);
// The number as a single, or nothing when it is beyond the single's range.
std::optional<float> ToSingle(double value);

// The text as a 32-bit integer (rounded), or nothing.
std::optional<std::int32_t> ParseLong(std::string_view strText);
// The text as a truth value, or nothing.
std::optional<bool> ParseBool(std::string_view strText);

// "True" or "False".
std::string BoolText(bool value);
// A single as text: up to seven significant digits, no decimal point for whole values.
std::string SingleText(float value);

}  // namespace ovrin
