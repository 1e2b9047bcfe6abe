// clsLog, the line-oriented log file writer behind the program log and every conversation log.
// Its folder and file name belong to whoever owns it (an ovrin keeps them with its settings).
#pragma once

#include <string>

namespace ovrin {

class clsLog {
public:
    // Folder of the log, ending in "/", and its file name without folder; both may be empty.
    std::string mstrLogPath;
    std::string mstrLogTitle;
};

}  // namespace ovrin
