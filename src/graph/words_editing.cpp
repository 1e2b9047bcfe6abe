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
    // The key is let go only when it is filed to n, not to another word of the same text.
    if (mKeys.Find(n.strWord()) == &n) {
        mKeys.Remove(n.strWord());
    }
    return true;
}

bool clsWords::Rekey(clsWord& n, const std::string& newKey) {
    if (newKey.empty()) {
        return false;
    }
    if (const clsWord* holder = mKeys.Find(newKey); holder != nullptr && holder != &n) {
        return false;
    }
    if (mKeys.Find(n.strWord()) == &n) {
        mKeys.Remove(n.strWord());
    }
    // The result is not needed: after the checks above, n ends up filed under newKey whether or
    // not this adds it.
    mKeys.TryAdd(newKey, &n);
    return true;
}

bool clsWords::Holds(const clsWord& n) const {
    // The key lookup answers a filed word at once. An unkeyed word, or one filed under a text it
    // no longer has, falls to the scan of the list.
    if (mKeys.Find(n.strWord()) == &n) {
        return true;
    }
    return std::find(mcolWords.begin(), mcolWords.end(), &n) != mcolWords.end();
}

}  // namespace ovrin
