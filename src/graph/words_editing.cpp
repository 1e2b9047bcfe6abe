// Taking words out of a word list and filing a corrected word under its new text.
#include <algorithm>

#include "graph/word.h"
#include "graph/words.h"

namespace ovrin {

bool clsWords::RemoveEntry(const clsWord& n) {
    const auto position = std::find(mcolWords.begin(), mcolWords.end(), &n);
    if (position == mcolWords.end()) {
        return false;
    }
    mcolWords.erase(position);
    if (const auto filed = mKeys.find(std::string_view(n.strWord()));
        filed != mKeys.end() && filed->second == &n) {
        mKeys.erase(filed);
    }
    return true;
}

bool clsWords::Rekey(clsWord& n, const std::string& newKey) {
    if (newKey.empty()) {
        return false;
    }
    if (const auto holder = mKeys.find(std::string_view(newKey));
        holder != mKeys.end() && holder->second != &n) {
        return false;
    }
    if (const auto filed = mKeys.find(std::string_view(n.strWord()));
        filed != mKeys.end() && filed->second == &n) {
        mKeys.erase(filed);
    }
    mKeys.emplace(newKey, &n);
    return true;
}

bool clsWords::Holds(const clsWord& n) const {
    if (const auto filed = mKeys.find(std::string_view(n.strWord()));
        filed != mKeys.end() && filed->second == &n) {
        return true;
    }
    return std::find(mcolWords.begin(), mcolWords.end(), &n) != mcolWords.end();
}

}  // namespace ovrin
