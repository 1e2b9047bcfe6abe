// Letter case in the code page: keys compare without case by folding A-Z and the Latin letters
// of the code page (À-Þ but ×, and Š Œ Ž Ÿ) to their small forms.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace ovrin {

// The small form of a code-page character; other characters come back unchanged.
char FoldCase(char c);

// The text with every letter folded to its small form.
std::string ToLower(std::string_view text);

// The capital form of a code-page character (a-z, the small Latin letters of the code page but
// the division sign, and š œ ž ÿ); other characters, ß among them, come back unchanged.
char UpperCase(char c);

bool EqualsIgnoreCase(std::string_view a, std::string_view b);

// Hash and equality for containers keyed by text without regard to letter case.
struct CaseInsensitiveHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const;
};
struct CaseInsensitiveEqual {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const { return EqualsIgnoreCase(a, b); }
};

}  // namespace ovrin
