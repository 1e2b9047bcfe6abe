// What tells one version of a file from another, so that a program can see that someone else
// replaced or changed a file since it last read or wrote it: the device and inode (a file put
// in its place by a rename is another file), the size and the modification time to the
// nanosecond.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace ovrin {

struct FileIdentity {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t size = 0;
    std::int64_t modifiedNs = 0;

    bool operator==(const FileIdentity&) const = default;
};

// The identity of the file at strPath (a symbolic link is followed), or nothing when there is
// no such file.
std::optional<FileIdentity> IdentityOf(const std::string& strPath);

}  // namespace ovrin
