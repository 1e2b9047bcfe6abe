// The content form of a word: its text without the leading and trailing characters outside
// A to Z, a to z and 0 to 9 ("'Hello!'" is "Hello"). Contextual association and the exclusion
// list compare words in this form.
#pragma once

#include <string>
#include <string_view>

namespace ovrin {

std::string ConWordOf(std::string_view text);

}  // namespace ovrin
