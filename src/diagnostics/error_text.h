// Error numbers in words, for the messages the user reads: "permission denied", "no space
// left on the device", "the file is in use by another program".
#pragma once

#include <string>

#include "diagnostics/error_numbers.h"

namespace ovrin {

// What went wrong, in plain lower-case words without a closing full stop, for the program's
// own numbers and the system's. A number nobody knows reads "an unexplained failure".
std::string ErrorText(ErrNo errNo);

// The number of a failure the system reported through errno: the program's own number where
// it has one that says more (a full disk, a denied permission, memory), else errno itself;
// never 0, so a failure never reads as success.
ErrNo ErrNoFromErrno(int systemError);

// The number of a failure to make a file in a folder: a missing folder or one the process may
// not write reads as such, rather than as the file's own failure.
ErrNo FolderErrNoFromErrno(int systemError);

}  // namespace ovrin
