#include "diagnostics/log.h"

#include "diagnostics/file_access.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string_view>
#include <utility>

#include "diagnostics/levels.h"
#include "text/paths.h"

namespace ovrin {
namespace {

// The system's number of the failure just seen; never 0, so a failure never reads as success.
ErrNo SystemError() {
    return errno != 0 ? static_cast<ErrNo>(errno) : static_cast<ErrNo>(EIO);
}

std::string_view EntryPrefix(std::int32_t eType) {
    switch (eType) {
        case ltError:
            return "ERROR: ";
        case ltWarn:
            return "Warn: ";
        case ltInfo:
            return "Info: ";
        default:
            return "";
    }
}

// Opens for writing, creating a missing file; other programs may read and write it meanwhile.
// A stored path is not followed through a symbolic link, and a pipe without a reader fails at
// once instead of waiting.
int OpenLogFile(const std::string& strFileName, bool bAppend, bool bStored) {
    if (strFileName.find('\0') != std::string::npos) {
        errno = EINVAL;  // the system would open a file of another name
        return -1;
    }
    const int flags = O_WRONLY | O_CREAT | O_CLOEXEC | (bAppend ? O_APPEND : O_TRUNC) |
                      (bStored ? O_NOFOLLOW | O_NONBLOCK : 0);
    int fd = -1;
    do {
        fd = ::open(strFileName.c_str(), flags, 0666);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

bool EndsWithNoCase(std::string_view text, std::string_view end) {
    if (text.size() < end.size()) {
        return false;
    }
    for (std::size_t i = 0; i < end.size(); ++i) {
        const char c = text[text.size() - end.size() + i];
        if ((c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c) != end[i]) {
            return false;
        }
    }
    return true;
}

// Why a stored path may not be opened as a log, or 0: the name, then what is there now.
ErrNo CheckStoredLogFile(const std::string& strFileName) {
    const std::string title = GetFileTitle(strFileName);
    const bool named = (title.size() > 4 && EndsWithNoCase(title, ".txt")) ||
                       (title.size() > 4 && EndsWithNoCase(title, ".log"));
    if (!named) {
        return kErrNotLogFileName;
    }
    struct stat info {};
    if (::lstat(strFileName.c_str(), &info) != 0) {
        return kErrNone;  // a new file, or one the open reports on
    }
    if (S_ISLNK(info.st_mode)) {
        return kErrSymbolicLink;
    }
    return S_ISREG(info.st_mode) ? kErrNone : kErrNotRegularFile;
}

ErrNo WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return SystemError();
        }
        if (written == 0) {
            return EIO;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return kErrNone;
}

}  // namespace

clsLog::~clsLog() {
    CloseFile();
}

ErrNo clsLog::CloseFile() {
    if (mlFileNo < 0) {
        return kErrNone;
    }
    // The descriptor is released even when close reports a failure, so it is never retried.
    const int result = ::close(mlFileNo);
    mlFileNo = -1;
    return result != 0 && errno != EINTR ? SystemError() : kErrNone;
}

ErrNo clsLog::Ferme() {
    if (!mbOpen) {
        return kErrLogNotOpen;
    }
    mbOpen = false;
    return CloseFile();
}

ErrNo clsLog::FlushBuffer() {
    if (!mbOpen) {
        // Opening the file here would leave it open behind a closed log.
        return kErrLogNotOpen;
    }
    mlEntryCount = 0;
    const ErrNo closeResult = CloseFile();
    mlFileNo = OpenLogFile(mstrOpenFileName, true, mbStoredPath);
    if (mlFileNo < 0) {
        return SystemError();
    }
    return closeResult;
}

ErrNo clsLog::Log(const std::string& strEntry, std::int32_t eType) {
    if (!mbOpen) {
        return kErrLogNotOpen;
    }
    if (mlFileNo < 0) {
        return EBADF;  // the last FlushBuffer could not open the file again
    }
    try {
        std::string line(EntryPrefix(eType));
        line.reserve(line.size() + strEntry.size() + 2);
        line += strEntry;
        line += "\r\n";
        if (const ErrNo result = WriteAll(mlFileNo, line); result != kErrNone) {
            return result;
        }
    } catch (...) {  // only memory can run out here
        return ENOMEM;
    }
    ++mlEntryCount;
    if (mlEntryCount >= kLogEntriesPerFlush) {
        FlushBuffer();
    }
    return kErrNone;
}

ErrNo clsLog::Oublier(const std::string& strFileName, std::int32_t eMode, bool bDebug) {
    return Open(strFileName, eMode, bDebug, false);
}

ErrNo clsLog::OublierStored(const std::string& strFileName, std::int32_t eMode, bool bDebug) {
    return Open(strFileName, eMode, bDebug, true);
}

ErrNo clsLog::Open(const std::string& strFileName, std::int32_t eMode, bool bDebug,
                   bool bStored) {
    if (mbOpen) {
        return kErrLogAlreadyOpen;
    }
    try {
        if (strFileName.empty()) {
            return kErrLogNotNamed;
        }
        if (IsReadOnlyFile(strFileName)) {
            return kErrFileReadOnly;
        }
        if (bStored) {
            if (const ErrNo result = CheckStoredLogFile(strFileName); result != kErrNone) {
                return result;
            }
        }
        // Copied before opening, so that nothing can fail once the file is open.
        std::string openFileName = strFileName;
        std::string title = GetFileTitle(strFileName);
        std::string path = GetFilePath(strFileName);
        mlFileNo = OpenLogFile(openFileName, eMode == kLogAppend, bStored);
        if (mlFileNo < 0) {
            // Only a symbolic link put in the file's place since the check gets here.
            return bStored && errno == ELOOP ? kErrSymbolicLink : SystemError();
        }
        struct stat info {};
        if (bStored && (::fstat(mlFileNo, &info) != 0 || !S_ISREG(info.st_mode))) {
            CloseFile();
            return kErrNotRegularFile;
        }
        mstrOpenFileName = std::move(openFileName);
        mstrLogTitle = std::move(title);
        mstrLogPath = std::move(path);
    } catch (...) {  // only memory can run out here
        CloseFile();
        return ENOMEM;
    }
    meMode = eMode;
    mbDebugFlag = bDebug;
    mbStoredPath = bStored;
    mbOpen = true;
    return kErrNone;
}

}  // namespace ovrin
