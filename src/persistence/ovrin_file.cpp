#include "persistence/ovrin_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <functional>
#include <ctime>
#include <ostream>
#include <random>
#include <streambuf>

#include "diagnostics/error_text.h"
#include "diagnostics/file_access.h"
#include "diagnostics/levels.h"
#include "engine/ovrin.h"
#include "graph/channels.h"
#include "persistence/file_lock.h"
#include "persistence/ovn_writer.h"
#include "text/casefold.h"
#include "text/paths.h"

namespace ovrin {
namespace {

constexpr std::string_view kOvrinExtension = ".ovn";
// Every temporary file a save names starts so, with six characters after it: short enough
// for a folder whose file names are as long as the system allows, and known as the program's
// own when one is left behind.
constexpr std::string_view kTemporaryPrefix = ".ovrin-save-";
constexpr std::size_t kTemporaryRandomLength = 6;
constexpr time_t kStaleTemporaryAge = 24 * 60 * 60;

// Writes straight to a file descriptor (the writer gathers its bytes in large chunks) and
// keeps the system's number of the first failure. Every few megabytes it asks the system to
// start writing what it was given to the disk, so that the disk works while the rest is
// made and the sync that ends a save has little left to wait for. That request only starts
// the writing; failures still show at the sync.
class FdStreamBuf : public std::streambuf {
  public:
    explicit FdStreamBuf(int fd) : mFd(fd) {}
    int failure() const { return mFailure; }

  protected:
    std::streamsize xsputn(const char* bytes, std::streamsize count) override {
        std::streamsize done = 0;
        while (mFailure == 0 && done < count) {
            const ssize_t written = ::write(mFd, bytes + done, static_cast<std::size_t>(count - done));
            if (written > 0) {
                done += written;
            } else if (written < 0 && errno == EINTR) {
                continue;
            } else {
                mFailure = written < 0 ? errno : EIO;
            }
        }
        mWritten += static_cast<off_t>(done);
        if (mWritten - mSentToDisk >= kWriteBehind) {
            ::sync_file_range(mFd, mSentToDisk, mWritten - mSentToDisk, SYNC_FILE_RANGE_WRITE);
            mSentToDisk = mWritten;
        }
        return done;
    }
    int_type overflow(int_type c) override {
        if (traits_type::eq_int_type(c, traits_type::eof())) {
            return traits_type::not_eof(c);
        }
        const char byte = traits_type::to_char_type(c);
        return xsputn(&byte, 1) == 1 ? c : traits_type::eof();
    }

  private:
    static constexpr off_t kWriteBehind = off_t{2} << 20;

    int mFd;
    int mFailure = 0;
    off_t mWritten = 0;
    off_t mSentToDisk = 0;  // the bytes before this were handed to the disk
};

std::string RandomSuffix() {
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    // Not the program's generator: a save must not change the replies that follow it.
    std::random_device device;
    std::string suffix;
    for (std::size_t i = 0; i < kTemporaryRandomLength; ++i) {
        suffix += kLetters[device() % (sizeof kLetters - 1)];
    }
    return suffix;
}

// The new file under way: unnamed while it is written where the file system allows it, else
// under a temporary name beside the target.
struct NewFile {
    int fd = -1;
    std::string name;  // empty while the file has no name
};

NewFile OpenNewFile(const std::string& folder, ErrNo& failure) {
    const std::string where = folder.empty() ? "." : folder;
    NewFile file;
    file.fd = ::open(where.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (file.fd >= 0) {
        return file;
    }
    if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) {
        failure = FolderErrNoFromErrno(errno);
        return file;
    }
    for (;;) {
        file.name = folder + std::string(kTemporaryPrefix) + RandomSuffix();
        file.fd = ::open(file.name.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0600);
        if (file.fd >= 0 || errno != EEXIST) {
            break;
        }
    }
    if (file.fd < 0) {
        failure = FolderErrNoFromErrno(errno);
        file.name.clear();
    }
    return file;
}

// Gives the unnamed file a temporary name beside the target, so that it can replace it.
ErrNo NameNewFile(NewFile& file, const std::string& folder) {
    const std::string self = "/proc/self/fd/" + std::to_string(file.fd);
    for (;;) {
        const std::string name = folder + std::string(kTemporaryPrefix) + RandomSuffix();
        if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
            file.name = name;
            return kErrNone;
        }
        if (errno != EEXIST) {
            return FolderErrNoFromErrno(errno);
        }
    }
}

// The permissions, owner and group the saved file takes: those of the file it replaces, else
// the usual ones for a new file.
void TakeOverAttributes(int fd, const std::string& target) {
    struct stat info {};
    if (::stat(target.c_str(), &info) == 0) {
        // Where the process may not give the file away, it stays the process's own.
        if (::fchown(fd, info.st_uid, info.st_gid) != 0) {
            [[maybe_unused]] const int ignored = ::fchown(fd, static_cast<uid_t>(-1), info.st_gid);
        }
        ::fchmod(fd, info.st_mode & 07777);
        return;
    }
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd, 0666 & ~mask);
}

