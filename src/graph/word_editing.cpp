// Clearing a word's lists, with the mirror links its neighbours hold back to it.
#include <string>
#include <vector>

#include "diagnostics/levels.h"
#include "graph/channels.h"
#include "graph/keys.h"
#include "graph/numbers.h"
#include "graph/vocab.h"
#include "graph/word.h"

namespace ovrin {
namespace {

// The vocabulary total a list of an ordinary word counts in.
void LowerTotal(clsVocab& vocab, LinkDirection direction, std::int32_t weight) {
    if (direction == ldContextual) {
        vocab.lConOccsCount(SaturatingSub(vocab.lConOccsCount(), weight));
    } else {
        vocab.lOrdOccsCount(SaturatingSub(vocab.lOrdOccsCount(), weight));
    }
}

}  // namespace

clsWords clsWord::RmAllLinks(LinkDirection direction, const char* operation) {
    if (mobjParentVocab == nullptr) {
        Fatal("clsWord: links were removed from a word outside any vocabulary");
    }
    clsVocab& vocab = *mobjParentVocab;
    clsLinks& list = Links(direction);
    if (direction != ldContextual) {
        vocab.OrdinaryWeightsChanged();
    }
    const LinkDirection mirror = Mirror(direction);
    // A word linked to itself keeps its contextual mirror in this very list: walk the targets
    // as they were, so that removing that mirror skips no other link.
    std::vector<std::int32_t> targets;
    targets.reserve(list.Links().size());
    for (const clsLink& link : list) {
        targets.push_back(link.lLinkNo());
    }
    clsWords touched;
    for (const std::int32_t target : targets) {
        clsWord* neighbour = vocab.Resolve(target);
        if (neighbour == nullptr) {
            vocab.channels().Log(std::string("clsWord:") + operation + " tried to remove objno " +
                                     std::to_string(target) + " which no longer exists!",
                                 ltWarn);
            break;
        }
        const std::int32_t removed = neighbour->Links(mirror).Remove(mnNoNo);
        if (IsOrdObjNo(neighbour->nNoNo())) {
            LowerTotal(vocab, direction, removed);
        }
        touched.Add(neighbour, false, false, vocab.channels());
    }
    // The control words' own lists count in no total.
    if (IsOrdObjNo(mnNoNo)) {
        LowerTotal(vocab, direction, list.lOccs());
    }
    list = clsLinks();
    // Told after the list is replaced, so that an open browser shows the new totals.
    vocab.channels().Update(*this);
    return touched;
}

clsWords clsWord::RmAllNextLinks() {
    return RmAllLinks(ldNext, "RmAllNextLinks");
}

clsWords clsWord::RmAllPrevLinks() {
    return RmAllLinks(ldPrevious, "RmAllPrevLinks");
}

clsWords clsWord::RmAllConLinks() {
    return RmAllLinks(ldContextual, "RmAllConLinks");
}

}  // namespace ovrin
