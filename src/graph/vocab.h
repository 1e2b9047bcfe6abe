// clsVocab: an ovrin's vocabulary. It holds the ordinary words (numbered 1, 2, 3, ... in the
// order they are first met, a number never given out twice), the two control words that
// stand for the end (-1) and the start (-2) of a sentence, the index from number to text and
// three running totals. Words are found by text (letter case ignored) and by number.
//
// The vocabulary owns every word it ever made; a word stays alive as long as the vocabulary,
// so references to words held elsewhere (lists, windows) never dangle.
#pragma once

#include <algorithm>
#include <cstdint>
#include <deque>
#include <limits>
#include <string>
#include <string_view>
#include <unordered_map>

#include "graph/link_arena.h"
#include "graph/link_draws.h"
#include "graph/lookup.h"
#include "graph/ordinary_draws.h"
#include "graph/word.h"
#include "graph/word_store.h"
#include "graph/words.h"

namespace ovrin {

class Channels;
class VocabOwner;

inline constexpr std::int32_t kSentenceEndObjNo = -1;
inline constexpr std::int32_t kSentenceStartObjNo = -2;
inline constexpr const char* kSentenceEndText = "<< Sentence End >>";
inline constexpr const char* kSentenceStartText = "<< Sentence Start >>";
// The longest word text an ovrin file can hold (its length is a 16-bit field).
inline constexpr std::size_t kLongestWordText = 32767;

class clsVocab {
  public:
    // Makes the vocabulary with both control words and tells the browser of each. The
    // channels must outlive the vocabulary.
    explicit clsVocab(Channels& channels);
    clsVocab(const clsVocab&) = delete;
    clsVocab& operator=(const clsVocab&) = delete;

    // Attaches the vocabulary to its owner, which must outlive it until TearDown. A null
    // owner is a programming error that ends the program.
    void Create(VocabOwner* objOwnerOvrin);

    // The word with that text (letter case ignored), added with the next number if new;
    // nullptr for a new word once the numbers have run out (NumbersLeft).
    clsWord* Add(std::string_view word);
    // The same for a text whose WordKeys::HashOf is known (see PrefetchWord).
    clsWord* Add(std::string_view word, WordKeys::KeyHash hash);

    // Hints that Add (or FileLoadedWord) of that text follows soon, for a vocabulary too large
    // for the cache: PrefetchWord starts loading where the text is filed and returns its hash;
    // PrefetchFiledWord, once that has had time to arrive, the word filed there.
    WordKeys::KeyHash PrefetchWord(std::string_view text) const {
        return mcolVocabWords.PrefetchKey(text);
    }
    // PrefetchWord of a text whose WordKeys::HashOf is known.
    void PrefetchWord(WordKeys::KeyHash hash) const { mcolVocabWords.PrefetchKey(hash); }
    void PrefetchFiledWord(WordKeys::KeyHash hash) const { mcolVocabWords.PrefetchFiled(hash); }

    // The ordinary word with that text, letter case ignored, or nullptr. Control words are
    // not found by text.
    clsWord* Find(std::string_view strSearch) const;

    // The word with that number, control words included, or nullptr.
    clsWord* Resolve(std::int32_t objno) const { return mcolLookUpIndex.Word(objno); }

    // Takes an ordinary word out of the vocabulary with all its links and the mirrors its
    // neighbours hold, keeping the totals exact, and tells the owner. Its number is never
    // given out again and the word object stays alive. Returns the neighbours whose links
    // changed, once per link. A word this vocabulary does not hold (a control word, a removed
    // word, another vocabulary's word) is refused with a warning in the log.
    clsWords Remove(clsWord& objWordToRemove);

    // Moves every link of the source word onto the target word, then removes the source; the
    // totals stay, lWordsCount falls by one. Both must be different ordinary words of this
    // vocabulary; otherwise a warning goes to the log and nothing changes.
    void Merge(clsWord& objTargetMergeWord, clsWord& objSourceMergeWord);

    // Corrects a word's text and files it under the new text at once (word set and number
    // index), so that the new text finds it and the old one no longer does; links, weights
    // and number stay. A word of another vocabulary, an empty text, or a text another word
    // already has is refused with a message box.
    void Edit(clsWord& objEditWord, const std::string& strNewString);

    // Removes the contextual links, both ways, of every word whose content form the owner
    // excludes. Returns each such word followed by the partners it lost. Does not mark the
    // owner changed.
    clsWords PurgeConExcluded();

    // A word drawn by its ordinary weight from the whole vocabulary, or nullptr when it has
    // no ordinary weight. A draw against lOrdOccsCount that finds no word (the total is more
    // than the words carry) is logged once and drawn again against what the words carry.
    clsWord* GetOrdRnd() const;

    // The running sums the draws from this vocabulary's link lists keep (see LinkDraws).
    LinkDraws& linkDraws() const { return mLinkDraws; }

