// Result numbers of every load, save and log operation: 0 for success, the program's own
// numbers below, 6 for a value too large for its 16-bit field, anything else from the system.
#pragma once

#include <cstdint>

namespace ovrin {

using ErrNo = std::int32_t;

inline constexpr ErrNo kErrNone = 0;
inline constexpr ErrNo kErrOverflow = 6;
inline constexpr ErrNo kErrFileReadOnly = static_cast<ErrNo>(0x80040001u);
// Another program holds the file's lock: it is loading or saving the same file.
inline constexpr ErrNo kErrFileInUse = static_cast<ErrNo>(0x80040002u);
// No file can be made in the target's folder.
inline constexpr ErrNo kErrFolderNotWritable = static_cast<ErrNo>(0x80040003u);
// The path names a device, pipe or folder, not a file that can be read to its end.
inline constexpr ErrNo kErrNotRegularFile = static_cast<ErrNo>(0x80040004u);
inline constexpr ErrNo kErrLogNotNamed = static_cast<ErrNo>(0x80040201u);
inline constexpr ErrNo kErrLogAlreadyOpen = static_cast<ErrNo>(0x80040202u);
inline constexpr ErrNo kErrLogNotOpen = static_cast<ErrNo>(0x80040203u);
// A log file named by a path stored in a file, not chosen by the user, whose name does not end
// in ".txt" or ".log".
inline constexpr ErrNo kErrNotLogFileName = static_cast<ErrNo>(0x80040204u);
// The same, naming a symbolic link.
inline constexpr ErrNo kErrSymbolicLink = static_cast<ErrNo>(0x80040205u);
inline constexpr ErrNo kErrBadCheckByte = static_cast<ErrNo>(0x80040280u);
inline constexpr ErrNo kErrNewerVersion = static_cast<ErrNo>(0x80040300u);

// The file system's numbers the program uses.
inline constexpr ErrNo kErrOutOfMemory = 7;    // memory ran out
inline constexpr ErrNo kErrFileNotFound = 53;  // a file to read cannot be opened
inline constexpr ErrNo kErrDeviceIO = 57;      // a read that failed
inline constexpr ErrNo kErrDiskFull = 61;      // a write failed: disk full or device error
// A file ends inside a record, or a count or length in it is negative or more than the file
// has left: a file cut short or damaged.
inline constexpr ErrNo kErrInputPastEnd = 62;
inline constexpr ErrNo kErrPermissionDenied = 70;  // the system refused access
inline constexpr ErrNo kErrPathAccess = 75;    // a file to write cannot be opened
inline constexpr ErrNo kErrPathNotFound = 76;  // a folder on the path does not exist

}  // namespace ovrin
