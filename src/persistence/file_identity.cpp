/*
 * Reads a file's device, inode, size and modification time with stat, for comparing with a
 * FileIdentity taken before.
 */
#include "persistence/file_identity.h"

#include <sys/stat.h>

namespace ovrin {

std::optional<FileIdentity> IdentityOf(const std::string& strPath) {
    struct stat info {};
    if (::stat(strPath.c_str(), &info) != 0) {
        return std::nullopt;
    }
    // The seconds and nanoseconds of st_mtim join into one count: 5 s and 7 ns give 5000000007.
    constexpr std::int64_t kNsPerSecond = 1'000'000'000;
    return FileIdentity{static_cast<std::uint64_t>(info.st_dev),
                        static_cast<std::uint64_t>(info.st_ino),
                        static_cast<std::int64_t>(info.st_size),
                        static_cast<std::int64_t>(info.st_mtim.tv_sec) * kNsPerSecond +
                            info.st_mtim.tv_nsec};
}

}  // namespace ovrin
