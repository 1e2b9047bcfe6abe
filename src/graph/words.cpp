/*
 * Adds, finds and removes the words of a clsWords. mcolWords keeps them in order and mKeys files
 * the keyed ones by text, so a keyed word sits in both and an unkeyed word only in the list.
 */
#include "graph/words.h"

#include <algorithm>

#include "graph/channels.h"
#include "graph/word.h"

namespace ovrin {

std::int16_t clsWords::Add(clsWord* pnode, bool bUseKey, bool bBefore, Channels& channels) {
    std::int16_t result = kAddedToCollection;
    if (pnode == nullptr) {
        result = kNullItem;
    } else if (bUseKey && !pnode->strWord().empty()) {
        // An empty key files nothing: the word is added unkeyed, as the collection does.
        if (!mKeys.TryAdd(pnode->strWord(), pnode).second) {
            result = kKeyAlreadyPresent;
        }
    }
    // A refused add of nullptr with bUseKey still shows the message, with an empty number and key;
    // a refused unkeyed add is silent.
    if (result != kAddedToCollection) {
        if (bUseKey) {
            channels.MsgBox("clsWords:Add called clsCollection:Add with error " +
                                std::to_string(result) + " adding object " +
                                (pnode ? std::to_string(pnode->nNoNo()) : std::string()) +
                                " using key " + (pnode ? pnode->strWord() : std::string()),
                            mbError);
        }
        return result;
    }
    // Only the list's position depends on bBefore, and a front insert moves every entry after it.
    if (bBefore) {
        mcolWords.insert(mcolWords.begin(), pnode);
    } else {
        mcolWords.push_back(pnode);
    }
    return result;
}

// pnode is not checked for nullptr. The one TryAdd both searches and files, and the list grows
// only when it filed.
clsWord* clsWords::AddKeyedUnlessFiled(clsWord* pnode, WordKeys::KeyHash hash) {
    const auto [filed, added] = mKeys.TryAdd(pnode->strWord(), hash, pnode);
    if (!added) {
        return filed;
    }
    mcolWords.push_back(pnode);
    return nullptr;
}

clsWord* clsWords::Find(std::string_view sword) const {
    return mKeys.Find(sword);
}

// The lookup goes by n's text, so the word filed there is the one taken out even when it is
// another word of that text. Only its first list entry is erased.
void clsWords::Remove(const clsWord& n) {
    clsWord* const filed = mKeys.Find(n.strWord());
    if (filed == nullptr) {
        return;
    }
    mKeys.Remove(n.strWord());
    const auto position = std::find(mcolWords.begin(), mcolWords.end(), filed);
    if (position != mcolWords.end()) {
        mcolWords.erase(position);
    }
}

}  // namespace ovrin
