/*
 * Trims characters that match a pattern from one or both ends of a text. It either erases them
 * from a string in one step or narrows a view without copying.
 */
#include "text/strip.h"

#include "text/charclass.h"

namespace ovrin {

void StripLeft(std::string& text, CharPattern pattern) {
    std::size_t first = 0;
    while (first < text.size() && pattern(text[first])) {
        ++first;
    }
    text.erase(0, first);
}

void StripRight(std::string& text, CharPattern pattern) {
    std::size_t end = text.size();
    while (end > 0 && pattern(text[end - 1])) {
        --end;
    }
    text.erase(end);
}

std::string_view Stripped(std::string_view text, CharPattern pattern) {
    while (!text.empty() && pattern(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && pattern(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

bool IsNotAsciiAlnum(char c) {
    return !IsAsciiAlnum(c);
}

// For "\"Hello!\"" this leaves "Hello"; "it's" stays whole because only the ends are tested.
std::string_view ContentForm(std::string_view text) {
    while (!text.empty() && !IsAsciiAlnum(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && !IsAsciiAlnum(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

}  // namespace ovrin
