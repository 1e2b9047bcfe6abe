/*
 * Removes at most one leading and one trailing double quote, as from a quoted command-line path.
 */
#include "shell/general.h"

namespace ovrin {

std::string StripQuotes(std::string_view strText) {
    if (!strText.empty() && strText.front() == '"') {
        strText.remove_prefix(1);
    }
    if (!strText.empty() && strText.back() == '"') {
        strText.remove_suffix(1);
    }
    return std::string(strText);
}

}  // namespace ovrin
