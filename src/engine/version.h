// The program's version: major 0, minor 2, revision 0, numbered 20 (major x 100 + minor x 10
// + revision) where files record it.
#pragma once

#include <cstdint>

namespace ovrin {

inline constexpr std::int16_t kVersionMajor = 0;
inline constexpr std::int16_t kVersionMinor = 2;
inline constexpr std::int16_t kVersionRevision = 0;

constexpr std::int32_t VersionNumber(std::int32_t major, std::int32_t minor, std::int32_t revision) {
    return major * 100 + minor * 10 + revision;
}

inline constexpr std::int32_t kVersionNumber =
    VersionNumber(kVersionMajor, kVersionMinor, kVersionRevision);

}  // namespace ovrin
