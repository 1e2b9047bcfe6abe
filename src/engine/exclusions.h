// clsExclusions: the words kept out of contextual association, one shared list for the whole
// program. Looked up without regard to letter case.
#pragma once

#include <string>
#include <string_view>
#include <unordered_set>

#include "text/casefold.h"

namespace ovrin {

class clsExclusions {
public:
    // The excluded word filed under that text, or "" when the text is not excluded.
    const std::string& Item(std::string_view word) const;

    // Files a word; an empty text or one filed already changes nothing.
    void Add(std::string word);

    std::size_t Count() const { return mWords.size(); }

private:
    std::unordered_set<std::string, CaseInsensitiveHash, CaseInsensitiveEqual> mWords;
};

}  // namespace ovrin
