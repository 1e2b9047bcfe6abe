// The user's adjustment of a contextual link's weight.
#include "engine/ovrin.h"
#include "graph/keys.h"
#include "graph/numbers.h"

namespace ovrin {

void clsOvrin::Reweight(clsWord& objWordForLink, const clsLink* objLinkToReweight,
                        std::int32_t lNewWeight) {
    mbChangedFlag = true;
    // A word of another (let go) ovrin must not move this vocabulary's total.
    if (objWordForLink.objParentVocab() != &mcolVocab) {
        return;
    }
    clsLinks& list = objWordForLink.colConLinks();
    const std::int32_t before = list.lOccs();
    if (list.Reweight(objLinkToReweight, lNewWeight, mChannels) == nullptr) {
        return;
    }
    if (IsOrdObjNo(objWordForLink.nNoNo())) {
        mcolVocab.lConOccsCount(
            SaturateToInt32(std::int64_t{mcolVocab.lConOccsCount()} + list.lOccs() - before));
    }
}

}  // namespace ovrin
