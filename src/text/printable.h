// The characters an imported text keeps: the printable characters of the code page, with the
// typographic single quotes (an apostrophe inside a word) but not the other typographic marks.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace ovrin {

// The text without control characters (tab included), 127, 128 to 144 and 147 to 159: codes
// 32 to 126, 145, 146 and 160 to 255 stay, in order.
std::string KeepPrintable(std::string_view text);

// The same without a copy where nothing is dropped: text itself, or the kept characters
// written to buffer (whose earlier contents go) and a view of it.
std::string_view KeepPrintable(std::string_view text, std::string& buffer);

// Whether KeepPrintable keeps the character.
constexpr bool IsKeptPrintable(char c) {
    const auto code = static_cast<unsigned char>(c);
    return (code >= 32 && code <= 126) || code == 145 || code == 146 || code >= 160;
}

// The position of the first character from pos on that KeepPrintable drops, or text.size().
std::size_t FindDropped(std::string_view text, std::size_t pos = 0);

// Appends the characters of text that KeepPrintable keeps to out.
void AppendPrintable(std::string_view text, std::string& out);

}  // namespace ovrin
