#include "graph/invariants.h"

#include <cstdint>

#include "graph/keys.h"
#include "graph/vocab.h"

namespace ovrin {
namespace {

const char* ListName(LinkDirection direction) {
    switch (direction) {
        case ldPrevious:
            return "previous";
        case ldNext:
            return "next";
        case ldContextual:
            return "contextual";
    }
    return "?";
}

std::string Describe(const clsWord& word) {
    return "word " + std::to_string(word.nNoNo()) + " \"" + word.strWord() + "\"";
}

void CheckWord(const clsVocab& vocab, const clsWord& word, std::vector<std::string>& problems) {
    for (const LinkDirection direction : {ldPrevious, ldNext, ldContextual}) {
        const clsLinks& list = word.Links(direction);
        std::int64_t sum = 0;
        for (const clsLink& link : list) {
            sum += link.lOccs();
            const clsWord* target = vocab.Resolve(link.lLinkNo());
            if (target == nullptr) {
                problems.push_back(Describe(word) + ": " + ListName(direction) +
                                   " link to missing word " + std::to_string(link.lLinkNo()));
                continue;
            }
            if (direction == ldContextual) {
                // Contextual links are made both ways; their weights may differ once the user
                // has reweighted one of them.
                if (target->colConLinks().Find(word.nNoNo()) == nullptr) {
                    problems.push_back(Describe(word) + ": contextual link to " +
                                       Describe(*target) + " has no link back");
                }
                continue;
            }
            const LinkDirection mirror = direction == ldNext ? ldPrevious : ldNext;
            const clsLink* back = target->Links(mirror).Find(word.nNoNo());
            if (back == nullptr || back->lOccs() != link.lOccs()) {
                problems.push_back(Describe(word) + ": " + ListName(direction) + " link to " +
                                   Describe(*target) + " has no mirror of weight " +
                                   std::to_string(link.lOccs()));
            }
        }
        if (sum != list.lOccs()) {
            problems.push_back(Describe(word) + ": " + ListName(direction) + " total " +
                               std::to_string(list.lOccs()) + " but links sum to " +
                               std::to_string(sum));
        }
    }
}

}  // namespace

std::vector<std::string> CheckInvariants(const clsVocab& vocab) {
    std::vector<std::string> problems;
    std::int64_t ordinary = 0;
    std::int64_t contextual = 0;
    for (const clsWord* word : vocab.colVocabWords()) {
        CheckWord(vocab, *word, problems);
        ordinary += word->colPrevLinks().lOccs() + std::int64_t{word->colNextLinks().lOccs()};
        contextual += word->colConLinks().lOccs();
        // A word is found by its number and by its text (a word with an empty text cannot be
        // filed, so it is found by neither).
        if (!word->strWord().empty() &&
            (vocab.Resolve(word->nNoNo()) != word || vocab.Find(word->strWord()) != word)) {
            problems.push_back(Describe(*word) + ": not found by its number and its text");
        }
        if (!IsOrdObjNo(word->nNoNo()) || word->nNoNo() >= vocab.mlNextObjNo()) {
            problems.push_back(Describe(*word) + ": number outside 1.." +
                               std::to_string(vocab.mlNextObjNo() - 1));
        }
    }
    for (const clsWord* word : vocab.mcolCtrlWords()) {
        CheckWord(vocab, *word, problems);
    }
    if (ordinary != vocab.lOrdOccsCount()) {
        problems.push_back("lOrdOccsCount is " + std::to_string(vocab.lOrdOccsCount()) +
                           " but the words' previous and next totals sum to " +
                           std::to_string(ordinary));
    }
    if (contextual != vocab.lConOccsCount()) {
        problems.push_back("lConOccsCount is " + std::to_string(vocab.lConOccsCount()) +
                           " but the words' contextual totals sum to " +
                           std::to_string(contextual));
    }
    if (vocab.lWordsCount() != vocab.colVocabWords().Count()) {
        problems.push_back("lWordsCount is " + std::to_string(vocab.lWordsCount()) + " but " +
                           std::to_string(vocab.colVocabWords().Count()) + " words are filed");
    }
    return problems;
}

}  // namespace ovrin
