// The members of clsVocab that the file reader uses to fill a vocabulary being loaded.
#include "graph/channels.h"
#include "graph/vocab.h"

namespace ovrin {

std::int16_t clsVocab::AddLoadedWord(clsWord word) {
    clsWord& stored = mWordStore.emplace_back(std::move(word));
    mChannels.AddWord(stored);
    mcolVocabWords.Add(&stored, true, false, mChannels);
    return mcolLookUpIndex.Add(stored.nNoNo(), stored.strWord(), mChannels);
}

std::int16_t clsVocab::AddLoadedAlias(std::int32_t objNo, const clsWord& filed) {
    const std::int16_t result = mcolLookUpIndex.Add(objNo, filed.strWord(), mChannels);
    if (result == 0) {
        mLoadedAliases.emplace(objNo, filed.nNoNo());
    }
    return result;
}

}  // namespace ovrin
