// Composing a reply: a seed word, a chain grown from it by weighted walks over next links
// (towards a sentence end) and previous links (towards a sentence start), and its text.
#include "engine/ovrin.h"

#include "graph/channels.h"
#include "text/casefold.h"

namespace ovrin {
namespace {

constexpr const char* kNoReply = "Please say something!";

// However the links were edited, a walk that never draws its control word (a word whose only
// next link is itself, for one) must end: no reply grows past this many words.
constexpr std::int32_t kMaxReplyWords = 1000;

}  // namespace

bool clsOvrin::ReachedPreferredEnd(const clsWords& chain, const clsWord& word,
                                   LinkDirection direction) const {
    return mbLimReplyLength && chain.Count() >= mnPrefMaxReplyLength &&
           word.IsValidTerminator(direction, mfTermProportionReq);
}

std::optional<clsWords> clsOvrin::BuildReplyChain(clsWord* seed) {
    if (seed == nullptr) {
        return std::nullopt;
    }
    clsWords chain;
    chain.Add(seed, false, false, mChannels);

    for (const clsWord* current = seed; chain.Count() < kMaxReplyWords;) {
        clsWord* next = current->GetRandomLink(ldNext);
        if (next == nullptr || next->nNoNo() == kSentenceEndObjNo) {
            break;
        }
        chain.Add(next, false, false, mChannels);
        if (ReachedPreferredEnd(chain, *next, ldNext)) {
            mChannels.Output("Reply sentence capped linking forward", rlHigh);
            break;
        }
        current = next;
    }

    if (!mbBackwardLinking) {
        return chain;
    }
    if (ReachedPreferredEnd(chain, *seed, ldPrevious)) {
        mChannels.Output("Reply sentence capped linking backward", rlHigh);
        return chain;
    }
    for (const clsWord* current = seed; chain.Count() < kMaxReplyWords;) {
        clsWord* prev = current->GetRandomLink(ldPrevious);
        if (prev == nullptr || prev->nNoNo() == kSentenceStartObjNo) {
            return chain;
        }
        chain.Add(prev, false, true, mChannels);
        if (ReachedPreferredEnd(chain, *prev, ldPrevious)) {
            mChannels.Output("Reply sentence capped linking backward", rlHigh);
            return chain;
        }
        current = prev;
    }
    return chain;
}

std::string clsOvrin::RenderReply(const clsWords* chain) const {
    if (chain == nullptr) {
        return kNoReply;
    }
    std::string text;
    for (const clsWord* word : *chain) {
        text += word->strWord();
        text += ' ';
    }
    if (!text.empty()) {
        text.pop_back();
    }
    if (text.empty() || (text.back() != '!' && text.back() != '?')) {
        text += '.';
    }
    text.front() = UpperCase(text.front());
    return text;
}

std::string clsOvrin::Reply() {
    clsWord* seed = mbContextual ? GetSubjectWord() : nullptr;
    if (seed == nullptr) {
        seed = mcolVocab.GetOrdRnd();
        if (seed != nullptr) {
            mChannels.Output("Replying using random seed word: " + seed->strWord(), rlMedium);
        }
    }
    const std::optional<clsWords> chain = BuildReplyChain(seed);
    mcolPrevReplyCon = std::move(mcolLastReplyCon);
    mcolLastReplyCon = GetConWords(Opt(chain));
    return RenderReply(Opt(chain));
}

}  // namespace ovrin
