// The version ovrin files record: major 0, minor 2, revision 0, numbered 20 (major x 100 +
// minor x 10 + revision). Files of a higher number are refused. The program's own release
// version, which may move on without changing the files, is in engine/program_version.h.
#pragma once

#include <cstdint>

#include "diagnostics/error_numbers.h"

namespace ovrin {

inline constexpr std::int16_t kVersionMajor = 0;
inline constexpr std::int16_t kVersionMinor = 2;
inline constexpr std::int16_t kVersionRevision = 0;

constexpr std::int32_t VersionNumber(std::int32_t major, std::int32_t minor, std::int32_t revision) {
    return major * 100 + minor * 10 + revision;
}

inline constexpr std::int32_t kVersionNumber =
    VersionNumber(kVersionMajor, kVersionMinor, kVersionRevision);

// The version number as files hold it, in 16 bits: kErrOverflow, and number untouched, when a
// step of the sum leaves that range (a damaged or foreign file).
constexpr ErrNo VersionNumber(std::int16_t major, std::int16_t minor, std::int16_t revision,
                              std::int16_t& number) {
    auto fits = [](std::int32_t value) { return value >= -32768 && value <= 32767; };
    const std::int32_t hundreds = major * 100;
    const std::int32_t tens = minor * 10;
    if (!fits(hundreds) || !fits(tens) || !fits(hundreds + tens) ||
        !fits(hundreds + tens + revision)) {
        return kErrOverflow;
    }
    number = static_cast<std::int16_t>(hundreds + tens + revision);
    return kErrNone;
}

}  // namespace ovrin
