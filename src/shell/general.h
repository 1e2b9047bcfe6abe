// General text functions of the shell.
#pragma once

#include <string>
#include <string_view>

namespace ovrin {

// Drops one double quote at the front and then one at the end, if there; quotes elsewhere
// stay. A lone quote gives an empty text.
std::string StripQuotes(std::string_view strText);

}  // namespace ovrin
