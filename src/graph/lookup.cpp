#include "graph/lookup.h"

#include <algorithm>

#include "graph/channels.h"
#include "graph/word.h"

namespace ovrin {
namespace {

// The array reaches numbers up to about twice the count filed: enough for numbers given out in
// order, and a number far beyond it costs a table entry, not an array up to it.
std::size_t ArrayLimit(std::int32_t count) {
    return 2 * static_cast<std::size_t>(count) + 64;
}

}  // namespace

std::int16_t clsLookUp::Add(std::int32_t lObjNo, clsWord& word, Channels& channels, bool resolves) {
    if (word.strWord().empty()) {
        channels.MsgBox("clsLookUp:Add - empty strWord passed!", mbError);
        return 0;
    }
    Entry& entry = Slot(lObjNo);
    if (entry != 0) {
        return 1;
    }
    entry = reinterpret_cast<Entry>(&word) | (resolves ? 0 : kNotResolving);
    ++mCount;
    return 0;
}

void clsLookUp::Replace(std::int32_t lObjNo, clsWord& word) {
    Entry& entry = Slot(lObjNo);
    if (entry == 0) {
        ++mCount;
    }
    entry = reinterpret_cast<Entry>(&word);
}

void clsLookUp::Retire(std::int32_t lObjNo, const clsWord& word) {
    const Entry* found = Find(lObjNo);
    if (found != nullptr && (*found & ~kNotResolving) == reinterpret_cast<Entry>(&word)) {
        Slot(lObjNo) |= kNotResolving;
    }
}

const std::string& clsLookUp::Item(std::int32_t lObjNo) const {
    static const std::string kNone;
    const Entry* found = Find(lObjNo);
    if (found == nullptr || *found == 0) {
        return kNone;
    }
    return reinterpret_cast<const clsWord*>(*found & ~kNotResolving)->strWord();
}

void clsLookUp::Reserve(std::size_t count) {
    mByNumber.reserve(
        std::max(mByNumber.size(), Place(0) + static_cast<std::size_t>(mCount) + count));
}

std::size_t clsLookUp::HeapBytes() const {
    // A node of the table holds the pair, three links and a colour.
    return mByNumber.capacity() * sizeof(Entry) +
           mFar.size() * (sizeof(std::pair<const std::uint32_t, Entry>) + 4 * sizeof(void*));
}

clsWord* clsLookUp::FarWord(std::int32_t lObjNo) const {
    if (mFar.empty()) {
        return nullptr;
    }
    const auto found = mFar.find(Place(lObjNo));
    return found == mFar.end() ? nullptr : Resolving(found->second);
}

const clsLookUp::Entry* clsLookUp::Find(std::int32_t lObjNo) const {
    const std::uint32_t place = Place(lObjNo);
    if (place < mByNumber.size()) {
        return &mByNumber[place];
    }
    const auto found = mFar.find(place);
    return found == mFar.end() ? nullptr : &found->second;
}

clsLookUp::Entry& clsLookUp::Slot(std::int32_t lObjNo) {
    const std::uint32_t place = Place(lObjNo);
    if (place < mByNumber.size()) {
        return mByNumber[place];
    }
    if (place >= ArrayLimit(mCount)) {
        return mFar[place];
    }
    mByNumber.resize(place + 1);
    // Numbers the array now reaches leave the table.
    while (!mFar.empty() && mFar.begin()->first <= place) {
        mByNumber[mFar.begin()->first] = mFar.begin()->second;
        mFar.erase(mFar.begin());
    }
    return mByNumber[place];
}

}  // namespace ovrin
