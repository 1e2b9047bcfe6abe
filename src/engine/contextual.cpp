// Contextual association: the content words of consecutive utterances are tied together, and
// a contextual reply starts from a word tied to a subject of the last sentence.
#include "engine/ovrin.h"

#include "engine/reply_explanation.h"
#include "graph/channels.h"
#include "text/strip.h"

namespace ovrin {

void clsOvrin::AddConLinks(const clsWords* colFrom, const clsWords* colTo) {
    if (colFrom == nullptr) {
        mChannels.Output("AddConLinks: Nothing to link with!", rlHigh);
        return;
    }
    if (colTo == nullptr) {
        mChannels.Output("AddConLinks: Nothing to link to!", rlHigh);
        return;
    }
    // A message for every link made is most of the work when nobody shows it.
    const bool report = mChannels.WantsOutput(rlHigh);
    const std::vector<clsWord*>& targets = colTo->Items();
    for (clsWord* from : *colFrom) {
        const clsLinks& list = from->colConLinks();
        for (std::size_t j = 0; j < targets.size(); ++j) {
            // The next pair's slot starts loading while this pair's link is added.
            if (j + 1 < targets.size()) {
                list.Prefetch(targets[j + 1]->nNoNo());
            }
            const clsWord* to = targets[j];
            const clsLink* link = from->AddConLink(to->nNoNo(), 1);
            if (report) {
                const clsWord* target = mcolVocab.Resolve(link->lLinkNo());
                mChannels.Output(
                    "AddConLinks: " + from->strWord() + " => " + (target ? target->strWord() : ""),
                    rlHigh);
            }
        }
    }
}

std::optional<clsWords> clsOvrin::GetConWords(const clsWords* words) const {
    if (words == nullptr) {
        return std::nullopt;
    }
    clsWords result;
    for (clsWord* word : *words) {
        // The content form, as ConWord gives it, without a copy for every word learned.
        const std::string_view conWord = ContentForm(word->strWord());
        if (conWord.size() >= static_cast<std::size_t>(mnMinConSize) &&
            !(mbExclude && IsExcluded(conWord))) {
            result.Append(word);
        }
    }
    return result;
}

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
    for (const clsLink& each : subject.colConLinks()) {
        explained.total += each.lOccs();
    }
    return explained;
}

void clsOvrin::ForgetConversation() {
    mcolPrevReplyCon.reset();
    mcolLastReplyCon.reset();
    mcolLastSentenceCon.reset();
}

namespace {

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

clsOvrin::ConversationNumbers clsOvrin::ConversationMemory() const {
    return {Numbers(mcolPrevReplyCon), Numbers(mcolLastReplyCon), Numbers(mcolLastSentenceCon)};
}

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

void clsOvrin::WordRemoved(const clsWord& word) {
    for (std::optional<clsWords>* memory :
         {&mcolPrevReplyCon, &mcolLastReplyCon, &mcolLastSentenceCon}) {
        if (*memory) {
            while ((*memory)->RemoveEntry(word)) {
            }
        }
    }
}

clsWord* clsOvrin::GetSubjectWord(ReplyExplanation* explanation) {
    if (!mcolLastSentenceCon) {
        return nullptr;
    }
    const clsWord* subject = mcolLastSentenceCon->GetConRnd(mChannels);
    if (subject == nullptr) {
        return nullptr;
    }
    mChannels.Output(subject->strWord() + " chosen as the subject word from the last sentence.",
                     rlMedium);
    const clsLink* link = subject->colConLinks().GetRandom(mcolVocab.linkDraws());
    // A partner that has left the vocabulary gives no seed; the reply then draws one at random.
    clsWord* seed = link ? mcolVocab.Resolve(link->lLinkNo()) : nullptr;
    if (seed == nullptr) {
        return nullptr;
    }
    mChannels.Output(
        "Replying using " + seed->strWord() + " as a word associated with " + subject->strWord(),
        rlMedium);
    if (explanation != nullptr) {
        explanation->seed = ExplainSubjectSeed(*subject, *link, *seed);
    }
    return seed;
}

}  // namespace ovrin
