// Saving an ovrin to a file the way every front end does it: a read-only target is refused
// before anything is written; the program log gets "<start save>" and "<end save>"; an ovrin
// still called "Anonymous" takes its name from the file; and the new content is written to a
// file in the target's folder (unnamed while it is written, where the file system allows)
// that replaces the target only once it is complete, so a failed or interrupted save leaves
// the last good file whole. A symbolic link is kept: the file it points to is replaced. The
// save holds the file's lock (file_lock.h) while it writes.
#pragma once

#include <string>
#include <string_view>

#include "diagnostics/error_numbers.h"

namespace ovrin {

class Channels;
class clsOvrin;
class OvrinFileLock;

// The name of a new ovrin.
inline constexpr const char* kAnonymousName = "Anonymous";

// The name an anonymous ovrin takes from its file's title: the title without its ".ovn"
// extension, in any letter case, or the whole title when it has no such extension (or is
// nothing but the extension).
std::string OvrinNameFromFileTitle(std::string_view strFileTitle);

// Saves the ovrin to strPath. Returns kErrFileReadOnly at once (nothing written, nothing
// logged) for a read-only target, else 0 or the failure's number, after logging "Could not
// save Ovrin: " + name + " to " + path as an error. On failure the target is as it was and
// the ovrin keeps its unsaved state; its name stays taken from the file. A caller that holds
// the file's lock from its load on passes it as heldLock; without it the save takes the lock
// itself, waiting a few seconds at most (kErrFileInUse when another program keeps it).
ErrNo SaveOvrinFile(clsOvrin& ovrin, const std::string& strPath, Channels& channels,
                    const OvrinFileLock* heldLock = nullptr);

// Writes bytes to strPath the same safe way, for files of the program's own (a recovery copy
// and its description): readable by the owner alone, nothing logged, the ovrin untouched. Safe
// to call from any thread. Returns 0 or the failure's number; on failure the target is as it
// was.
ErrNo WriteFilePrivately(const std::string& strPath, std::string_view bytes);

}  // namespace ovrin
