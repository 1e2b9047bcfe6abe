/*
 * Turns setting and dialog texts into numbers and truth values and back. ParseNumber checks every
 * text read here. It trims spaces and tabs, drops one leading plus, and refuses any character
 * other than digits, point, exponent and signs. It then accepts only a finite value that
 * from_chars reads to the end. Rounding uses std::nearbyint, which sends halves to the even
 * neighbour under the default rounding mode.
 */
#include "shell/setting_text.h"

#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "text/casefold.h"

namespace ovrin {

std::optional<double> ParseNumber(std::string_view strText) {
    const std::size_t first = strText.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return std::nullopt;
    }
    std::string_view text = strText.substr(first, strText.find_last_not_of(" \t") - first + 1);
    // from_chars takes no "+"; only digits, a point, an exponent and a minus are numbers here
    // (no "inf", "nan" or hexadecimal).
    if (text.front() == '+') {
        text.remove_prefix(1);
    }
    if (text.empty() || text.find_first_not_of("0123456789.eE+-") != std::string_view::npos) {
        return std::nullopt;
    }
    double value = 0;
    const auto [end, error] =
        std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    // A partial read is refused: "1.5.2" stops after "1.5", and "1e400" is out of range.
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

bool IsNumeric(std::string_view strText) {
    return ParseNumber(strText).has_value();
}

std::optional<std::int32_t> RoundToInt32(double value) {
    const double rounded = std::nearbyint(value);
    // The bound is checked after rounding: 2147483647.4 gives 2147483647, while 2147483647.5
    // rounds to 2147483648 and is refused.
    if (rounded < INT32_MIN || rounded > INT32_MAX) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(rounded);
}

std::optional<std::int16_t> RoundToInt16(double value) {
    const double rounded = std::nearbyint(value);
    if (rounded < INT16_MIN || rounded > INT16_MAX) {
        return std::nullopt;
    }
    return static_cast<std::int16_t>(rounded);
}

std::optional<float> ToSingle(double value) {
    if (std::fabs(value) > FLT_MAX) {
        return std::nullopt;
    }
    return static_cast<float>(value);
}

std::optional<std::int32_t> ParseLong(std::string_view strText) {
    const std::optional<double> number = ParseNumber(strText);
    return number ? RoundToInt32(*number) : std::nullopt;
}

std::optional<bool> ParseBool(std::string_view strText) {
    std::string_view text = strText;
    // Only spaces are trimmed here, so a leading tab keeps "True" from being a truth value;
    // numbers go to ParseNumber, where "0.0" is false and "-2" true.
    while (!text.empty() && text.front() == ' ') {
        text.remove_prefix(1);
    }
    while (!text.empty() && text.back() == ' ') {
        text.remove_suffix(1);
    }
    if (EqualsIgnoreCase(text, "True")) {
        return true;
    }
    if (EqualsIgnoreCase(text, "False")) {
        return false;
    }
    const std::optional<double> number = ParseNumber(text);
    return number ? std::optional<bool>(*number != 0) : std::nullopt;
}

std::string BoolText(bool value) {
    return value ? "True" : "False";
}

std::string SingleText(float value) {
    char buffer[32];
    // %.7g gives "0.1" for 0.1f and "1.234568e+07" for 12345678.
    std::snprintf(buffer, sizeof buffer, "%.7g", static_cast<double>(value));
    return buffer;
}

}  // namespace ovrin
