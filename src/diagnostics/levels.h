// Kinds of program-log entry and reporting levels of monitor messages.
#pragma once

#include <cstdint>

namespace ovrin {

// The type of a log entry decides its prefix; any other value writes the entry alone.
enum LogEntryType : std::int32_t {
    ltError = 1,  // "ERROR: "
    ltWarn = 2,   // "Warn: "
    ltInfo = 4,   // "Info: "
    ltPlain = 8,  // no prefix
};

// A monitor message is shown when its level is at most the current reporting level.
enum RepLevel : std::int32_t {
    rlNone = 0,
    rlLow = 1,
    rlMedium = 2,
    rlHigh = 3,
};

}  // namespace ovrin
