// Questions the program asks of a file before it writes it.
#pragma once

#include <string>

namespace ovrin {

// True when the file exists and is read-only: nobody may write it, as its write bits say (for
// every user, the administrator included), or this program may not write it.
bool IsReadOnlyFile(const std::string& strFileName);

}  // namespace ovrin
