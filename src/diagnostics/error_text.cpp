/*
 * Turns error numbers into the lower-case phrases that messages use, and maps errno values onto
 * the program's numbers. ErrorText tries the program's own wording first, then the system's
 * description, then "an unexplained failure", so it never returns an empty text. ErrNoFromErrno
 * keeps a system number from being mistaken for one of the program's, and FolderErrNoFromErrno
 * reads failures to make a file as faults of the folder before falling back to it.
 */
#include "diagnostics/error_text.h"

#include <cctype>
#include <cerrno>
#include <cstring>
#include <string_view>

namespace ovrin {
namespace {

constexpr std::string_view kUnexplained = "an unexplained failure";

// The program's own numbers, and the system's numbers that messages meet most, in the words
// the program's messages use.
std::string_view KnownText(ErrNo errNo) {
    // Several labels share a phrase. Every case value must be distinct, so a program number that
    // equalled a system constant here would not compile.
    switch (errNo) {
        case kErrNone:
            return "no failure";
        case kErrOverflow:
            return "a number is too large for the file format";
        case kErrOutOfMemory:
        case ENOMEM:
            return "not enough memory";
        case kErrFileNotFound:
        case ENOENT:
            return "file not found";
        case kErrDeviceIO:
        case EIO:
            return "the device could not be read or written";
        case kErrDiskFull:
        case ENOSPC:
            return "no space left on the device";
        case EDQUOT:
            return "the disk quota is used up";
        case kErrInputPastEnd:
            return "the file is cut short or damaged";
        case kErrPermissionDenied:
        case EACCES:
        case EPERM:
            return "permission denied";
        case kErrPathAccess:
            return "the file could not be opened for writing";
        case kErrPathNotFound:
        case ENOTDIR:
            return "the folder does not exist";
        case EROFS:
            return "the file system is read-only";
        case ENAMETOOLONG:
            return "the name is too long";
        case EISDIR:
            return "it is a folder";
        case EFBIG:
            return "the file is too large";
        case EMFILE:
        case ENFILE:
            return "too many files are open";
        case ELOOP:
            return "too many symbolic links";
        case kErrFileReadOnly:
            return "the file is read-only";
        case kErrFileInUse:
            return "the file is in use by another program";
        case kErrFolderNotWritable:
            return "the folder is not writable";
        case kErrNotRegularFile:
            return "it is not a regular file";
        case kErrLogNotNamed:
            return "no log file is named";
        case kErrLogAlreadyOpen:
            return "the log is already open";
        case kErrLogNotOpen:
            return "the log is not open";
        case kErrNotLogFileName:
            return "its name does not end in .txt or .log";
        case kErrSymbolicLink:
            return "it is a symbolic link";
        case kErrBadCheckByte:
            return "the file is damaged (a check byte is wrong)";
        case kErrNewerVersion:
            return "the file was made by a newer version of Ovrin";
        default:
            // An empty view means the number is not known here; ErrorText then asks the system.
            return {};
    }
}

// The system's own wording, its first letter in lower case; "" for a number it does not know.
std::string SystemText(ErrNo errNo) {
    // The program's own numbers such as 0x80040001 are negative as int32, and 0 means success, so
    // neither reaches strerrordesc_np.
    if (errNo <= 0 || errNo > 4095) {
        return {};
    }
    const char* description = ::strerrordesc_np(errNo);
    // A null result means the system has no description for this number, and the caller falls back
    // to "an unexplained failure".
    if (description == nullptr) {
        return {};
    }
    std::string text(description);
    if (!text.empty()) {
        // "Permission denied" becomes "permission denied", to sit inside a sentence.
        text[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(text[0])));
    }
    return text;
}

}  // namespace

std::string ErrorText(ErrNo errNo) {
    if (const std::string_view known = KnownText(errNo); !known.empty()) {
        return std::string(known);
    }
    if (std::string system = SystemText(errNo); !system.empty()) {
        return system;
    }
    return std::string(kUnexplained);
}

ErrNo ErrNoFromErrno(int systemError) {
    switch (systemError) {
        // A failure whose errno was never set still reads as a failure: "the device could not be
        // read or written".
        case 0:
            return EIO;
        case EACCES:
        case EPERM:
            return kErrPermissionDenied;
        case ENOSPC:
            return kErrDiskFull;
        case ENOMEM:
            return kErrOutOfMemory;
        case ENOENT:
            return kErrFileNotFound;
        case EOVERFLOW:
            // This makes the failure read "the file is too large".
            return EFBIG;
        case kErrOverflow:
        case kErrOutOfMemory:
        case kErrFileNotFound:
        case kErrDeviceIO:
        case kErrDiskFull:
        case kErrInputPastEnd:
        case kErrPermissionDenied:
        case kErrPathNotFound:
            // A system number that the program uses for one of its own would read wrongly.
            return EIO;
        default:
            return systemError;
    }
}

ErrNo FolderErrNoFromErrno(int systemError) {
    switch (systemError) {
        // A missing folder, or a path part that is not a folder, becomes "the folder does not
        // exist"; refusal and read-only file systems become "the folder is not writable".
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

}  // namespace ovrin
