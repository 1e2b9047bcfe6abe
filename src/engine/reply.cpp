// Composing a reply: a seed word, a chain grown from it by weighted walks over next links
// (towards a sentence end) and previous links (towards a sentence start), and its text.
#include "engine/ovrin.h"

#include "engine/reply_explanation.h"
#include "graph/channels.h"
#include "text/casefold.h"

namespace ovrin {
namespace {

constexpr const char* kNoReply = "Please say something!";

// However the links were edited, a walk that never draws its control word (a word whose only
// next link is itself, for one) must end: no reply grows past this many words.
constexpr std::int32_t kMaxReplyWords = 1000;

ExplainedWord Explained(const clsWord& word) {
    return {word.nNoNo(), word.strWord()};
}

// Notes each draw of the walks when an explanation is wanted; does nothing otherwise. It only
// reads the graph, so the draws are the same either way.
class WalkRecorder {
  public:
    // The draws' sums give each list's total, which a long list would otherwise be walked for.
    WalkRecorder(ReplyExplanation* explanation, LinkDraws& draws)
        : mExplanation(explanation), mDraws(draws) {}

    // A draw from `from`'s list in that direction that led to `to` (nullptr: nothing to note,
    // since no link of the list can be named).
    void Step(LinkDirection walk, const clsWord& from, const clsWord* to) const {
        if (mExplanation == nullptr || to == nullptr) {
            return;
        }
        const clsLinks& list = from.Links(walk);
        const clsLink* link = list.Find(to->nNoNo());
        mExplanation->steps.push_back(
            {walk, Explained(from), Explained(*to), link ? link->lOccs() : 0, mDraws.Total(list)});
    }

    void Stop(LinkDirection walk, WalkStop why) const {
        if (mExplanation != nullptr) {
            (walk == ldNext ? mExplanation->forwardStop : mExplanation->backwardStop) = why;
        }
    }

  private:
    ReplyExplanation* mExplanation;
    LinkDraws& mDraws;
};

// A seed drawn from the whole vocabulary by its ordinary weight against the vocabulary's total.
ReplySeed RandomSeed(const clsWord& seed, std::int64_t total) {
    ReplySeed explained;
    explained.word = Explained(seed);
    explained.how = SeedChoice::kRandom;
    explained.weight =
        static_cast<std::int64_t>(seed.colNextLinks().lOccs()) + seed.colPrevLinks().lOccs();
    explained.total = total;
    return explained;
}

WalkStop EndOfWalk(const clsWord* drawn) {
    return drawn == nullptr ? WalkStop::kNoLink : WalkStop::kControlWordDrawn;
}

}  // namespace

bool clsOvrin::ReachedPreferredEnd(const clsWords& chain, const clsWord& word,
                                   LinkDirection direction) const {
    return mbLimReplyLength && chain.Count() >= mnPrefMaxReplyLength &&
           word.IsValidTerminator(direction, mfTermProportionReq);
}

std::optional<clsWords> clsOvrin::BuildReplyChain(clsWord* seed, ReplyExplanation* explanation) {
    if (seed == nullptr) {
        return std::nullopt;
    }
    const WalkRecorder recorder(explanation, mcolVocab.linkDraws());
    clsWords chain;
    chain.Add(seed, false, false, mChannels);

    WalkStop stop = WalkStop::kChainCap;
    for (const clsWord* current = seed; chain.Count() < kMaxReplyWords;) {
        clsWord* next = current->GetRandomLink(ldNext);
        recorder.Step(ldNext, *current, next);
        if (next == nullptr || next->nNoNo() == kSentenceEndObjNo) {
            stop = EndOfWalk(next);
            break;
        }
        chain.Add(next, false, false, mChannels);
        if (ReachedPreferredEnd(chain, *next, ldNext)) {
            mChannels.Output("Reply sentence capped linking forward", rlHigh);
            stop = WalkStop::kLengthLimit;
            break;
        }
        current = next;
    }
    recorder.Stop(ldNext, stop);

    if (!mbBackwardLinking) {
        return chain;
    }
    if (ReachedPreferredEnd(chain, *seed, ldPrevious)) {
        mChannels.Output("Reply sentence capped linking backward", rlHigh);
        recorder.Stop(ldPrevious, WalkStop::kLengthLimit);
        return chain;
    }
    stop = WalkStop::kChainCap;
    for (const clsWord* current = seed; chain.Count() < kMaxReplyWords;) {
        clsWord* prev = current->GetRandomLink(ldPrevious);
        recorder.Step(ldPrevious, *current, prev);
        if (prev == nullptr || prev->nNoNo() == kSentenceStartObjNo) {
            stop = EndOfWalk(prev);
            break;
        }
        chain.Add(prev, false, true, mChannels);
        if (ReachedPreferredEnd(chain, *prev, ldPrevious)) {
            mChannels.Output("Reply sentence capped linking backward", rlHigh);
            stop = WalkStop::kLengthLimit;
            break;
        }
        current = prev;
    }
    recorder.Stop(ldPrevious, stop);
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

std::string clsOvrin::Reply(ReplyExplanation* explanation) {
    if (explanation != nullptr) {
        *explanation = {};
    }
    clsWord* seed = mbContextual ? GetSubjectWord(explanation) : nullptr;
    if (seed == nullptr) {
        seed = mcolVocab.GetOrdRnd();
        if (seed != nullptr) {
            if (mChannels.WantsOutput(rlMedium)) {
                mChannels.Output("Replying using random seed word: " + seed->strWord(), rlMedium);
            }
            if (explanation != nullptr) {
                explanation->seed = RandomSeed(*seed, mcolVocab.lOrdOccsCount());
            }
        }
    }
    const std::optional<clsWords> chain = BuildReplyChain(seed, explanation);
    mcolPrevReplyCon = std::move(mcolLastReplyCon);
    mcolLastReplyCon = GetConWords(Opt(chain));
    std::string reply = RenderReply(Opt(chain));
    if (explanation != nullptr) {
        explanation->reply = reply;
    }
    return reply;
}

}  // namespace ovrin
