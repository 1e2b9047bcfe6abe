// The program's single-byte code page (Windows-1252) and its conversion to and from UTF-8.
// Inside the program a text is a std::string of code-page bytes: one byte is one character.
// Conversion happens only at the edges (widgets, the terminal, imported files).
#pragma once

#include <string>
#include <string_view>

namespace ovrin {

// Converts UTF-8 to the code page. Characters the code page cannot hold, and bytes that are
// not valid UTF-8, are dropped (never replaced by "?", which would end a sentence).
std::string Utf8ToCodePage(std::string_view utf8);

// Converts code-page text to UTF-8. The five bytes the code page leaves undefined become the
// control characters of the same number, so a round trip keeps every byte.
std::string CodePageToUtf8(std::string_view text);

// True when the bytes start with a UTF-8 byte-order mark, or a line of them (lines end at CR
// or LF) is valid UTF-8 holding at least one multi-byte sequence: when FileBytesToCodePage has
// something to convert. Plain ASCII is the same in both encodings and answers false.
bool LooksLikeUtf8(std::string_view bytes);

// The text of a file's bytes in the code page, decided line by line, so that one stray byte
// spoils no more than its own line: a line that is valid UTF-8 holding a multi-byte sequence
// is converted, any other line is taken as code-page text already. A leading byte-order mark
// is dropped.
std::string FileBytesToCodePage(std::string_view bytes);

}  // namespace ovrin
