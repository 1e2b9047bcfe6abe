// The members of clsVocab that the file reader uses to fill a vocabulary being loaded.
#include "graph/channels.h"
#include "graph/keys.h"
#include "graph/vocab.h"

namespace ovrin {

clsWord* clsVocab::FileLoadedWord(clsWord& word, WordKeys::KeyHash textHash,
                                  std::int16_t& lookUpCode) {
    lookUpCode = 0;
    OrdinaryWeightsChanged();
    if (word.strWord().empty()) {
        // An empty text files no key (as Add files it): the word is listed unkeyed.
        mcolVocabWords.Add(&word, false, false, mChannels);
    } else if (clsWord* filed = mcolVocabWords.AddKeyedUnlessFiled(&word, textHash)) {
        return filed;
    }
    mChannels.AddWord(word);
    // A number below 1 names a control word; an ordinary word filed under one never resolves.
    lookUpCode = mcolLookUpIndex.Add(word.nNoNo(), word, mChannels, IsOrdObjNo(word.nNoNo()));
    return nullptr;
}

clsWord* clsVocab::AddLoadedWord(clsWord word, std::int16_t& lookUpCode) {
    clsWord& stored = NewLoadedWord() = std::move(word);
    clsWord* filed = FileLoadedWord(stored, WordKeys::HashOf(stored.strWord()), lookUpCode);
    if (filed != nullptr) {
        DropLoadedWord();
    }
    return filed;
}

std::int16_t clsVocab::AddLoadedAlias(std::int32_t objNo, clsWord& filed) {
    OrdinaryWeightsChanged();
    const std::int16_t result = mcolLookUpIndex.Add(objNo, filed, mChannels, IsOrdObjNo(objNo));
    if (result == 0) {
        mLoadedAliases.emplace(filed.nNoNo(), objNo);
    }
    return result;
}

}  // namespace ovrin
