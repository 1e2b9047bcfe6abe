#include "graph/vocab.h"

#include <limits>

#include "graph/channels.h"
#include "graph/vocab_owner.h"

namespace ovrin {

clsVocab::clsVocab(Channels& channels) : mChannels(channels) {
    AddCtrlWord(kSentenceEndText, kSentenceEndObjNo);
    AddCtrlWord(kSentenceStartText, kSentenceStartObjNo);
}

clsWord& clsVocab::MakeWord(std::string text, std::int32_t objNo) {
    return mWordStore.emplace_back().Create(std::move(text), objNo, this);
}

void clsVocab::AddCtrlWord(const char* text, std::int32_t objNo) {
    clsWord& word = MakeWord(text, objNo);
    mcolCtrlWordSet.Add(&word, true, false, mChannels);
    mcolLookUpIndex.Add(objNo, text, mChannels);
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
    if (clsWord* known = Find(word)) {
        return known;
    }
    if (NumbersLeft() == 0) {
        return nullptr;  // numbers are never given out twice; past the last one no word is new
    }
    clsWord& added = MakeWord(std::string(word), GetNextObjNo());
    mcolVocabWords.Add(&added, true, false, mChannels);
    if (const std::int16_t result = mcolLookUpIndex.Add(added.nNoNo(), added.strWord(), mChannels);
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

clsWord* clsVocab::Resolve(std::int32_t objno) const {
    const std::string& text = mcolLookUpIndex.Item(objno);
    clsWord* word = objno < 1 ? mcolCtrlWordSet.Find(text) : mcolVocabWords.Find(text);
    // A number whose word has left the vocabulary must not resolve to a later word that
    // happens to share its text.
    if (word == nullptr || word->nNoNo() == objno) {
        return word;
    }
    // A file may name one word by two numbers (two records of the same text).
    const auto alias = mLoadedAliases.find(objno);
    return (alias != mLoadedAliases.end() && alias->second == word->nNoNo()) ? word : nullptr;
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
