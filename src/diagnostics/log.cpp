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
int OpenLogFile(const std::string& strFileName, bool bAppend) {
    if (strFileName.find('\0') != std::string::npos) {
        errno = EINVAL;  // the system would open a file of another name
        return -1;
    }
    const int flags = O_WRONLY | O_CREAT | O_CLOEXEC | (bAppend ? O_APPEND : O_TRUNC);
    int fd = -1;
    do {
        fd = ::open(strFileName.c_str(), flags, 0666);
    } while (fd < 0 && errno == EINTR);
    return fd;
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
    mlFileNo = OpenLogFile(mstrOpenFileName, true);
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
        mstrLogTitle = GetFileTitle(strFileName);
        mstrLogPath = GetFilePath(strFileName);
        // Copied before opening, so that nothing can fail once the file is open.
        std::string openFileName = strFileName;
        mlFileNo = OpenLogFile(openFileName, eMode == kLogAppend);
        if (mlFileNo < 0) {
            return SystemError();
        }
        mstrOpenFileName = std::move(openFileName);
    } catch (...) {  // only memory can run out here
        CloseFile();
        return ENOMEM;
    }
    meMode = eMode;
    mbDebugFlag = bDebug;
    mbOpen = true;
    return kErrNone;
}

}  // namespace ovrin
