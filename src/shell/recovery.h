// Recovery copies: while the current ovrin has unsaved changes, the desktop program keeps a
// copy of it in a folder of its own, so that a crash, a power cut or a killed session loses
// at most the last few moments. Each program run writes one copy, an ordinary .ovn file, with
// a short description beside it (the ovrin's name, its file, the time, the writer's process)
// and a lock file the run holds while it lives. At start-up, copies whose run no longer holds
// its lock are offered back to the user; two runs at once never take each other's copies.
//
// The copy is written on a thread of its own, so the window only pays for taking the bytes.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "diagnostics/error_numbers.h"

namespace ovrin {

// What the description beside a copy says.
struct RecoveryInfo {
    std::string strName;      // the ovrin's name
    std::string strFilePath;  // the full path of its file; empty while it has none
    std::int64_t lTime = 0;   // when the copy was taken, in seconds since 1970 (UTC)
    std::int64_t lPid = 0;    // the process that wrote it

    // The description's text, one "key=value" line each, and back; nothing for a text that is
    // not a description.
    std::string Text() const;
    static std::optional<RecoveryInfo> FromText(const std::string& text);
};

// A copy left by a run that no longer runs. While this object lives the program holds the
// copy's lock, so no other run offers it meanwhile; letting it go releases the lock.
class OrphanCopy {
  public:
    OrphanCopy(std::filesystem::path copyFile, std::filesystem::path infoFile,
               std::filesystem::path lockFile, int lockFd, RecoveryInfo info);
    ~OrphanCopy();
    OrphanCopy(OrphanCopy&& other) noexcept;
    OrphanCopy& operator=(OrphanCopy&& other) noexcept;
    OrphanCopy(const OrphanCopy&) = delete;
    OrphanCopy& operator=(const OrphanCopy&) = delete;

    const RecoveryInfo& info() const { return mInfo; }
    const std::filesystem::path& copyFile() const { return mCopyFile; }
    // Deletes the copy, its description and its lock file.
    void Delete();

  private:
    std::filesystem::path mCopyFile;
    std::filesystem::path mInfoFile;
    std::filesystem::path mLockFile;
    int mLockFd;
    RecoveryInfo mInfo;
};

// The recovery folder as one program run sees it: the run's own copy, and the copies others
// left behind. An empty folder name turns recovery off: nothing is written or found.
class RecoveryFolder {
  public:
    explicit RecoveryFolder(std::filesystem::path folder);
    // Finishes a copy being written or waiting; the copy stays for the next start.
    ~RecoveryFolder();
    RecoveryFolder(const RecoveryFolder&) = delete;
    RecoveryFolder& operator=(const RecoveryFolder&) = delete;

    bool bEnabled() const { return !mFolder.empty(); }

    // Writes this run's copy on the writing thread: the bytes, then the description. A copy
    // asked for while another is being written waits, and a newer one replaces it. Returns
    // the failure of the last copy written before, 0 when it succeeded (the failed copy's
    // files are as they were before it).
    ErrNo Write(std::string bytes, const RecoveryInfo& info);
    // Waits until every copy asked for has been written.
    void Flush();
    // Drops a waiting copy, waits for one being written, and deletes this run's copy.
    void Remove();
    // True from a Write to the next Remove.
    bool bHasCopy() const { return mbHasCopy; }

    // This run's files.
    std::filesystem::path CopyFile() const;
    std::filesystem::path InfoFile() const;

    // The copies of runs that no longer run, newest first. Each is held for this run until
    // its object is let go. A copy whose description cannot be read is left alone.
    std::vector<OrphanCopy> Orphans() const;

  private:
    struct Job {
        std::string bytes;
        std::string info;
    };
    bool LockOwnCopy();
    void WriteJobs();
    std::filesystem::path OwnFile(const char* extension) const;

    std::filesystem::path mFolder;
    std::string mId;  // the run's copy's file names, without extension
    int mLockFd = -1;
    bool mbHasCopy = false;

    std::mutex mMutex;
    std::condition_variable mChanged;
    std::optional<Job> mPending;
    bool mbBusy = false;
    bool mbStop = false;
    ErrNo mLastResult = kErrNone;
    std::thread mWriter;
};

}  // namespace ovrin
