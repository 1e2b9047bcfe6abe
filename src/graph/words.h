// clsWords: an ordered list of words, used two ways. Keyed by word text (letter case
// ignored), one entry per key: the vocabulary's word sets. Unkeyed, where a word may repeat
// and the order carries meaning: a sentence's words, a reply chain, a list of content words.
// A set refers to its words; it never owns them (the vocabulary does).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "graph/word_keys.h"

namespace ovrin {

class Channels;
class clsWord;

// Result codes of adding to a keyed collection.
enum CollectionAddResult : std::int16_t {
    kAddedToCollection = 0,
    kKeyAlreadyPresent = 1,
    kWrongItemKind = 2,  // cannot occur with typed items; kept for its number
    kNullItem = -1,
};

class clsWords {
public:
    // Adds the word under its current text (bUseKey) or unkeyed, at the front (bBefore) or at
    // the end. A keyed add whose key is present, or any add of nullptr, is refused; a refused
    // keyed add shows a message box. Returns the collection's result code.
    std::int16_t Add(clsWord* pnode, bool bUseKey, bool bBefore, Channels& channels);
    // An unkeyed add at the end of a word that is not nullptr, which is never refused.
    void Append(clsWord* pnode) { mcolWords.push_back(pnode); }

    // For a keyed set: adds the word at the end under its text when no word is filed under
    // that text and returns nullptr; otherwise adds nothing, shows nothing and returns the word
    // filed. One lookup where Find and Add take two, for filling a large set; hash is the
    // word's text's WordKeys::HashOf.
    clsWord* AddKeyedUnlessFiled(clsWord* pnode, WordKeys::KeyHash hash);
    // Makes room for that many more keys.
    void ReserveKeys(std::size_t count) { mKeys.Reserve(mKeys.Count() + count); }

    // A hint that a keyed add or a Find of that text follows soon; returns the text's hash.
    WordKeys::KeyHash PrefetchKey(std::string_view sword) const {
        const WordKeys::KeyHash hash = WordKeys::HashOf(sword);
        mKeys.Prefetch(hash);
        return hash;
    }
    // The same for a text whose WordKeys::HashOf is known.
    void PrefetchKey(WordKeys::KeyHash hash) const { mKeys.Prefetch(hash); }

    std::int32_t Count() const { return static_cast<std::int32_t>(mcolWords.size()); }
    void Reserve(std::size_t count) { mcolWords.reserve(count); }

    // The word filed under that text, letter case ignored, or nullptr.
    clsWord* Find(std::string_view sword) const;
    // The same for a text whose WordKeys::HashOf is known.
    clsWord* Find(std::string_view sword, WordKeys::KeyHash hash) const {
        return mKeys.Find(sword, hash);
    }
    // The hint after PrefetchKey, once its part has had time to arrive: starts loading the
    // text and the word filed there.
    void PrefetchFiled(WordKeys::KeyHash hash) const { mKeys.PrefetchFiled(hash); }

    // Removes the entry filed under the word's current text; nothing if there is none.
    void Remove(const clsWord& n);

    // Removes the word's first entry, filed under its text or unkeyed. Returns false when the
    // list does not hold it.
    bool RemoveEntry(const clsWord& n);

    // Files the word, which must be in the list, under newKey instead of the key it had,
    // keeping its place. Refused (false, nothing changes) when newKey is empty or another word
    // is filed under it.
    bool Rekey(clsWord& n, const std::string& newKey);

    // True when the list holds the word (filed or unkeyed).
    bool Holds(const clsWord& n) const;

    // A word drawn by its ordinary weight (next plus previous running totals) against the
    // total lOccs: the draw r from 1 to lOccs falls on the first word, in set order, by which
    // the weights summed reach r. nullptr when lOccs is below 1 or the walk passes the end.
    clsWord* GetOrdRnd(std::int32_t lOccs) const;

    // A word drawn by its contextual weight (its contextual list's running total), in set
    // order; a word in the set twice has two chances. nullptr when the set has no contextual
    // weight. A draw that passes the end (the totals changed under it) is logged and shown.
    clsWord* GetConRnd(Channels& channels) const;

    // The words in order.
    const std::vector<clsWord*>& Items() const { return mcolWords; }
    clsWord* operator[](std::size_t index) const { return mcolWords[index]; }
    auto begin() const { return mcolWords.begin(); }
    auto end() const { return mcolWords.end(); }
    bool empty() const { return mcolWords.empty(); }

private:
    // The sum of the words' contextual running totals, wide enough for any number of words.
    std::int64_t SumConOccs() const;

    std::vector<clsWord*> mcolWords;
    WordKeys mKeys;
};

}  // namespace ovrin