// The bytes written through write, and on the disk.
using ContentWriter = std::function<ErrNo(std::ostream&)>;

ErrNo WriteContent(const ContentWriter& write, int fd) {
    FdStreamBuf buffer(fd);
    std::ostream out(&buffer);
    ErrNo result = write(out);
    if (buffer.failure() != 0) {
        result = ErrNoFromErrno(buffer.failure());  // says more than the writer's number
    }
    if (result == kErrNone && ::fsync(fd) != 0) {
        result = ErrNoFromErrno(errno);
    }
    return result;
}

void SyncFolder(const std::string& folder) {
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// Removes temporary files of this program's saves, older than a day, that a save killed on
// its way left in the folder.
void RemoveStaleTemporaries(const std::string& folder) {
    DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
    if (dir == nullptr) {
        return;
    }
    const time_t now = std::time(nullptr);
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name = entry->d_name;
        if (name.size() != kTemporaryPrefix.size() + kTemporaryRandomLength ||
            name.substr(0, kTemporaryPrefix.size()) != kTemporaryPrefix) {
            continue;
        }
        struct stat info {};
        const std::string path = folder + std::string(name);
        if (::lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
            info.st_uid == ::geteuid() && now - info.st_mtime > kStaleTemporaryAge) {
            ::unlink(path.c_str());
        }
    }
    ::closedir(dir);
}

// Writes a new file and puts it in the target's place. A private file keeps the permissions
// it was made with, the owner's alone; any other takes those of the file it replaces.
ErrNo WriteAndReplace(const ContentWriter& write, const std::string& target, bool bPrivate) {
    const std::string folder = GetFilePath(target);
    RemoveStaleTemporaries(folder);
    RemoveStaleLockFiles(folder);
    ErrNo result = kErrNone;
    NewFile file = OpenNewFile(folder, result);
    if (result != kErrNone) {
        return result;
    }
    if (!bPrivate) {
        TakeOverAttributes(file.fd, target);
    }
    result = WriteContent(write, file.fd);
    if (result == kErrNone && file.name.empty()) {
        result = NameNewFile(file, folder);
    }
    if (result == kErrNone && std::rename(file.name.c_str(), target.c_str()) != 0) {
        result = errno == EISDIR ? static_cast<ErrNo>(EISDIR) : FolderErrNoFromErrno(errno);
    }
    ::close(file.fd);
    if (result != kErrNone) {
        if (!file.name.empty()) {
            ::unlink(file.name.c_str());
        }
        return result;
    }
    SyncFolder(folder);
    return kErrNone;
}

}  // namespace

std::string OvrinNameFromFileTitle(std::string_view strFileTitle) {
    // A title that is the extension alone names the ovrin whole rather than leave it nameless.
    if (strFileTitle.size() > kOvrinExtension.size() &&
        EqualsIgnoreCase(strFileTitle.substr(strFileTitle.size() - kOvrinExtension.size()),
                         kOvrinExtension)) {
        strFileTitle.remove_suffix(kOvrinExtension.size());
    }
    return std::string(strFileTitle);
}

ErrNo SaveOvrinFile(clsOvrin& ovrin, const std::string& strPath, Channels& channels,
                    const OvrinFileLock* heldLock) {
    const std::string target = ResolveSaveTarget(strPath);
    if (IsReadOnlyFile(target)) {
        return kErrFileReadOnly;
    }
    OvrinFileLock ownLock;
    ErrNo result = kErrNone;
    if (heldLock == nullptr || !heldLock->Holds(strPath)) {
        result = ownLock.Acquire(strPath, OvrinFileLock::Wait::kBriefly);
    }
    channels.Log("<start save>", ltInfo);
    if (ovrin.strName() == kAnonymousName) {
        ovrin.strName(OvrinNameFromFileTitle(GetFileTitle(strPath)));
    }
    if (result == kErrNone) {
        result = WriteAndReplace(
            [&](std::ostream& out) { return SaveOvrin(ovrin, out, channels); }, target, false);
    }
    if (result != kErrNone) {
        ovrin.bChangedFlag(true);
        channels.Log("Could not save Ovrin: " + ovrin.strName() + " to " + strPath, ltError);
        return result;
    }
    channels.Log("<end save>", ltInfo);
    return kErrNone;
}

ErrNo WriteFilePrivately(const std::string& strPath, std::string_view bytes) {
    return WriteAndReplace(
        [bytes](std::ostream& out) {
            out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
            return kErrNone;  // a failed write is the buffer's to tell
        },
        strPath, true);
}

}  // namespace ovrin
