/*
 * Keeps a copy of the open ovrin that another run can recover, as three files in an owner-only
 * folder named by a per-run id: the copy, an .info description and a .lock file. Write hands the
 * newest bytes to one background thread, which writes the copy and then the description and
 * replaces any job not yet started; Flush waits for it and Remove deletes the run's files. Orphans
 * finds other runs' descriptions, locks their copies so that no two runs claim the same one, and
 * returns them newest first as OrphanCopy objects holding the lock until destroyed.
 */
#include "shell/recovery.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <utility>

#include "persistence/ovrin_file.h"

namespace ovrin {
namespace {

constexpr const char* kCopyExtension = ".ovn";
constexpr const char* kInfoExtension = ".info";
constexpr const char* kLockExtension = ".lock";

// Escapes backslash, LF and CR so each value stays on one description line; "a\nb" becomes a,
// backslash, n, b, and Unescaped reverses it.
std::string Escaped(const std::string& text) {
    std::string out;
    for (const char c : text) {
        switch (c) {
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            default:
                out += c;
        }
    }
    return out;
}

std::string Unescaped(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A backslash before any other character yields that character; a lone backslash at the
        // end is kept.
        if (text[i] == '\\' && i + 1 < text.size()) {
            ++i;
            out += text[i] == 'n' ? '\n' : text[i] == 'r' ? '\r' : text[i];
        } else {
            out += text[i];
        }
    }
    return out;
}

std::optional<std::int64_t> Integer(std::string_view text) {
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Rejects empty text, trailing characters and values outside 64 bits; from_chars also refuses
    // a leading '+'.
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

std::string ReadWhole(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool ProcessRuns(std::int64_t pid) {
    // Signal 0 only probes: success, or EPERM for a process owned by another user, means it runs.
    // A pid of 0 or below counts as not running, since kill would address a process group.
    return pid > 0 && (::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM);
}

// A name no other run has at the same time: the process id and a random part, so that a
// process id used again later never meets its predecessor's files.
std::string NewRunId() {
    std::random_device device;
    std::ostringstream id;
    id << ::getpid() << '-' << std::hex << device() << device();
    return id.str();
}

// Opens (making it when missing) and locks a lock file without waiting. The descriptor, or -1
// when another process holds the lock. Where the file system has no locks, a run is taken
// for gone when its process no longer runs.
int TakeLock(const std::filesystem::path& lockFile, std::int64_t writerPid) {
    const int fd = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        return -1;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
        return fd;
    }
    // A lock refused for another reason still counts as held while writerPid runs; with writerPid
    // 0, only EWOULDBLOCK counts as held.
    const bool held = errno == EWOULDBLOCK || ProcessRuns(writerPid);
    if (held) {
        ::close(fd);
        return -1;
    }
    return fd;
}

}  // namespace

std::string RecoveryInfo::Text() const {
    return "name=" + Escaped(strName) + "\npath=" + Escaped(strFilePath) +
           "\ntime=" + std::to_string(lTime) + "\npid=" + std::to_string(lPid) + "\n";
}

std::optional<RecoveryInfo> RecoveryInfo::FromText(const std::string& text) {
    RecoveryInfo info;
    bool hasName = false, hasTime = false, hasPid = false;
    std::istringstream lines(text);
    std::string line;
    // Lines without '=' and unknown keys are skipped, and a repeated key's last line decides. path
    // may be missing, but name, time and pid must be present, with time and pid as integers.
    while (std::getline(lines, line)) {
        const std::size_t equals = line.find('=');
        if (equals == std::string::npos) {
            continue;
        }
        const std::string_view key(line.data(), equals);
        const std::string_view value(line.data() + equals + 1, line.size() - equals - 1);
        if (key == "name") {
            info.strName = Unescaped(value);
            hasName = true;
        } else if (key == "path") {
            info.strFilePath = Unescaped(value);
        } else if (key == "time") {
            const auto time = Integer(value);
            hasTime = time.has_value();
            info.lTime = time.value_or(0);
        } else if (key == "pid") {
            const auto pid = Integer(value);
            hasPid = pid.has_value();
            info.lPid = pid.value_or(0);
        }
    }
    if (!hasName || !hasTime || !hasPid) {
        return std::nullopt;
    }
    return info;
}

OrphanCopy::OrphanCopy(std::filesystem::path copyFile, std::filesystem::path infoFile,
                       std::filesystem::path lockFile, int lockFd, RecoveryInfo info)
    : mCopyFile(std::move(copyFile)),
      mInfoFile(std::move(infoFile)),
      mLockFile(std::move(lockFile)),
      mLockFd(lockFd),
      mInfo(std::move(info)) {}

OrphanCopy::OrphanCopy(OrphanCopy&& other) noexcept
    : mCopyFile(std::move(other.mCopyFile)),
      mInfoFile(std::move(other.mInfoFile)),
      mLockFile(std::move(other.mLockFile)),
      mLockFd(std::exchange(other.mLockFd, -1)),
      mInfo(std::move(other.mInfo)) {}

OrphanCopy& OrphanCopy::operator=(OrphanCopy&& other) noexcept {
    if (this != &other) {
        std::swap(mCopyFile, other.mCopyFile);
        std::swap(mInfoFile, other.mInfoFile);
        std::swap(mLockFile, other.mLockFile);
        std::swap(mLockFd, other.mLockFd);
        std::swap(mInfo, other.mInfo);
    }
    return *this;
}

OrphanCopy::~OrphanCopy() {
    if (mLockFd >= 0) {
        ::close(mLockFd);
    }
}

void OrphanCopy::Delete() {
    // The description goes first: without it nobody looks at the other files.
    std::error_code ignored;
    std::filesystem::remove(mInfoFile, ignored);
    std::filesystem::remove(mCopyFile, ignored);
    std::filesystem::remove(mLockFile, ignored);
}

RecoveryFolder::RecoveryFolder(std::filesystem::path folder)
    : mFolder(std::move(folder)), mId(NewRunId()) {}

RecoveryFolder::~RecoveryFolder() {
    {
        // mbStop is set under the mutex so the writer cannot miss it; a job already queued is
        // still written before the writer returns.
        std::lock_guard lock(mMutex);
        mbStop = true;
    }
    mChanged.notify_all();
    if (mWriter.joinable()) {
        mWriter.join();
    }
    // The lock is closed only after the writer has finished, so no other run can claim a copy
    // still being written.
    if (mLockFd >= 0) {
        ::close(mLockFd);
    }
}

std::filesystem::path RecoveryFolder::OwnFile(const char* extension) const {
    return mFolder / (mId + extension);
}

std::filesystem::path RecoveryFolder::CopyFile() const {
    return OwnFile(kCopyExtension);
}

std::filesystem::path RecoveryFolder::InfoFile() const {
    return OwnFile(kInfoExtension);
}

bool RecoveryFolder::LockOwnCopy() {
    // The lock is taken once and kept until Remove or destruction.
    if (mLockFd >= 0) {
        return true;
    }
    std::error_code ignored;
    std::filesystem::create_directories(mFolder, ignored);
    // Errors in making the folder or restricting it to its owner are ignored; an unusable folder
    // then shows as a failed lock.
    std::filesystem::permissions(mFolder, std::filesystem::perms::owner_all, ignored);
    mLockFd = TakeLock(OwnFile(kLockExtension), 0);
    return mLockFd >= 0;
}

ErrNo RecoveryFolder::Write(std::string bytes, const RecoveryInfo& info) {
    if (!bEnabled()) {
        return kErrNone;
    }
    // The lock comes before the files, so no other run ever sees this copy unlocked.
    if (!LockOwnCopy()) {
        return kErrPathAccess;
    }
    // Set before the job is queued, so Remove deletes the files even if the write has not begun.
    mbHasCopy = true;
    ErrNo last = kErrNone;
    {
        std::lock_guard lock(mMutex);
        // A job the writer has not yet taken is replaced, so only the newest bytes get written.
        mPending = Job{std::move(bytes), info.Text()};
        // Returns the failure recorded by earlier background writes and clears it; this write's
        // own result appears on a later call.
        std::swap(last, mLastResult);
        if (!mWriter.joinable()) {
            // The writer thread starts on the first Write and lives until destruction.
            mWriter = std::thread([this] { WriteJobs(); });
        }
    }
    mChanged.notify_all();
    return last;
}

void RecoveryFolder::WriteJobs() {
    std::unique_lock lock(mMutex);
    for (;;) {
        mChanged.wait(lock, [this] { return mPending.has_value() || mbStop; });
        // Waking with no job means mbStop was set.
        if (!mPending) {
            return;
        }
        Job job = std::move(*mPending);
        mPending.reset();
        mbBusy = true;
        // The mutex is released during the file writes so that Write can queue newer bytes
        // meanwhile.
        lock.unlock();
        // The copy first: a description always speaks of a whole copy.
        ErrNo result = WriteFilePrivately(CopyFile().string(), job.bytes);
        if (result == kErrNone) {
            result = WriteFilePrivately(InfoFile().string(), job.info);
        }
        lock.lock();
        // Only failures overwrite mLastResult, so a later success does not hide an earlier error.
        mbBusy = false;
        if (result != kErrNone) {
            mLastResult = result;
        }
        mChanged.notify_all();
    }
}

void RecoveryFolder::Flush() {
    std::unique_lock lock(mMutex);
    mChanged.wait(lock, [this] { return !mPending && !mbBusy; });
}

void RecoveryFolder::Remove() {
    if (!mbHasCopy) {
        return;
    }
    {
        std::unique_lock lock(mMutex);
        // A queued job is dropped and a running one awaited, so no write recreates the files after
        // they are deleted.
        mPending.reset();
        mChanged.wait(lock, [this] { return !mbBusy; });
    }
    std::error_code ignored;
    std::filesystem::remove(InfoFile(), ignored);
    std::filesystem::remove(CopyFile(), ignored);
    std::filesystem::remove(OwnFile(kLockExtension), ignored);
    if (mLockFd >= 0) {
        ::close(mLockFd);
        mLockFd = -1;
    }
    mbHasCopy = false;
}

std::vector<OrphanCopy> RecoveryFolder::Orphans() const {
    std::vector<OrphanCopy> orphans;
    if (!bEnabled()) {
        return orphans;
    }
    std::error_code error;
    std::filesystem::directory_iterator entries(mFolder, error);
    if (error) {
        return orphans;
    }
    for (const std::filesystem::directory_entry& entry : entries) {
        const std::filesystem::path& infoFile = entry.path();
        // Only descriptions start an entry; this run's own files are skipped by their id.
        if (infoFile.extension() != kInfoExtension || infoFile.stem() == mId) {
            continue;
        }
        const std::filesystem::path base = infoFile.parent_path() / infoFile.stem();
        const std::filesystem::path copyFile = base.string() + kCopyExtension;
        const std::filesystem::path lockFile = base.string() + kLockExtension;
        std::optional<RecoveryInfo> info = RecoveryInfo::FromText(ReadWhole(infoFile));
        if (!info) {
            continue;
        }
        // The lock decides ownership: a live holder, or a refused lock while the writer's pid
        // runs, skips the copy.
        const int fd = TakeLock(lockFile, info->lPid);
        if (fd < 0) {
            continue;
        }
        // Another run may have dealt with the copy between the look and the lock.
        if (!std::filesystem::exists(infoFile) || !std::filesystem::exists(copyFile)) {
            // Only the stray lock file is removed before the lock is let go.
            std::filesystem::remove(lockFile, error);
            ::close(fd);
            continue;
        }
        orphans.emplace_back(copyFile, infoFile, lockFile, fd, std::move(*info));
    }
    std::sort(orphans.begin(), orphans.end(), [](const OrphanCopy& a, const OrphanCopy& b) {
        return a.info().lTime > b.info().lTime;
    });
    return orphans;
}

}  // namespace ovrin
