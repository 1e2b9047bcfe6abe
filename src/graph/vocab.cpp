/*
 * Builds a vocabulary's words and files them. The constructor and Add both make a word in the
 * store, then file it in a word set, under its number in the lookup, and with the browser, in that
 * order. Add first looks the text up, so a known text gives back its word and uses no number.
 * TearDown clears the owner and the draw caches before detaching each word.
 */
#include "graph/vocab.h"

#include <limits>

#include "graph/channels.h"
#include "graph/vocab_owner.h"

namespace ovrin {

clsVocab::clsVocab(Channels& channels) : mChannels(channels) {
    AddCtrlWord(kSentenceEndText, kSentenceEndObjNo);
    AddCtrlWord(kSentenceStartText, kSentenceStartObjNo);
}

// The store keeps each word at a fixed address, so the pointers the sets and the lookup take from
// this reference stay valid.
clsWord& clsVocab::MakeWord(std::string text, std::int32_t objNo) {
    return mWordStore.emplace_back().Create(std::move(text), objNo, this);
}

void clsVocab::AddCtrlWord(const char* text, std::int32_t objNo) {
    clsWord& word = MakeWord(text, objNo);
    mcolCtrlWordSet.Add(&word, true, false, mChannels);
    mcolLookUpIndex.Add(objNo, word, mChannels);
    mChannels.AddWord(word);
}

void clsVocab::Create(VocabOwner* objOwnerOvrin) {
    if (objOwnerOvrin == nullptr) {
        mChannels.MsgBox("Error: clsVocab:Create called with Nothing!", mbError);
        mChannels.Fatal("clsVocab:Create called without an owner");
    }
    mobjOwner = objOwnerOvrin;
}

clsWord* clsVocab::Add(std::string_view word) {
    return Add(word, WordKeys::HashOf(word));
}

clsWord* clsVocab::Add(std::string_view word, WordKeys::KeyHash hash) {
    if (clsWord* known = mcolVocabWords.Find(word, hash)) {
        return known;
    }
    if (NumbersLeft() == 0) {
        return nullptr;  // numbers are never given out twice; past the last one no word is new
    }
    // GetNextObjNo hands out the counter and then raises it, so the first ordinary word gets 1.
    clsWord& added = MakeWord(std::string(word), GetNextObjNo());
    mcolVocabWords.Add(&added, true, false, mChannels);
    // A result of 1 means the number was filed already; the word stays in the word set and is
    // still counted and returned.
    if (const std::int16_t result = mcolLookUpIndex.Add(added.nNoNo(), added, mChannels);
        result != 0) {
        mChannels.MsgBox("Error " + std::to_string(result) + " when adding word to lookup!",
                         mbError);
    }
    ++mlWordsCount;
    mChannels.AddWord(added);
    return &added;
}

clsWord* clsVocab::Find(std::string_view strSearch) const {
    return mcolVocabWords.Find(strSearch);
}

void clsVocab::TearDown() {
    mobjOwner = nullptr;
    mOrdDraws.Reset();
    mLinkDraws.Clear();
    for (clsWord* word : mcolVocabWords) {
        word->TearDown();
    }
    for (clsWord* word : mcolCtrlWordSet) {
        word->TearDown();
    }
}

}  // namespace ovrin
