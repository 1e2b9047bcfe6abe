// The characters an imported text keeps: the printable characters of the code page, with the
// typographic single quotes (an apostrophe inside a word) but not the other typographic marks.
#pragma once

#include <string>
#include <string_view>

namespace ovrin {

// The text without control characters (tab included), 127, 128 to 144 and 147 to 159: codes
// 32 to 126, 145, 146 and 160 to 255 stay, in order.
std::string KeepPrintable(std::string_view text);

// The same without a copy where nothing is dropped: text itself, or the kept characters
// written to buffer (whose earlier contents go) and a view of it.
std::string_view KeepPrintable(std::string_view text, std::string& buffer);

}  // namespace ovrin
