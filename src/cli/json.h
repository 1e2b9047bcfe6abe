// The little JSON ovrin-cli writes: texts as JSON strings. Objects and arrays are written by
// the commands themselves, one object a line.
#pragma once

#include <string>
#include <string_view>

namespace ovrin::cli {

// The UTF-8 text as a JSON string, quotes included: quotes, backslashes and control
// characters escaped, everything else as it is.
std::string JsonString(std::string_view utf8);

// A code-page text (as the ovrin holds it) as a JSON string in UTF-8.
std::string JsonText(const std::string& codePage);

}  // namespace ovrin::cli
