// Splitting a file's path into its folder and its file name. On this platform the separator is
// "/", and a folder the program builds or keeps always ends in it, so that folder + file name is
// the whole path again.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace ovrin {

inline constexpr char kPathSeparator = '/';

// The 1-based position of the last occurrence of strSearch in strText (occurrences may overlap),
// compared exactly and with letter case; 0 when there is none. An empty search text occurs
// nowhere.
std::size_t InStrLast(std::string_view strText, std::string_view strSearch);

// The file name: everything after the last "/"; the whole path when it has none.
std::string GetFileTitle(std::string_view strPath);

// The folder: everything up to and including the last "/"; empty when the path has none.
std::string GetFilePath(std::string_view strPath);

}  // namespace ovrin
