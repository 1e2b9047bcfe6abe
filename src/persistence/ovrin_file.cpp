#include "persistence/ovrin_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>

#include "diagnostics/error_text.h"
#include "diagnostics/file_access.h"
#include "diagnostics/levels.h"
#include "engine/ovrin.h"
#include "graph/channels.h"
#include "persistence/ovn_writer.h"
#include "text/casefold.h"
#include "text/paths.h"

namespace ovrin {
namespace {

constexpr std::string_view kOvrinExtension = ".ovn";

// The permissions the saved file gets: those of the file it replaces, else the usual ones for
// a new file.
mode_t TargetMode(const std::string& strPath) {
    struct stat info {};
    if (::stat(strPath.c_str(), &info) == 0) {
        return info.st_mode & 07777;
    }
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// Why no file can be made in the target's folder, from the system's number.
ErrNo FolderFailure(int systemError) {
    switch (systemError) {
        case ENOENT:
        case ENOTDIR:
            return kErrPathNotFound;
        case EACCES:
        case EPERM:
        case EROFS:
            return kErrFolderNotWritable;
        default:
            return ErrNoFromErrno(systemError);
    }
}

// Makes an empty temporary file beside the target; its name, or "" and the failure's number
// when none can be made.
std::string MakeTemporaryBeside(const std::string& strPath, ErrNo& failure) {
    std::string name = GetFilePath(strPath) + "." + GetFileTitle(strPath) + ".XXXXXX";
    const int fd = ::mkstemp(name.data());
    if (fd < 0) {
        failure = FolderFailure(errno);
        return "";
    }
    ::close(fd);
    return name;
}

// Writes the temporary file through write and makes sure the bytes are on the disk.
ErrNo WriteTemporary(const std::string& temporary,
                     const std::function<ErrNo(std::ostream&)>& write) {
    {
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        if (!file) {
            return kErrPathAccess;
        }
        const ErrNo result = write(file);
        file.close();
        if (result != kErrNone) {
            return result;
        }
        if (file.fail()) {
            return kErrDiskFull;
        }
    }
    const int fd = ::open(temporary.c_str(), O_RDONLY);
    const bool synced = fd >= 0 && ::fsync(fd) == 0;
    if (fd >= 0) {
        ::close(fd);
    }
    return synced ? kErrNone : kErrDiskFull;
}

ErrNo ReplaceTarget(const std::string& temporary, const std::string& strPath) {
    ::chmod(temporary.c_str(), TargetMode(strPath));
    return std::rename(temporary.c_str(), strPath.c_str()) == 0 ? kErrNone : kErrPathAccess;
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

ErrNo SaveOvrinFile(clsOvrin& ovrin, const std::string& strPath, Channels& channels) {
    if (IsReadOnlyFile(strPath)) {
        return kErrFileReadOnly;
    }
    channels.Log("<start save>", ltInfo);
    if (ovrin.strName() == kAnonymousName) {
        ovrin.strName(OvrinNameFromFileTitle(GetFileTitle(strPath)));
    }
    ErrNo result = kErrNone;
    const std::string temporary = MakeTemporaryBeside(strPath, result);
    if (result == kErrNone) {
        result = WriteTemporary(
            temporary, [&](std::ostream& out) { return SaveOvrin(ovrin, out, channels); });
    }
    if (result == kErrNone) {
        result = ReplaceTarget(temporary, strPath);
    }
    if (result != kErrNone) {
        if (!temporary.empty()) {
            std::remove(temporary.c_str());
        }
        ovrin.bChangedFlag(true);
        channels.Log("Could not save Ovrin: " + ovrin.strName() + " to " + strPath, ltError);
        return result;
    }
    channels.Log("<end save>", ltInfo);
    return kErrNone;
}

ErrNo WriteFilePrivately(const std::string& strPath, std::string_view bytes) {
    // The temporary file is made for the owner alone and keeps those permissions.
    ErrNo result = kErrNone;
    const std::string temporary = MakeTemporaryBeside(strPath, result);
    if (result != kErrNone) {
        return result;
    }
    result = WriteTemporary(temporary, [bytes](std::ostream& out) {
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return out ? kErrNone : kErrDiskFull;
    });
    if (result == kErrNone && std::rename(temporary.c_str(), strPath.c_str()) != 0) {
        result = kErrPathAccess;
    }
    if (result != kErrNone) {
        std::remove(temporary.c_str());
    }
    return result;
}

}  // namespace ovrin
