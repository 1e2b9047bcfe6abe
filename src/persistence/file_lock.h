// The lock that keeps two programs (two ovrin-cli commands, or ovrin-cli and the desktop
// program) from loading and saving one ovrin file at the same time, so that neither throws the
// other's work away. It is an exclusive advisory lock (flock) on the ovrin file itself, or,
// while the file does not exist yet, on a small lock file beside it that is removed when the
// lock is let go.
#pragma once

#include <functional>
#include <string>

#include "diagnostics/error_numbers.h"

namespace ovrin {

// The path a save writes for strPath: strPath itself, or, when it is a symbolic link, the file
// the link points to (through any number of links), so that the link is kept.
std::string ResolveSaveTarget(const std::string& strPath);

class OvrinFileLock {
  public:
    enum class Wait {
        kNo,       // fail at once when another program holds the lock
        kBriefly,  // try for a few seconds, for a save that must not hang its window
        kForever,  // wait as long as the other program holds it
    };

    OvrinFileLock() = default;
    ~OvrinFileLock() { Release(); }
    OvrinFileLock(const OvrinFileLock&) = delete;
    OvrinFileLock& operator=(const OvrinFileLock&) = delete;

    // Takes the lock of the ovrin file at strPath (resolved as a save resolves it; the file
    // need not exist), letting go of any lock held before. Returns 0, kErrFileInUse when
    // another program holds it and the wait ran out, or why the lock file cannot be made
    // (kErrFolderNotWritable, kErrPathNotFound, ...). onWaiting, when given, is called once
    // when the lock was not had within a second and the wait goes on.
    ErrNo Acquire(const std::string& strPath, Wait wait,
                  const std::function<void()>& onWaiting = {});
    // Lets the lock go; nothing when none is held.
    void Release();

    // True when this holds the lock of the ovrin file at strPath.
    bool Holds(const std::string& strPath) const;

  private:
    int mFd = -1;
    std::string mTarget;
    std::string mLockFile;  // empty when the ovrin file itself is locked
};

// Removes lock files of the folder that a process killed while holding them left behind more
// than a day ago.
void RemoveStaleLockFiles(const std::string& folder);

}  // namespace ovrin
