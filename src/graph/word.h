// clsWord: one word of a vocabulary, with its object number, its text and its three link
// lists (previous words, next words, contextual partners). Links name their targets by
// object number only; the vocabulary resolves numbers back to words.
#pragma once

#include <cstdint>
#include <string>

#include "graph/links.h"
#include "graph/words.h"

namespace ovrin {

class clsVocab;

// Which of a word's lists an operation or a view means.
enum LinkDirection : std::int32_t {
    ldPrevious = 0,
    ldNext = 1,
    ldContextual = 2,
};

// The list of a target that holds the links back to a word's list of that direction.
constexpr LinkDirection Mirror(LinkDirection direction) {
    return direction == ldNext ? ldPrevious : direction == ldPrevious ? ldNext : direction;
}

class clsWord {
public:
    // Stores the text, the object number and the vocabulary, without checks. The vocabulary
    // must outlive the word's use of it, until TearDown.
    clsWord& Create(std::string strWord, std::int32_t lObjNo, clsVocab* objParentVocab);

    // Ordinary links (from ordinary words to their neighbours): weight + 1, and the
    // vocabulary's lOrdOccsCount + 1. Each add tells the browser the word changed.
    clsLink* AddOrdPrevLink(std::int32_t lPrevWordObjNo);
    clsLink* AddOrdNextLink(std::int32_t lNextWordObjNo);
    // Control links (from the sentence start and end words): weight + 1, no vocabulary total.
    clsLink* AddCtrlPrevLink(std::int32_t lPrevWordObjNo);
    clsLink* AddCtrlNextLink(std::int32_t lNextWordObjNo);
    // Contextual links: weight + lConOccs, and the vocabulary's lConOccsCount + lConOccs.
    clsLink* AddConLink(std::int32_t lLinkNo, std::int32_t lConOccs);

    // Each clears one of the word's lists together with the mirror links its targets hold
    // back to it (next <-> previous, contextual <-> contextual), lowering the vocabulary's
    // totals by what the ordinary words lose. The word gets a fresh empty list and the browser
    // hears of it. Returns the targets, once per link, in list order. A target that no longer
    // resolves is logged as a warning and ends the walk; the list is cleared all the same.
    clsWords RmAllNextLinks();
    clsWords RmAllPrevLinks();
    clsWords RmAllConLinks();

    // The word a link drawn by weight from the next list (ldNext) or the previous list
    // (ldPrevious) leads to, a control word included; nullptr when the list has no weight to
    // draw from or the link's target no longer resolves. Any other direction is a
    // programming error: a message box, then the end of the program.
    clsWord* GetRandomLink(std::int32_t direction) const;

    // Whether the word may end a reply (ldNext) or begin one (ldPrevious): at least
    // fProportionReq of its next (previous) weight goes to the sentence end (start), or that
    // list has no links at all. ldContextual is a mistake: a log warning, and false.
    bool IsValidTerminator(std::int32_t eDirection, float fProportionReq) const;

    // The content form: the text without the characters outside A-Z, a-z and 0-9 at either end.
    std::string ConWord() const;

    // Detaches the word from its vocabulary; no link may be added afterwards.
    void TearDown() { mobjParentVocab = nullptr; }

    const std::string& strWord() const { return mstrWord; }
    void strWord(std::string value) { mstrWord = std::move(value); }
    std::int32_t nNoNo() const { return mnNoNo; }
    clsVocab* objParentVocab() const { return mobjParentVocab; }

    // The word's own lists, changed in place by callers.
    clsLinks& colPrevLinks() { return mcolPrevLinks; }
    clsLinks& colNextLinks() { return mcolNextLinks; }
    clsLinks& colConLinks() { return mcolConLinks; }
    const clsLinks& colPrevLinks() const { return mcolPrevLinks; }
    const clsLinks& colNextLinks() const { return mcolNextLinks; }
    const clsLinks& colConLinks() const { return mcolConLinks; }
    clsLinks& Links(LinkDirection direction);
    const clsLinks& Links(LinkDirection direction) const;

private:
    enum class Total { kNone, kOrdinary, kContextual };
    clsLink* AddLink(clsLinks& list, std::int32_t target, std::int32_t occs, Total total);
    clsWords RmAllLinks(LinkDirection direction, const char* operation);

    std::int32_t mnNoNo = 0;
    std::string mstrWord = "ERROR";
    clsVocab* mobjParentVocab = nullptr;
    clsLinks mcolPrevLinks;
    clsLinks mcolNextLinks;
    clsLinks mcolConLinks;
};

}  // namespace ovrin
