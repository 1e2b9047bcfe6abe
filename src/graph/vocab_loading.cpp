// The members of clsVocab that the file reader uses to fill a vocabulary being loaded.
#include "graph/channels.h"
#include "graph/vocab.h"

namespace ovrin {

const clsWord* clsVocab::AddLoadedWord(clsWord word, std::int16_t& lookUpCode) {
    lookUpCode = 0;
    OrdinaryWeightsChanged();
    clsWord& stored = mWordStore.emplace_back(std::move(word));
    if (stored.strWord().empty()) {
        // An empty text files no key (as Add files it): the word is listed unkeyed.
        mcolVocabWords.Add(&stored, false, false, mChannels);
    } else if (const clsWord* filed = mcolVocabWords.AddKeyedUnlessFiled(&stored)) {
        mWordStore.pop_back();  // the last word made, so no other word moves
        return filed;
    }
    mChannels.AddWord(stored);
    lookUpCode = mcolLookUpIndex.Add(stored.nNoNo(), stored.strWord(), mChannels);
    return nullptr;
}

std::int16_t clsVocab::AddLoadedAlias(std::int32_t objNo, const clsWord& filed) {
    OrdinaryWeightsChanged();
    const std::int16_t result = mcolLookUpIndex.Add(objNo, filed.strWord(), mChannels);
    if (result == 0) {
        mLoadedAliases.emplace(objNo, filed.nNoNo());
    }
    return result;
}

}  // namespace ovrin