    // What keeps GetOrdRnd quick must hear of every change to an ordinary word's next or
    // previous running total and to the word list. The vocabulary's own members tell it;
    // code that changes those totals in another way calls one of these afterwards: Touched
    // for one word, Changed for anything.
    void OrdinaryWeightTouched(std::int32_t objNo) { mOrdDraws.Touched(objNo); }
    void OrdinaryWeightsChanged() { mOrdDraws.Reset(); }

    // Detaches the owner and every word.
    void TearDown();

    std::int32_t lWordsCount() const { return mlWordsCount; }
    void lWordsCount(std::int32_t value) { mlWordsCount = value; }
    std::int32_t lOrdOccsCount() const { return mlOrdOccsCount; }
    void lOrdOccsCount(std::int32_t value) { mlOrdOccsCount = value; }
    std::int32_t lConOccsCount() const { return mlConOccsCount; }
    void lConOccsCount(std::int32_t value) { mlConOccsCount = value; }
    std::int32_t mlNextObjNo() const { return mlNextObj; }
    // How many more words can be given numbers: none once the counter is at its largest.
    std::int64_t NumbersLeft() const {
        return std::max<std::int64_t>(
            0, std::int64_t{std::numeric_limits<std::int32_t>::max()} - mlNextObj);
    }
    // Restores the counter a file stored; it is meant only for a vocabulary being loaded.
    void mlNextObjNo(std::int32_t value) { mlNextObj = value; }

    // Loading a file (vocab_loading.cpp). The counters are the file's, so none of these
    // touches them.
    // A new word at the end of the vocabulary's store, for a record being read; it belongs to
    // no set until FileLoadedWord files it.
    clsWord& NewLoadedWord() { return mWordStore.emplace_back(); }
    // Files the word NewLoadedWord made last and the reader filled: unless an ordinary word of
    // its text is filed already, files it at the end of the word list under its text and in the
    // lookup under its number, tells the browser, and returns nullptr with lookUpCode the
    // lookup's result code (0, or 1 when the number is filed already; the word stays in the
    // list). When a word of that text is filed, returns that word; the word read is then
    // to be dropped with DropLoadedWord. textHash is what PrefetchWord gave for its text.
    clsWord* FileLoadedWord(clsWord& word, WordKeys::KeyHash textHash, std::int16_t& lookUpCode);
    // Drops the word NewLoadedWord made last; no other word moves.
    void DropLoadedWord() { mWordStore.pop_back(); }
    // Where the lists of the words read keep their links (see clsLinks::AdoptStored).
    LinkArena& LoadedLinks() { return mLoadedLinks; }
    // NewLoadedWord, FileLoadedWord and DropLoadedWord for a word read elsewhere.
    clsWord* AddLoadedWord(clsWord word, std::int16_t& lookUpCode);
    // Files a second number for a word already filed, for a file that holds two records of the
    // same text: links naming either number then reach the word. Returns the lookup's result
    // code, as above.
    std::int16_t AddLoadedAlias(std::int32_t objNo, clsWord& filed);
    // Makes room for that many more ordinary words, numbered in order.
    void ReserveWords(std::size_t count) {
        mcolVocabWords.Reserve(count);
        mcolVocabWords.ReserveKeys(count);
        mcolLookUpIndex.Reserve(count);
    }

    const clsWords& colVocabWords() const { return mcolVocabWords; }
    const clsWords& mcolCtrlWords() const { return mcolCtrlWordSet; }
    const clsLookUp& mcolLookUp() const { return mcolLookUpIndex; }
    VocabOwner* mobjOwnerOvrin() const { return mobjOwner; }
    Channels& channels() const { return mChannels; }

  private:
    std::int32_t GetNextObjNo() { return mlNextObj++; }
    clsWord& MakeWord(std::string text, std::int32_t objNo);
    void AddCtrlWord(const char* text, std::int32_t objNo);
    bool HoldsOrdinary(const clsWord& word) const;
    // Its number and those of its dropped duplicate records no longer resolve.
    void RetireNumbers(const clsWord& word);
    void MarkOwnerChanged();

    Channels& mChannels;
    VocabOwner* mobjOwner = nullptr;
    std::int32_t mlNextObj = 1;
    std::int32_t mlWordsCount = 0;
    std::int32_t mlOrdOccsCount = 0;
    std::int32_t mlConOccsCount = 0;
    // The links of lists read from a file; declared before the words, so that it outlives them.
    LinkArena mLoadedLinks;
    WordStore mWordStore;  // every word made, at addresses that stay
    clsLookUp mcolLookUpIndex;
    clsWords mcolCtrlWordSet;
    clsWords mcolVocabWords;
    // The numbers of dropped duplicate records, by the number of the word each stands for.
    std::unordered_multimap<std::int32_t, std::int32_t> mLoadedAliases;
    // Made by draws, for later draws.
    mutable LinkDraws mLinkDraws;
    mutable OrdinaryDraws mOrdDraws;
};

}  // namespace ovrin
