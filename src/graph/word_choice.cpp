// The choices a reply makes among words: a link to follow, whether a word may end or begin a
// reply, a seed drawn by ordinary weight and a subject drawn by contextual weight. Every draw
// goes through the program's one random source.
#include <string>

#include "graph/channels.h"
#include "graph/random.h"
#include "graph/vocab.h"
#include "graph/word.h"
#include "graph/words.h"
#include "text/strip.h"

namespace ovrin {
namespace {

// Shown with the log's name when a draw goes wrong, so that reports reach the developers.
constexpr const char* kContactLine = "the address in the About box";

std::int64_t OrdinaryWeight(const clsWord& word) {
    return static_cast<std::int64_t>(word.colNextLinks().lOccs()) + word.colPrevLinks().lOccs();
}

// The first word, in order, by which the weights summed reach r (r counts from 1).
template <typename Weight>
clsWord* WalkToDraw(const std::vector<clsWord*>& words, std::int64_t& r, Weight weight) {
    for (clsWord* word : words) {
        r -= weight(*word);
        if (r <= 0) {
            return word;
        }
    }
    return nullptr;
}

}  // namespace

clsWord* clsWord::GetRandomLink(std::int32_t direction) const {
    if (direction != ldNext && direction != ldPrevious) {
        Channels& channels = mobjParentVocab ? mobjParentVocab->channels() : Channels::None();
        channels.MsgBox(
            "Word:GetRandomLink has been given a direction which isn't forward or backward!",
            mbOkOnly);
        channels.Fatal("clsWord:GetRandomLink called with direction " + std::to_string(direction));
    }
    const clsLinks& list = direction == ldNext ? mcolNextLinks : mcolPrevLinks;
    if (mobjParentVocab == nullptr) {
        list.GetRandom();  // taken all the same, so that the draws after it stay as they were
        return nullptr;
    }
    const clsLink* link = list.GetRandom(mobjParentVocab->linkDraws());
    if (link == nullptr) {
        return nullptr;
    }
    return mobjParentVocab->Resolve(link->lLinkNo());
}

bool clsWord::IsValidTerminator(std::int32_t eDirection, float fProportionReq) const {
    if (eDirection == ldContextual) {
        if (mobjParentVocab != nullptr) {
            mobjParentVocab->channels().Log(
                mstrWord + ":IsValidTerminator called with con mistakenly as order!", ltWarn);
        }
        return false;
    }
    const bool forward = eDirection == ldNext;
    const clsLinks& list = forward ? mcolNextLinks : mcolPrevLinks;
    if (list.Count() <= 0) {
        return true;
    }
    const clsLink* link = list.Find(forward ? -1 : -2);
    if (link == nullptr) {
        return false;
    }
    // Links without weight (only edits make them) give no share to judge by: the walk ends
    // at such a word anyway, since nothing can be drawn from its list.
    if (list.lOccs() <= 0) {
        return false;
    }
    const auto ratio = static_cast<float>(static_cast<double>(link->lOccs()) / list.lOccs());
    return ratio >= fProportionReq;
}

std::string clsWord::ConWord() const {
    std::string text = mstrWord;
    StripLeft(text, IsNotAsciiAlnum);
    StripRight(text, IsNotAsciiAlnum);
    return text;
}

clsWord* clsWords::GetOrdRnd(std::int32_t lOccs) const {
    if (lOccs < 1) {
        return nullptr;
    }
    std::int64_t r = RandomInRange(1, lOccs);
    return WalkToDraw(mcolWords, r, OrdinaryWeight);
}

std::int64_t clsWords::SumConOccs() const {
    std::int64_t total = 0;
    for (const clsWord* word : mcolWords) {
        total += word->colConLinks().lOccs();
    }
    return total;
}

clsWord* clsWords::GetConRnd(Channels& channels) const {
    const std::int64_t total = SumConOccs();
    if (total < 1) {
        return nullptr;
    }
    std::int64_t r = 1 + RandomBelow(total);
    auto weight = [](const clsWord& word) -> std::int64_t { return word.colConLinks().lOccs(); };
    if (clsWord* word = WalkToDraw(mcolWords, r, weight)) {
        return word;
    }
    channels.Log("clsWords:GetConRnd generated as error with lTotalConLinks=" +
                     std::to_string(total) + " lRndValue=" + std::to_string(r),
                 ltWarn);
    channels.MsgBox(std::string("An error has occured in clsWords:GetConRnd.  Please e-mail ") +
                        kContactLine + " with " + "Ovrin" + "'s logfile.",
                    mbError);
    return nullptr;
}

clsWord* clsVocab::GetOrdRnd() const {
    if (mlOrdOccsCount < 1) {
        return nullptr;
    }
    const std::vector<clsWord*>& words = mcolVocabWords.Items();
    if (clsWord* word = mOrdDraws.Find(words, RandomInRange(1, mlOrdOccsCount))) {
        return word;
    }
    mChannels.Log("The main vocabulary collection :GetOrdRnd was passed " +
                      std::to_string(mlOrdOccsCount) + " which is too many occurences.",
                  ltWarn);
    // Drawing again and again against the same total until a word comes back picks words
    // with the same chances as one draw against what the words really carry, and that draw
    // always ends; when they carry nothing there is no word to give.
    const std::int64_t carried = mOrdDraws.Total(words);
    if (carried < 1) {
        return nullptr;
    }
    return mOrdDraws.Find(words, 1 + RandomBelow(carried));
}

}  // namespace ovrin
