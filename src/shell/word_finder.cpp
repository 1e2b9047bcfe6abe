/*
 * Keeps each row of the find index in one of two vectors. mSorted is ordered by folded text and
 * then by place; mTail holds unsorted entries that were added or renamed since the last Prepare. A
 * row's place comes from mNextPlace at Add and survives a Rename, so comparing places gives list
 * order. Searches binary-search mSorted, scan the whole tail and pick the match by place. Once the
 * tail passes kTailLimit, it is merged in before a search.
 */
#include "shell/word_finder.h"

#include <algorithm>
#include <iterator>

#include "text/casefold.h"

namespace ovrin {
namespace {

// Rows waiting unsorted; a search scans them one by one, so the tail stays short.
constexpr std::size_t kTailLimit = 4096;

bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && text.compare(0, prefix.size(), prefix) == 0;
}

}  // namespace

// Places only grow, so a later Add always sorts after every earlier row in list order.
void WordFinder::Add(std::int32_t lObjNo, std::string_view strText) {
    mTail.push_back(Entry{ToLower(strText), mNextPlace++, lObjNo});
}

void WordFinder::Remove(std::int32_t lObjNo, std::string_view strText) {
    Take(lObjNo, strText);
}

void WordFinder::Rename(std::int32_t lObjNo, std::string_view strOld, std::string_view strNew) {
    std::optional<Entry> entry = Take(lObjNo, strOld);
    if (!entry) {
        return;
    }
    // The entry keeps its place but leaves mSorted, because its new text may belong elsewhere in
    // the sort order; the next Prepare files it again.
    entry->folded = ToLower(strNew);
    mTail.push_back(std::move(*entry));
}

void WordFinder::Clear() {
    mSorted.clear();
    mTail.clear();
}

void WordFinder::Prepare() {
    if (mTail.empty()) {
        return;
    }
    // Ties go to place, so equal texts stay in list order. inplace_merge needs both halves sorted
    // by this same order.
    const auto byText = [](const Entry& a, const Entry& b) {
        return a.folded != b.folded ? a.folded < b.folded : a.place < b.place;
    };
    std::sort(mTail.begin(), mTail.end(), byText);
    // This is taken before the insert: [0, middle) is the old sorted run, and the sorted tail
    // follows it.
    const auto middle = static_cast<std::ptrdiff_t>(mSorted.size());
    mSorted.insert(mSorted.end(), std::make_move_iterator(mTail.begin()),
                   std::make_move_iterator(mTail.end()));
    mTail.clear();
    std::inplace_merge(mSorted.begin(), mSorted.begin() + middle, mSorted.end(), byText);
}

std::optional<WordFinder::Entry> WordFinder::Take(std::int32_t lObjNo, std::string_view strText) {
    const std::string folded = ToLower(strText);
    const auto sameRow = [lObjNo](const Entry& entry) { return entry.objNo == lObjNo; };
    const auto lower = std::lower_bound(
        mSorted.begin(), mSorted.end(), folded,
        [](const Entry& entry, const std::string& text) { return entry.folded < text; });
    // Stops at the end of the run under that text or at the row itself. With "cat"(5), "cat"(9),
    // "dog" and row 9 under "cat", it stops at "cat"(9); with row 4 it stops at "dog".
    auto found = std::find_if(lower, mSorted.end(), [&](const Entry& entry) {
        return entry.folded != folded || entry.objNo == lObjNo;
    });
    if (found == mSorted.end() || found->objNo != lObjNo) {
        // Not under that text: the tail, then (should the text have changed unseen) the rest.
        found = std::find_if(mTail.begin(), mTail.end(), sameRow);
        if (found != mTail.end()) {
            Entry entry = std::move(*found);
            mTail.erase(found);
            return entry;
        }
        // A full scan finds a row filed under a text other than strText.
        found = std::find_if(mSorted.begin(), mSorted.end(), sameRow);
        if (found == mSorted.end()) {
            return std::nullopt;
        }
    }
    Entry entry = std::move(*found);
    mSorted.erase(found);
    return entry;
}

const WordFinder::Entry* WordFinder::Locate(std::int32_t lObjNo,
                                            std::string_view strFolded) const {
    const auto lower = std::lower_bound(
        mSorted.begin(), mSorted.end(), strFolded,
        [](const Entry& entry, std::string_view text) { return entry.folded < text; });
    // Scans only the rows filed under exactly strFolded, then the tail.
    for (auto it = lower; it != mSorted.end() && it->folded == strFolded; ++it) {
        if (it->objNo == lObjNo) {
            return &*it;
        }
    }
    for (const Entry& entry : mTail) {
        if (entry.objNo == lObjNo) {
            return &entry;
        }
    }
    return nullptr;
}

std::optional<std::int32_t> WordFinder::Find(std::string_view strPrefix) {
    return Search(strPrefix, std::nullopt);
}

std::optional<std::int32_t> WordFinder::FindAfter(std::string_view strPrefix,
                                                  std::int32_t lAfterObjNo,
                                                  std::string_view strAfterText) {
    if (mTail.size() > kTailLimit) {
        Prepare();
    }
    const Entry* after = Locate(lAfterObjNo, ToLower(strAfterText));
    return Search(strPrefix, after != nullptr ? std::optional(after->place) : std::nullopt);
}

std::optional<std::int32_t> WordFinder::Search(std::string_view strPrefix,
                                               std::optional<std::uint64_t> after) {
    if (strPrefix.empty()) {
        return std::nullopt;
    }
    if (mTail.size() > kTailLimit) {
        Prepare();
    }
    const std::string prefix = ToLower(strPrefix);
    const Entry* first = nullptr;      // the first match in list order
    const Entry* firstAfter = nullptr;  // the first match after the given row
    // first ends as the match with the smallest place, and firstAfter as the smallest place beyond
    // after. With matches at places 3, 7 and 12: after 7 gives 12, and after 12 gives none, so the
    // choice wraps to 3.
    const auto consider = [&](const Entry& entry) {
        if (first == nullptr || entry.place < first->place) {
            first = &entry;
        }
        if (after && entry.place > *after &&
            (firstAfter == nullptr || entry.place < firstAfter->place)) {
            firstAfter = &entry;
        }
    };
    // Every text starting with prefix sorts at or after prefix and before any text that does not,
    // so the matches form one run from lower.
    const auto lower = std::lower_bound(
        mSorted.begin(), mSorted.end(), prefix,
        [](const Entry& entry, const std::string& text) { return entry.folded < text; });
    for (auto it = lower; it != mSorted.end() && StartsWith(it->folded, prefix); ++it) {
        consider(*it);
    }
    for (const Entry& entry : mTail) {
        if (StartsWith(entry.folded, prefix)) {
            consider(entry);
        }
    }
    const Entry* chosen = firstAfter != nullptr ? firstAfter : first;
    return chosen != nullptr ? std::optional(chosen->objNo) : std::nullopt;
}

}  // namespace ovrin
