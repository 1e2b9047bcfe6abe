// clsOptions: the application's options, one record for the whole program. The settings
// store and the options dialog fill it; it has no behaviour of its own.
#pragma once

#include <cstdint>
#include <string>

#include "diagnostics/levels.h"

namespace ovrin {

class clsOptions {
public:
    std::string gstrDefLogTitle;  // default conversation log file name
    std::string gstrDefLogPath;   // default conversation log folder
    std::int32_t geAppendLog = -1;  // -1 appends to an existing conversation log, 0 replaces it
    bool gbAutoLog = false;         // record as soon as an opened ovrin names a log file
    bool gbSpeakOnLoad = false;     // an opened ovrin says a sentence at once
    RepLevel meRepLevel = rlNone;   // the monitor's reporting level
};

}  // namespace ovrin
