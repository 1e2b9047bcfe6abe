/*
 * Sets a word's identity and adds links to its three lists, keeping the owning vocabulary's
 * occurrence totals in step. The five Add methods differ only in the list they touch, the weight
 * they add and which vocabulary total, if any, takes that weight. All of them go through AddLink,
 * which ends the program for a word with no vocabulary. Links maps a direction to one of the
 * lists.
 */
#include "graph/word.h"

#include "graph/channels.h"
#include "graph/numbers.h"
#include "graph/vocab.h"

namespace ovrin {

clsWord& clsWord::Create(std::string strWord, std::int32_t lObjNo, clsVocab* objParentVocab) {
    mstrWord = std::move(strWord);
    mnNoNo = lObjNo;
    mobjParentVocab = objParentVocab;
    return *this;
}

clsLink* clsWord::AddLink(clsLinks& list, std::int32_t target, std::int32_t occs, Total total) {
    if (mobjParentVocab == nullptr) {
        Fatal("clsWord: a link was added to a word outside any vocabulary");
    }
    clsVocab& vocab = *mobjParentVocab;
    clsLink* link = list.Add(target, occs, vocab.channels());
    // Ordinary and control links both report the word's number as an ordinary-weight change; only
    // contextual links skip it.
    if (total != Total::kContextual) {
        vocab.OrdinaryWeightTouched(mnNoNo);
    }
    // Only kOrdinary and kContextual raise a total, so AddConLink(7, 3) adds 3 to lConOccsCount
    // and nothing to lOrdOccsCount, while a control link raises neither.
    if (total == Total::kOrdinary) {
        vocab.lOrdOccsCount(SaturatingAdd(vocab.lOrdOccsCount(), occs));
    } else if (total == Total::kContextual) {
        vocab.lConOccsCount(SaturatingAdd(vocab.lConOccsCount(), occs));
    }
    vocab.channels().Update(*this);
    return link;
}

clsLink* clsWord::AddOrdPrevLink(std::int32_t lPrevWordObjNo) {
    return AddLink(mcolPrevLinks, lPrevWordObjNo, 1, Total::kOrdinary);
}

clsLink* clsWord::AddOrdNextLink(std::int32_t lNextWordObjNo) {
    return AddLink(mcolNextLinks, lNextWordObjNo, 1, Total::kOrdinary);
}

clsLink* clsWord::AddCtrlPrevLink(std::int32_t lPrevWordObjNo) {
    return AddLink(mcolPrevLinks, lPrevWordObjNo, 1, Total::kNone);
}

clsLink* clsWord::AddCtrlNextLink(std::int32_t lNextWordObjNo) {
    return AddLink(mcolNextLinks, lNextWordObjNo, 1, Total::kNone);
}

clsLink* clsWord::AddConLink(std::int32_t lLinkNo, std::int32_t lConOccs) {
    return AddLink(mcolConLinks, lLinkNo, lConOccs, Total::kContextual);
}

clsLinks& clsWord::Links(LinkDirection direction) {
    switch (direction) {
        case ldPrevious:
            return mcolPrevLinks;
        case ldNext:
            return mcolNextLinks;
        case ldContextual:
            return mcolConLinks;
    }
    // Reached only for a value outside the three enumerators, such as an integer cast to
    // LinkDirection.
    Fatal("clsWord:Links called with an unknown direction");
}

const clsLinks& clsWord::Links(LinkDirection direction) const {
    // Shares the non-const switch, then hands the list back as const.
    return const_cast<clsWord*>(this)->Links(direction);
}

}  // namespace ovrin
