// The character classes the program uses to split text and to find content words.
#pragma once

namespace ovrin {

// A to Z, a to z and 0 to 9: the characters a content word keeps at its ends.
constexpr bool IsAsciiAlnum(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

// Characters that end a sentence: "?", ".", "!", carriage return and line feed.
constexpr bool IsSentenceTerminator(char c) {
    return c == '?' || c == '.' || c == '!' || c == '\r' || c == '\n';
}

// Characters between the words of a sentence: space, ".", carriage return and line feed.
// "?", "!", commas, tabs and everything else belong to the words.
constexpr bool IsTokenSeparator(char c) {
    return c == ' ' || c == '.' || c == '\r' || c == '\n';
}

}  // namespace ovrin
