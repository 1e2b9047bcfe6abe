// Which messages the monitor shows: those whose level is at most the user's reporting level.
#pragma once

#include <cstdint>

namespace ovrin {

// A plain signed comparison, so that any stored reporting level works alike: 4 or more shows
// every message, a negative level none.
constexpr bool ShouldShow(std::int32_t eRepLevel, std::int32_t eCurrentRepLevel) {
    return eRepLevel <= eCurrentRepLevel;
}

}  // namespace ovrin
