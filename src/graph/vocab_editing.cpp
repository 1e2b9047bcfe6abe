// Editing a vocabulary: removing, merging and correcting words, and purging the contextual
// links of excluded words. Every operation keeps the mirrors, the list totals and the
// vocabulary's totals exact, and leaves no link to a word that has left.
#include <string>
#include <unordered_map>
#include <vector>

#include "diagnostics/levels.h"
#include "graph/channels.h"
#include "graph/keys.h"
#include "graph/numbers.h"
#include "graph/vocab.h"
#include "graph/vocab_owner.h"
#include "text/strip.h"

namespace ovrin {
namespace {

void AppendAll(clsWords& to, const clsWords& from, Channels& channels) {
    for (clsWord* word : from) {
        to.Add(word, false, false, channels);
    }
}

std::vector<std::int32_t> TargetsOf(const clsLinks& list) {
    std::vector<std::int32_t> targets;
    targets.reserve(list.Links().size());
    for (const clsLink& link : list) {
        targets.push_back(link.lLinkNo());
    }
    return targets;
}

}  // namespace

bool clsVocab::HoldsOrdinary(const clsWord& word) const {
    return word.objParentVocab() == this && IsOrdObjNo(word.nNoNo()) && mcolVocabWords.Holds(word);
}

void clsVocab::RetireNumbers(const clsWord& word) {
    mcolLookUpIndex.Retire(word.nNoNo(), word);
    const auto [first, last] = mLoadedAliases.equal_range(word.nNoNo());
    for (auto alias = first; alias != last; ++alias) {
        mcolLookUpIndex.Retire(alias->second, word);
    }
}

void clsVocab::MarkOwnerChanged() {
    if (mobjOwner != nullptr) {
        mobjOwner->MarkChanged();
    }
}

clsWords clsVocab::Remove(clsWord& objWordToRemove) {
    clsWords result;
    if (!HoldsOrdinary(objWordToRemove)) {
        mChannels.Log(
            "clsVocab:Remove was called with a word which was not contained in its "
            "vocabulary",
            ltWarn);
        return result;
    }
    MarkOwnerChanged();
    OrdinaryWeightsChanged();
    AppendAll(result, objWordToRemove.RmAllNextLinks(), mChannels);
    AppendAll(result, objWordToRemove.RmAllPrevLinks(), mChannels);
    AppendAll(result, objWordToRemove.RmAllConLinks(), mChannels);
    mcolVocabWords.RemoveEntry(objWordToRemove);
    RetireNumbers(objWordToRemove);
    --mlWordsCount;
    if (mobjOwner != nullptr) {
        mobjOwner->WordRemoved(objWordToRemove);
    }
    return result;
}

void clsVocab::Merge(clsWord& objTargetMergeWord, clsWord& objSourceMergeWord) {
    clsWord& target = objTargetMergeWord;
    clsWord& source = objSourceMergeWord;
    if (&target == &source) {
        mChannels.Log("clsVocab:Merge was called to merge a word into itself", ltWarn);
        return;
    }
    if (!HoldsOrdinary(target) || !HoldsOrdinary(source)) {
        mChannels.Log(
            "clsVocab:Merge was called with a word which was not contained in its "
            "vocabulary",
            ltWarn);
        return;
    }
    MarkOwnerChanged();
    OrdinaryWeightsChanged();
    // Each of the source's lists joins the target's, and the neighbours' mirrors turn to the
    // target. The source's lists are read afresh at each step: a source linked to itself has
    // had its other lists redirected by the steps before.
    struct Step {
        LinkDirection own;
        LinkDirection mirror;
    };
    for (const Step step :
         {Step{ldPrevious, ldNext}, Step{ldNext, ldPrevious}, Step{ldContextual, ldContextual}}) {
        const clsLinks& sourceList = source.Links(step.own);
        const std::vector<std::int32_t> neighbours = TargetsOf(sourceList);
        const std::int32_t copied = target.Links(step.own).Copy(sourceList, mChannels);
        if (step.own == ldContextual) {
            mlConOccsCount = SaturatingAdd(mlConOccsCount, copied);
        } else {
            mlOrdOccsCount = SaturatingAdd(mlOrdOccsCount, copied);
        }
        for (const std::int32_t number : neighbours) {
            if (clsWord* neighbour = Resolve(number)) {
                neighbour->Links(step.mirror).Redirect(source.nNoNo(), target.nNoNo(), mChannels);
            }
        }
    }
    // Takes the source's own totals off again: the copies put them on the target.
    Remove(source);
}

void clsVocab::Edit(clsWord& objEditWord, const std::string& strNewString) {
    MarkOwnerChanged();
    if (objEditWord.objParentVocab() != this) {
        mChannels.MsgBox(
            "clsVocab:Edit was called with a word which was not contained in its vocabulary",
            mbWarning);
        return;
    }
    clsWords& set = IsOrdObjNo(objEditWord.nNoNo()) ? mcolVocabWords : mcolCtrlWordSet;
    if (!set.Holds(objEditWord)) {
        // A removed word is filed nowhere; its text alone changes.
        objEditWord.strWord(strNewString);
        return;
    }
    if (strNewString.empty()) {
        mChannels.MsgBox("clsVocab:Edit was called with an empty text", mbWarning);
        return;
    }
    if (!set.Rekey(objEditWord, strNewString)) {
        mChannels.MsgBox(
            "clsVocab:Edit was called with a text which another word of its "
            "vocabulary already has",
            mbWarning);
        return;
    }
    OrdinaryWeightsChanged();
    objEditWord.strWord(strNewString);
    mcolLookUpIndex.Replace(objEditWord.nNoNo(), objEditWord);
}

clsWords clsVocab::PurgeConExcluded() {
    clsWords result;
    if (mobjOwner == nullptr) {
        return result;
    }
    // Each excluded word's contextual list is cleared with the mirrors its partners hold, as
    // RmAllConLinks does, but a partner's mirrors are only marked as they go and taken out of
    // its list in one pass at the end: a list that loses many links is walked once. Each
    // partner list's running total, as it would be after each removal, is kept beside it.
    struct Marked {
        std::int32_t total;
        clsLinks::GoneMarks gone;
    };
    std::unordered_map<clsLinks*, Marked> marked;
    for (clsWord* word : mcolVocabWords) {
        if (!mobjOwner->IsExcluded(ContentForm(word->strWord()))) {
            continue;
        }
        clsLinks& list = word->colConLinks();
        const auto own = marked.find(&list);
        std::vector<std::int32_t> targets;
        targets.reserve(list.Links().size());
        for (std::size_t i = 0; i < list.Links().size(); ++i) {
            if (own == marked.end() || i >= own->second.gone.size() || !own->second.gone[i]) {
                targets.push_back(list.Links()[i].lLinkNo());
            }
        }
        result.Add(word, false, false, mChannels);
        for (const std::int32_t target : targets) {
            clsWord* partner = Resolve(target);
            if (partner == nullptr) {
                mChannels.Log("clsWord:RmAllConLinks tried to remove objno " +
                                  std::to_string(target) + " which no longer exists!",
                              ltWarn);
                break;
            }
            clsLinks& mirrors = partner->colConLinks();
            std::int32_t removed = 0;
            const auto [entry, added] = marked.try_emplace(&mirrors, Marked{mirrors.lOccs(), {}});
            if (mirrors.MarkGone(word->nNoNo(), removed, entry->second.gone)) {
                entry->second.total = SaturatingSub(entry->second.total, removed);
            } else if (added) {
                marked.erase(entry);
            }
            if (IsOrdObjNo(partner->nNoNo())) {
                mlConOccsCount = SaturatingSub(mlConOccsCount, removed);
            }
            result.Add(partner, false, false, mChannels);
        }
        const auto mine = marked.find(&list);
        const std::int32_t total = mine == marked.end() ? list.lOccs() : mine->second.total;
        if (IsOrdObjNo(word->nNoNo())) {
            mlConOccsCount = SaturatingSub(mlConOccsCount, total);
        }
        if (mine != marked.end()) {
            marked.erase(mine);
        }
        list = clsLinks();
        mChannels.Update(*word);
    }
    for (auto& [list, marks] : marked) {
        list->RemoveGone(marks.gone, marks.total);
    }
    OrdinaryWeightsChanged();
    return result;
}

}  // namespace ovrin
