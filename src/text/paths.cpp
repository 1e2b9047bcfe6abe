/*
 * Splits a path at its last separator. InStrLast reports that separator as a 1-based position,
 * which is also the index just past it, so both halves are plain substrings.
 */
#include "text/paths.h"

namespace ovrin {

std::size_t InStrLast(std::string_view strText, std::string_view strSearch) {
    if (strSearch.empty()) {
        return 0;
    }
    const std::size_t found = strText.rfind(strSearch);
    // For "a/b.ovn", rfind gives 1 and 2 is returned: GetFileTitle takes "b.ovn" from index 2, and
    // GetFilePath takes the first two characters, "a/".
    return found == std::string_view::npos ? 0 : found + 1;
}

std::string GetFileTitle(std::string_view strPath) {
    const std::size_t lastSeparator = InStrLast(strPath, std::string_view(&kPathSeparator, 1));
    return std::string(strPath.substr(lastSeparator));
}

std::string GetFilePath(std::string_view strPath) {
    const std::size_t lastSeparator = InStrLast(strPath, std::string_view(&kPathSeparator, 1));
    return std::string(strPath.substr(0, lastSeparator));
}

}  // namespace ovrin
