// Trimming a text at its ends by a character pattern. The content form of a word is made this
// way: everything outside A-Z, a-z and 0-9 goes from both ends, nothing inside is touched.
#pragma once

#include <string>
#include <string_view>

namespace ovrin {

// A pattern says whether a character is one to strip.
using CharPattern = bool (*)(char);

// Removes the characters that match the pattern from the front of text, up to the first one
// that does not match; a text whose every character matches becomes empty.
void StripLeft(std::string& text, CharPattern pattern);

// The same from the back: text keeps everything up to its last character that does not match.
void StripRight(std::string& text, CharPattern pattern);

// The part of text that StripLeft and StripRight together keep, without copying it.
std::string_view Stripped(std::string_view text, CharPattern pattern);

// The pattern of content forms: anything but A to Z, a to z and 0 to 9.
bool IsNotAsciiAlnum(char c);

// Stripped with that pattern, for the content form of every word learned: the test is made
// in place rather than through a pattern function.
std::string_view ContentForm(std::string_view text);

}  // namespace ovrin
