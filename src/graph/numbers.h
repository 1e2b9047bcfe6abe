// Arithmetic on weights and totals: they are signed 32-bit, and a sum that would leave that
// range stops at its edge instead of wrapping.
#pragma once

#include <cstdint>
#include <limits>

namespace ovrin {

constexpr std::int32_t SaturateToInt32(std::int64_t value) {
    if (value > std::numeric_limits<std::int32_t>::max()) {
        return std::numeric_limits<std::int32_t>::max();
    }
    if (value < std::numeric_limits<std::int32_t>::min()) {
        return std::numeric_limits<std::int32_t>::min();
    }
    return static_cast<std::int32_t>(value);
}

constexpr std::int32_t SaturatingAdd(std::int32_t a, std::int32_t b) {
    return SaturateToInt32(static_cast<std::int64_t>(a) + b);
}

constexpr std::int32_t SaturatingSub(std::int32_t a, std::int32_t b) {
    return SaturateToInt32(static_cast<std::int64_t>(a) - b);
}

}  // namespace ovrin
