/*
 * Reports a file as read-only when none of its write bits is set or the system refuses this
 * process write access; a file that cannot be examined is not read-only.
 */
#include "diagnostics/file_access.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace ovrin {

bool IsReadOnlyFile(const std::string& strFileName) {
    struct stat info {};
    if (::stat(strFileName.c_str(), &info) != 0) {
        return false;
    }
    if ((info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) {
        return true;
    }
    if (::faccessat(AT_FDCWD, strFileName.c_str(), W_OK, AT_EACCESS) != 0) {
        return errno == EACCES || errno == EROFS;
    }
    return false;
}

}  // namespace ovrin
