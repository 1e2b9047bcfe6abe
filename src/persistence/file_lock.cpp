#include "persistence/file_lock.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <string_view>
#include <thread>

#include "diagnostics/error_text.h"
#include "text/paths.h"

namespace ovrin {
namespace {

constexpr std::string_view kLockFilePrefix = ".ovrin-lock-";
constexpr time_t kStaleAge = 24 * 60 * 60;
constexpr int kMostLinksFollowed = 40;  // as the system's own limit for a path
constexpr auto kPollInterval = std::chrono::milliseconds(20);
constexpr auto kQuietWait = std::chrono::seconds(1);
constexpr auto kBriefWait = std::chrono::seconds(5);

// The lock file that stands for a file that does not exist yet: short whatever the title's
// length, and known as the program's own when a process killed while holding it left it.
std::string LockFileName(const std::string& title) {
    std::uint64_t hash = 14695981039346656037ULL;  // FNV-1a
    for (const char c : title) {
        hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ULL;
    }
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
    return std::string(kLockFilePrefix) + hex;
}

// True when the descriptor still names the file at path: the holder before may have removed
// the lock file after this program opened it.
bool StillInPlace(int fd, const std::string& path) {
    struct stat opened {};
    struct stat named {};
    return ::fstat(fd, &opened) == 0 && ::stat(path.c_str(), &named) == 0 &&
           opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
}

bool TryLock(int fd) {
    return ::flock(fd, LOCK_EX | LOCK_NB) == 0;
}

// Waits for the lock on fd as the wait says; false when it ran out.
bool LockAsAllowed(int fd, OvrinFileLock::Wait wait, const std::function<void()>& onWaiting,
                   bool& toldWaiting) {
    if (TryLock(fd)) {
        return true;
    }
    if (wait == OvrinFileLock::Wait::kNo) {
        return false;
    }
    const auto start = std::chrono::steady_clock::now();
    const auto limit = wait == OvrinFileLock::Wait::kBriefly ? kBriefWait : kQuietWait;
    while (std::chrono::steady_clock::now() - start < limit) {
        std::this_thread::sleep_for(kPollInterval);
        if (TryLock(fd)) {
            return true;
        }
    }
    if (wait == OvrinFileLock::Wait::kBriefly) {
        return false;
    }
    if (!toldWaiting && onWaiting) {
        onWaiting();
    }
    toldWaiting = true;
    while (::flock(fd, LOCK_EX) != 0) {
        if (errno != EINTR) {
            return false;
        }
    }
    return true;
}

}  // namespace

std::string ResolveSaveTarget(const std::string& strPath) {
    std::string path = strPath;
    for (int i = 0; i < kMostLinksFollowed; ++i) {
        struct stat info {};
        if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) {
            return path;
        }
        std::string target(static_cast<std::size_t>(PATH_MAX), '\0');
        const ssize_t length = ::readlink(path.c_str(), target.data(), target.size());
        if (length <= 0 || static_cast<std::size_t>(length) >= target.size()) {
            return path;
        }
        target.resize(static_cast<std::size_t>(length));
        path = target.front() == kPathSeparator ? target : GetFilePath(path) + target;
    }
    return path;  // a loop of links: the save fails on it as the system says
}

ErrNo OvrinFileLock::Acquire(const std::string& strPath, Wait wait,
                             const std::function<void()>& onWaiting) {
    Release();
    const std::string target = ResolveSaveTarget(strPath);
    const std::string lockFile = GetFilePath(target) + LockFileName(GetFileTitle(target));
    bool toldWaiting = false;
    for (;;) {
        // A file that exists is its own lock; one that does not yet is stood for by the lock
        // file until it is made. A save replaces the file, so whoever locked the file that was
        // replaced, or a lock file that was removed, starts over.
        const bool exists = ::access(target.c_str(), F_OK) == 0;
        const std::string& locked = exists ? target : lockFile;
        const int fd = exists ? ::open(locked.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)
                              : ::open(locked.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, 0644);
        if (fd < 0) {
            if (exists && errno == ENOENT) {
                continue;  // replaced or removed between the two looks
            }
            return exists ? ErrNoFromErrno(errno) : FolderErrNoFromErrno(errno);
        }
        if (!LockAsAllowed(fd, wait, onWaiting, toldWaiting)) {
            ::close(fd);
            return kErrFileInUse;
        }
        if (!StillInPlace(fd, locked)) {
            ::close(fd);
            continue;
        }
        if (!exists && ::access(target.c_str(), F_OK) == 0) {
            ::unlink(lockFile.c_str());  // the file was made meanwhile: lock it instead
            ::close(fd);
            continue;
        }
        mFd = fd;
        mTarget = target;
        mLockFile = exists ? std::string() : lockFile;
        return kErrNone;
    }
}

void OvrinFileLock::Release() {
    if (mFd < 0) {
        return;
    }
    // Removed while still locked, so a program waiting on it sees it gone and starts over.
    if (!mLockFile.empty()) {
        ::unlink(mLockFile.c_str());
    }
    ::close(mFd);
    mFd = -1;
    mTarget.clear();
    mLockFile.clear();
}

void RemoveStaleLockFiles(const std::string& folder) {
    DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
    if (dir == nullptr) {
        return;
    }
    const time_t now = std::time(nullptr);
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name = entry->d_name;
        if (name.substr(0, kLockFilePrefix.size()) != kLockFilePrefix) {
            continue;
        }
        const std::string path = folder + std::string(name);
        struct stat info {};
        if (::lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode) ||
            now - info.st_mtime < kStaleAge) {
            continue;
        }
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
        if (fd >= 0 && TryLock(fd) && StillInPlace(fd, path)) {
            ::unlink(path.c_str());  // nobody holds it: its holder was killed
        }
        if (fd >= 0) {
            ::close(fd);
        }
    }
    ::closedir(dir);
}

bool OvrinFileLock::Holds(const std::string& strPath) const {
    return mFd >= 0 && ResolveSaveTarget(strPath) == mTarget;
}

}  // namespace ovrin
