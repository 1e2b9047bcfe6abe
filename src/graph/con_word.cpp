/*
 * Trims characters that fail IsAsciiAlnum from both ends and keeps the rest unchanged.
 */
#include "graph/con_word.h"

#include "text/charclass.h"

namespace ovrin {

std::string ConWordOf(std::string_view text) {
    std::size_t first = 0;
    std::size_t last = text.size();
    while (first < last && !IsAsciiAlnum(text[first])) {
        ++first;
    }
    // Stopping at first keeps the range valid: "?!" or an empty text gives "".
    while (last > first && !IsAsciiAlnum(text[last - 1])) {
        --last;
    }
    return std::string(text.substr(first, last - first));
}

}  // namespace ovrin
