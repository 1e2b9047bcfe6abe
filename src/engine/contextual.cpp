// Contextual association: the content words of consecutive utterances are tied together, and
// a contextual reply starts from a word tied to a subject of the last sentence.
#include "engine/ovrin.h"

#include <algorithm>
#include <unordered_map>

#include "engine/link_batch.h"
#include "engine/reply_explanation.h"
#include "graph/channels.h"
#include "graph/numbers.h"
#include "text/strip.h"

namespace ovrin {

namespace {

// Lists up to this long are counted by a scan; longer ones through a hash map.
constexpr std::size_t kScannedCount = 32;

// How many source words ahead AddConLinks asks for the index slots of their lists' targets;
// the links those slots name are asked for one source word ahead.
constexpr std::size_t kPrefetchSources = 2;

}  // namespace

// Gathers each distinct word once, in order of first appearance, with how many times it stands and
// its number taken at that first place. For example, [a, b, a] gives (a, 2) then (b, 1). Short
// lists use a linear search; longer ones use a map from word to its place in counted. Both give
// the same order and counts.
void clsOvrin::CountDistinct(const std::vector<clsWord*>& words, const std::int32_t* numbers,
                             std::vector<CountedWord>& counted) {
    // counted is scratch reused between calls, so what an earlier call left in it must go.
    counted.clear();
    const auto numberAt = [&words, numbers](std::size_t i) {
        return numbers != nullptr ? numbers[i] : words[i]->nNoNo();
    };
    if (words.size() <= kScannedCount) {
        for (std::size_t i = 0; i < words.size(); ++i) {
            clsWord* word = words[i];
            const auto same = std::find_if(counted.begin(), counted.end(),
                                           [word](const CountedWord& c) { return c.word == word; });
            if (same == counted.end()) {
                counted.push_back({word, numberAt(i), 1});
            } else {
                ++same->times;
            }
        }
        return;
    }
    std::unordered_map<const clsWord*, std::size_t> places;
    places.reserve(words.size());
    for (std::size_t i = 0; i < words.size(); ++i) {
        // try_emplace files the place the word would take; for a word seen before, it keeps the
        // place from its first appearance.
        const auto [place, added] = places.try_emplace(words[i], counted.size());
        if (added) {
            counted.push_back({words[i], numberAt(i), 1});
        } else {
            ++counted[place->second].times;
        }
    }
}

void clsOvrin::AddConLinks(const clsWords* colFrom, const clsWords* colTo) {
    AddConLinks(colFrom, colTo, nullptr);
}

// A null list is reported and nothing is linked. Otherwise exactly one path runs: per-link
// messages when rlHigh output is wanted, then recording into the batch, then adding directly with
// the member scratch.
void clsOvrin::AddConLinks(const clsWords* colFrom, const clsWords* colTo, LinkBatch* batch) {
    if (colFrom == nullptr) {
        mChannels.Output("AddConLinks: Nothing to link with!", rlHigh);
        return;
    }
    if (colTo == nullptr) {
        mChannels.Output("AddConLinks: Nothing to link to!", rlHigh);
        return;
    }
    // A message for every link made is most of the work when nobody shows it.
    if (mChannels.WantsOutput(rlHigh)) {
        AddConLinksReported(*colFrom, *colTo);
        return;
    }
    if (batch != nullptr) {
        RecordConLinks(colFrom->Items(), colTo->Items(), mConScratch, *batch);
        return;
    }
    AddConLinksAtOnce(colFrom->Items(), colTo->Items(), mConScratch, nullptr);
}

// For each distinct source word, every distinct target is added with weight sourceTimes *
// targetTimes. For example, colFrom [a, a] and colTo [x, y, x] give a weight 4 to x and 2 to y,
// and the contextual total grows by 2 * 3 = 6. With a tally, the total, the changed words and the
// messages are held for HandTo; without one, they go to the vocabulary at once.
void clsOvrin::AddConLinksAtOnce(const std::vector<clsWord*>& colFrom,
                                 const std::vector<clsWord*>& colTo, ConScratch& scratch,
                                 ConTally* tally, const std::int32_t* fromNos,
                                 const std::int32_t* toNos) {
    if (colFrom.empty() || colTo.empty()) {
        return;  // no link to add, and so no word changes
    }
    // Each list gains its links all at once: a word that stands twice in colFrom adds colTo
    // twice, one after the other, and a word twice in colTo gains weight 2 at its first place,
    // so counting the words gives the same lists, weights and totals with one add per pair.
    CountDistinct(colFrom, fromNos, scratch.sources);
    CountDistinct(colTo, toNos, scratch.targets);
    // This counts colTo with its repeats, so times * linksPerSource equals the sum of the weights
    // added for that source.
    const auto linksPerSource = static_cast<std::int64_t>(colTo.size());
    // The lists are seldom in the cache: the index slots of a list's targets and the list's
    // end, where new links go, are asked for a few words ahead, so that the waits overlap.
    const auto prefetch = [&scratch](std::size_t source) {
        if (source < scratch.sources.size()) {
            const clsLinks& list = scratch.sources[source].word->colConLinks();
            __builtin_prefetch(list.Links().data() + list.Count(), 1);
            for (const CountedWord& target : scratch.targets) {
                list.Prefetch(target.number);
            }
        }
    };
    const auto prefetchLinks = [&scratch](std::size_t source) {
        if (source < scratch.sources.size()) {
            const clsLinks& list = scratch.sources[source].word->colConLinks();
            for (const CountedWord& target : scratch.targets) {
                list.PrefetchLink(target.number);
            }
        }
    };
    // Primes the pipeline before the loop: index slots for the first two sources and links for the
    // first. Both lambdas ignore indices past the end.
    for (std::size_t source = 0; source < kPrefetchSources; ++source) {
        prefetch(source);
    }
    prefetchLinks(0);
    for (std::size_t source = 0; source < scratch.sources.size(); ++source) {
        // Inside the loop, this stays kPrefetchSources sources ahead for slots and one ahead for
        // links. Each request is then issued before the loop reaches that source.
        prefetch(source + kPrefetchSources);
        prefetchLinks(source + 1);
        clsWord* const from = scratch.sources[source].word;
        const std::int64_t times = scratch.sources[source].times;
        clsVocab* vocab = from->objParentVocab();
        if (vocab == nullptr) {
            Fatal("clsOvrin:AddConLinks: a link was added to a word outside any vocabulary");
        }
        clsLinks& list = from->colConLinks();
        // With a tally, the messages from AddRepeated are held in tally->messages. HandTo later
        // replays them in the order they were held.
        Channels& channels = tally != nullptr ? tally->messages : vocab->channels();
        for (const CountedWord& target : scratch.targets) {
            AddRepeated(list, target.number, times * target.times, channels);
        }
        if (tally != nullptr) {
            tally->conOccs += times * linksPerSource;
            tally->Changed(*from, scratch.sources[source].number);
        } else {
            vocab->lConOccsCount(
                SaturateToInt32(std::int64_t{vocab->lConOccsCount()} + times * linksPerSource));
            channels.Update(*from);
        }
    }
}

// Records one ldContextual entry per distinct pair, weighted by the product of the counts, as
// AddConLinksAtOnce would add it. No list and no total is changed here.
void clsOvrin::RecordConLinks(const std::vector<clsWord*>& colFrom,
                              const std::vector<clsWord*>& colTo, ConScratch& scratch,
                              LinkBatch& batch, const std::int32_t* fromNos,
                              const std::int32_t* toNos) {
    if (colFrom.empty() || colTo.empty()) {
        return;
    }
    CountDistinct(colFrom, fromNos, scratch.sources);
    CountDistinct(colTo, toNos, scratch.targets);
    for (const CountedWord& from : scratch.sources) {
        for (const CountedWord& to : scratch.targets) {
            batch.Add(*from.word, from.number, ldContextual, to.number, from.times * to.times);
        }
    }
}

// Notes a word for a later Update, once per word when its number is below kMostNoted. Numbers at
// or above that are not deduplicated and may be pushed more than once.
void clsOvrin::ConTally::Changed(const clsWord& word, std::int32_t number) {
    // The unsigned cast turns a negative number into a huge one, so it takes the undeduplicated
    // path rather than indexing noted.
    const auto index = static_cast<std::uint32_t>(number);
    if (index < kMostNoted) {
        if (index >= noted.size()) {
            // The bitmap grows to at least index + 1, doubling where that is larger, and never
            // past kMostNoted. For example, size 8 and index 20 give max(21, 16) = 21.
            noted.resize(std::min(std::max<std::size_t>(index + 1, 2 * noted.size()), kMostNoted));
        }
        if (noted[index]) {
            return;
        }
        noted[index] = true;
    }
    changed.push_back(&word);
}

// Passes the tally on, then leaves it empty for reuse. The total is added, each noted word is
// updated, and held messages are replayed in the order held. noted keeps its size and is only
// cleared.
void clsOvrin::ConTally::HandTo(clsVocab& vocab, Channels& channels) {
    vocab.lConOccsCount(SaturateToInt32(std::int64_t{vocab.lConOccsCount()} + conOccs));
    conOccs = 0;
    for (const clsWord* word : changed) {
        channels.Update(*word);
    }
    changed.clear();
    std::fill(noted.begin(), noted.end(), false);
    for (const HeldMessages::Held& message : messages.held) {
        switch (message.kind) {
            case HeldMessages::Kind::kOutput:
                channels.Output(message.text, static_cast<RepLevel>(message.value));
                break;
            case HeldMessages::Kind::kLog:
                channels.Log(message.text, message.value);
                break;
            case HeldMessages::Kind::kMsgBox:
                channels.MsgBox(message.text, static_cast<MsgBoxStyle>(message.value));
                break;
        }
    }
    messages.held.clear();
}

// Adds each pair with weight 1, one at a time, and reports each link. The partner is named by
// resolving the link's number, with an empty name when it no longer resolves.
void clsOvrin::AddConLinksReported(const clsWords& colFrom, const clsWords& colTo) {
    const std::vector<clsWord*>& targets = colTo.Items();
    for (clsWord* from : colFrom) {
        for (const clsWord* to : targets) {
            const clsLink* link = from->AddConLink(to->nNoNo(), 1);
            const clsWord* target = mcolVocab.Resolve(link->lLinkNo());
            mChannels.Output(
                "AddConLinks: " + from->strWord() + " => " + (target ? target->strWord() : ""),
                rlHigh);
        }
    }
}

// A null input gives no list at all, which differs from an empty list.
std::optional<clsWords> clsOvrin::GetConWords(const clsWords* words) const {
    if (words == nullptr) {
        return std::nullopt;
    }
    clsWords result;
    for (clsWord* word : *words) {
        if (IsContentWord(*word)) {
            result.Append(word);
        }
    }
    return result;
}

// A word counts as content when its content form has at least mnMinConSize characters and, when
// exclusion is on, is not in the exclusion list.
bool clsOvrin::IsContentWord(const clsWord& word) const {
    // The content form, as ConWord gives it, without a copy for every word learned.
    const std::string_view conWord = ContentForm(word.strWord());
    return conWord.size() >= static_cast<std::size_t>(mnMinConSize) &&
           !(mbExclude && IsExcluded(conWord));
}

// Requires mcolLastSentenceCon to hold a list, since it is dereferenced. subjectTotal sums the
// link totals of every content word of the last sentence. For example, totals 3 and 5 with the
// first as subject give subjectWeight 3 and subjectTotal 8.
ReplySeed clsOvrin::ExplainSubjectSeed(const clsWord& subject, const clsLink& link,
                                       const clsWord& seed) const {
    ReplySeed explained;
    explained.word = {seed.nNoNo(), seed.strWord()};
    explained.how = SeedChoice::kContextual;
    explained.subject = ExplainedWord{subject.nNoNo(), subject.strWord()};
    explained.subjectWeight = subject.colConLinks().lOccs();
    for (const clsWord* word : *mcolLastSentenceCon) {
        explained.subjectTotal += word->colConLinks().lOccs();
    }
    explained.weight = link.lOccs();
    explained.total = mcolVocab.linkDraws().Total(subject.colConLinks());
    return explained;
}

void clsOvrin::ForgetConversation() {
    mcolPrevReplyCon.reset();
    mcolLastReplyCon.reset();
    mcolLastSentenceCon.reset();
}

namespace {

// Keeps "no list" as nullopt, apart from an empty list, so a restore can tell the two apart.
std::optional<std::vector<std::int32_t>> Numbers(const std::optional<clsWords>& words) {
    if (!words) {
        return std::nullopt;
    }
    std::vector<std::int32_t> numbers;
    numbers.reserve(static_cast<std::size_t>(words->Count()));
    for (const clsWord* word : *words) {
        numbers.push_back(word->nNoNo());
    }
    return numbers;
}

}  // namespace

// The order (previous reply, last reply, last sentence) must match the fields RestoreConversation
// reads.
clsOvrin::ConversationNumbers clsOvrin::ConversationMemory() const {
    return {Numbers(mcolPrevReplyCon), Numbers(mcolLastReplyCon), Numbers(mcolLastSentenceCon)};
}

// A number that no longer resolves is dropped, so a restored list may be shorter than the one
// saved. An absent list stays absent.
void clsOvrin::RestoreConversation(const ConversationNumbers& numbers) {
    const auto words = [this](const std::optional<std::vector<std::int32_t>>& from) {
        std::optional<clsWords> result;
        if (from) {
            result.emplace();
            for (const std::int32_t objNo : *from) {
                if (clsWord* word = mcolVocab.Resolve(objNo)) {
                    result->Add(word, false, false, mChannels);
                }
            }
        }
        return result;
    };
    mcolPrevReplyCon = words(numbers.prevReplyCon);
    mcolLastReplyCon = words(numbers.lastReplyCon);
    mcolLastSentenceCon = words(numbers.lastSentenceCon);
}

// Each list may hold the word more than once, so RemoveEntry is repeated until it reports nothing
// removed.
void clsOvrin::WordRemoved(const clsWord& word) {
    for (std::optional<clsWords>* memory :
         {&mcolPrevReplyCon, &mcolLastReplyCon, &mcolLastSentenceCon}) {
        if (*memory) {
            while ((*memory)->RemoveEntry(word)) {
            }
        }
    }
}

// Picks a random subject among the last sentence's content words, then a random contextual partner
// of it through linkDraws. Returns null when there is no last sentence, no subject, no link, or
// the partner no longer resolves.
clsWord* clsOvrin::GetSubjectWord(ReplyExplanation* explanation) {
    if (!mcolLastSentenceCon) {
        return nullptr;
    }
    const clsWord* subject = mcolLastSentenceCon->GetConRnd(mChannels);
    if (subject == nullptr) {
        return nullptr;
    }
    // Read once, so the two messages below are either both shown or both left out.
    const bool reported = mChannels.WantsOutput(rlMedium);
    if (reported) {
        mChannels.Output(subject->strWord() + " chosen as the subject word from the last sentence.",
                         rlMedium);
    }
    const clsLink* link = subject->colConLinks().GetRandom(mcolVocab.linkDraws());
    // A partner that has left the vocabulary gives no seed; the reply then draws one at random.
    clsWord* seed = link ? mcolVocab.Resolve(link->lLinkNo()) : nullptr;
    if (seed == nullptr) {
        return nullptr;
    }
    if (reported) {
        mChannels.Output("Replying using " + seed->strWord() + " as a word associated with " +
                             subject->strWord(),
                         rlMedium);
    }
    // The explanation is filled only when a seed was found; on every null return it is left
    // untouched.
    if (explanation != nullptr) {
        explanation->seed = ExplainSubjectSeed(*subject, *link, *seed);
    }
    return seed;
}

}  // namespace ovrin
