#include "engine/ovrin.h"

#include <vector>

#include "engine/exclusions.h"
#include "engine/link_batch.h"
#include "diagnostics/levels.h"
#include "graph/channels.h"
#include "graph/numbers.h"

namespace ovrin {
namespace {

// Learning links the words of a sentence in order, and the words and the lists of common
// words are seldom in the cache: a few words at a time, the words are asked for first, then
// the index slots of their two lists, then the links those name, and only then are the links
// added, so that the waits overlap.
constexpr std::size_t kWordsAtOnce = 8;

// The words of a vocabulary this large are seldom all in the cache: where each word of a
// sentence is filed is asked for first, then the words filed there, before they are looked up.
constexpr std::int32_t kCachedWords = 32768;

// The word's number and its ordinary lists.
void PrefetchWord(const std::vector<clsWord*>& words, std::size_t i) {
    const clsWord* word = words[i];
    __builtin_prefetch(word);
    __builtin_prefetch(&word->colPrevLinks());
    __builtin_prefetch(reinterpret_cast<const char*>(&word->colNextLinks() + 1) - 1);
}

// words[i]'s neighbours are words[i + 1] (before it) and words[i - 1] (after it).
void PrefetchLinks(const std::vector<clsWord*>& words, std::size_t i, std::size_t n) {
    if (i <= n) {
        words[i]->colPrevLinks().Prefetch(words[i + 1]->nNoNo());
        words[i]->colNextLinks().Prefetch(words[i - 1]->nNoNo());
    }
}

void PrefetchLinkTargets(const std::vector<clsWord*>& words, std::size_t i, std::size_t n) {
    if (i <= n) {
        words[i]->colPrevLinks().PrefetchLink(words[i + 1]->nNoNo());
        words[i]->colNextLinks().PrefetchLink(words[i - 1]->nNoNo());
    }
}

}  // namespace

clsOvrin::clsOvrin(Channels& channels)
    : mChannels(channels), mcolVocab(channels) {
    mcolVocab.Create(this);
}

clsOvrin::~clsOvrin() = default;

bool clsOvrin::IsExcluded(std::string_view conWord) const {
    return mcolExclusionList != nullptr && !mcolExclusionList->Item(conWord).empty();
}

void clsOvrin::fTermProportionReq(float& value) {
    // Minus zero, which compares equal to zero, is stored as zero too.
    if (value <= 0.0f) {
        value = 0.0f;
    } else if (value > 1.0f) {
        value = 1.0f;
    }
    WriteSetting(mfTermProportionReq, value);
}

void clsOvrin::Analyze(const TokenList& arrTokens) {
    const clsWords words = AddOrdLinks(arrTokens);
    AddConLinks(PrevReplyCon(), LastSentenceCon());
    AddConLinks(LastSentenceCon(), PrevReplyCon());
    mcolLastSentenceCon = GetConWords(&words);
}

bool clsOvrin::CanNumberNewWords(std::span<const std::string_view> tokens) {
    if (mcolVocab.NumbersLeft() >= static_cast<std::int64_t>(tokens.size())) {
        return true;
    }
    std::int64_t unknown = 0;
    for (const std::string_view token : tokens) {
        unknown += mcolVocab.Find(LearnedText(token)) == nullptr ? 1 : 0;
    }
    if (unknown <= mcolVocab.NumbersLeft()) {
        return true;
    }
    if (!mbNumbersOutTold) {
        mbNumbersOutTold = true;
        mChannels.Log("clsOvrin:AddOrdLinks: the vocabulary has no object numbers left", ltWarn);
        mChannels.MsgBox("The vocabulary has used up its object numbers: " + mstrName +
                             " learns no more new words (what it has learned stays).",
                         mbWarning);
    }
    return false;
}

clsWords clsOvrin::AddOrdLinks(const TokenList& arrTokens) {
    std::vector<std::string_view> tokens;
    std::vector<WordKeys::KeyHash> hashes;
    tokens.reserve(arrTokens.size());
    hashes.reserve(arrTokens.size());
    for (const std::string& token : arrTokens) {
        tokens.push_back(LearnedText(token));
        hashes.push_back(WordKeys::HashOf(tokens.back()));
    }
    std::vector<clsWord*> words;
    AddOrdLinks(tokens, hashes, nullptr, words);
    clsWords sentence;
    if (!words.empty()) {
        sentence.Reserve(words.size() - 2);
        for (std::size_t i = 1; i + 1 < words.size(); ++i) {
            sentence.Append(words[i]);
        }
    }
    return sentence;
}

void clsOvrin::AddOrdLinks(std::span<const std::string_view> tokens,
                           std::span<const WordKeys::KeyHash> hashes, LinkBatch* batch,
                           std::vector<clsWord*>& words) {
    words.clear();
    // A sentence with a word that can get no number is not learned at all, rather than half.
    if (!CanNumberNewWords(tokens)) {
        return;
    }
    // words[0] is the sentence end, words[1..n] the sentence's words last first, words[n + 1]
    // the sentence start: each word's neighbours sit beside it.
    const std::size_t n = tokens.size();
    words.reserve(n + 2);
    words.push_back(mcolVocab.Resolve(kSentenceEndObjNo));
    for (const WordKeys::KeyHash hash : hashes) {
        mcolVocab.PrefetchWord(hash);
    }
    if (mcolVocab.lWordsCount() >= kCachedWords) {
        for (const WordKeys::KeyHash hash : hashes) {
            mcolVocab.PrefetchFiledWord(hash);
        }
    }
    for (std::size_t i = 0; i < n; ++i) {
        words.push_back(mcolVocab.Add(tokens[i], hashes[i]));
    }
    if (n >= 1) {
        mbChangedFlag = true;
    }
    words.push_back(mcolVocab.Resolve(kSentenceStartObjNo));

    if (batch != nullptr) {  // the same additions in the same order, made later
        batch->Add(*words[0], ldPrevious, words[1]->nNoNo());
        for (std::size_t i = 1; i <= n; ++i) {
            batch->Add(*words[i], ldPrevious, words[i + 1]->nNoNo());
            batch->Add(*words[i], ldNext, words[i - 1]->nNoNo());
        }
        batch->Add(*words[n + 1], ldNext, words[n]->nNoNo());
        return;
    }
    words[0]->AddCtrlPrevLink(words[1]->nNoNo());
    for (std::size_t first = 1; first <= n; first += kWordsAtOnce) {
        const std::size_t last = std::min(n, first + kWordsAtOnce - 1);
        for (std::size_t i = first; i <= last + 1; ++i) {
            PrefetchWord(words, i);
        }
        for (std::size_t i = first; i <= last; ++i) {
            PrefetchLinks(words, i, n);
        }
        for (std::size_t i = first; i <= last; ++i) {
            PrefetchLinkTargets(words, i, n);
        }
        for (std::size_t i = first; i <= last; ++i) {
            words[i]->AddOrdPrevLink(words[i + 1]->nNoNo());
            words[i]->AddOrdNextLink(words[i - 1]->nNoNo());
        }
    }
    words[n + 1]->AddCtrlNextLink(words[n]->nNoNo());
}

void clsOvrin::ApplyBatch(LinkBatch& batch) {
    batch.Apply(mChannels, [this](const LinkBatch::Applied& applied) {
        // As each add would: control words carry no ordinary total.
        const std::int32_t objNo = applied.word.nNoNo();
        if (applied.ordinary > 0) {
            mcolVocab.OrdinaryWeightTouched(objNo);
            if (objNo > 0) {
                mcolVocab.lOrdOccsCount(
                    SaturateToInt32(std::int64_t{mcolVocab.lOrdOccsCount()} + applied.ordinary));
            }
        }
        if (applied.contextual > 0) {
            mcolVocab.lConOccsCount(
                SaturateToInt32(std::int64_t{mcolVocab.lConOccsCount()} + applied.contextual));
        }
        mChannels.Update(applied.word);
    });
}

}  // namespace ovrin
