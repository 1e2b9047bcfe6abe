// The members of clsVocab that the file reader uses to fill a vocabulary being loaded.
#include "graph/channels.h"
#include "graph/keys.h"
#include "graph/vocab.h"

namespace ovrin {

clsWord* clsVocab::AddLoadedWord(clsWord word, std::int16_t& lookUpCode) {
    lookUpCode = 0;
    clsWord& stored = mWordStore.emplace_back(std::move(word));
    if (stored.strWord().empty()) {
        // An empty text files no key (as Add files it): the word is listed unkeyed.
        mcolVocabWords.Add(&stored, false, false, mChannels);
    } else if (clsWord* filed = mcolVocabWords.AddKeyedUnlessFiled(&stored)) {
        mWordStore.pop_back();  // the last word made, so no other word moves
        return filed;
    }
    mChannels.AddWord(stored);
    // A number below 1 names a control word; an ordinary word filed under one never resolves.
    lookUpCode = mcolLookUpIndex.Add(stored.nNoNo(), stored, mChannels, IsOrdObjNo(stored.nNoNo()));
    return nullptr;
}

std::int16_t clsVocab::AddLoadedAlias(std::int32_t objNo, clsWord& filed) {
    const std::int16_t result = mcolLookUpIndex.Add(objNo, filed, mChannels, IsOrdObjNo(objNo));
    if (result == 0) {
        mLoadedAliases.emplace(filed.nNoNo(), objNo);
    }
    return result;
}

}  // namespace ovrin
