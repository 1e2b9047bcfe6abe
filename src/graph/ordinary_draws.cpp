#include "graph/ordinary_draws.h"

#include <algorithm>
#include <bit>

#include "graph/word.h"

namespace ovrin {
namespace {

std::int64_t OrdinaryWeight(const clsWord& word) {
    return static_cast<std::int64_t>(word.colNextLinks().lOccs()) + word.colPrevLinks().lOccs();
}

std::size_t LowBit(std::size_t i) {
    return i & (~i + 1);
}

// Numbers up to this far past the count of words get a slot of their own; a file may number
// its words sparsely, but not make the table of places unbounded.
std::size_t PlaceableNumbers(std::size_t words) {
    return 4 * words + 4096;
}

// Learning a long text with draws made notes every word; past this many, making the draws
// again at the next one is cheaper than keeping the notes.
std::size_t NoteLimit(std::size_t words) {
    return words / 4 + 1024;
}

}  // namespace

void OrdinaryDraws::Note(std::int32_t objNo) {
    if (!mExact || mTouched.size() >= NoteLimit(mWeights.size())) {
        Reset();
        return;
    }
    mTouched.push_back(objNo);
}

void OrdinaryDraws::Make(const std::vector<clsWord*>& words) {
    *this = OrdinaryDraws();
    mMade = true;
    mWeights.reserve(words.size());
    for (const clsWord* word : words) {
        mWeights.push_back(OrdinaryWeight(*word));
    }
    mTree = mWeights;
    const std::size_t count = mTree.size();
    for (std::size_t i = 1; i <= count; ++i) {
        mTotal += mWeights[i - 1];
        mBelowZero += mWeights[i - 1] < 0 ? 1 : 0;
        if (const std::size_t parent = i + LowBit(i); parent <= count) {
            mTree[parent - 1] += mTree[i - 1];
        }
    }
    for (std::size_t place = 0; place < count; ++place) {
        Place(*words[place], place);
    }
    mLast = words.empty() ? nullptr : words.back();
}

void OrdinaryDraws::Place(const clsWord& word, std::size_t place) {
    const std::int32_t objNo = word.nNoNo();
    const auto slot = static_cast<std::size_t>(objNo);
    if (objNo < 1 || slot >= PlaceableNumbers(mWeights.size())) {
        mExact = false;
        return;
    }
    if (slot >= mPlaceOf.size()) {
        mPlaceOf.resize(std::max(slot + 1, mPlaceOf.size() * 2), 0);
    }
    if (mPlaceOf[slot] != 0) {
        mExact = false;  // two words of one number: a note could mean either
        return;
    }
    mPlaceOf[slot] = static_cast<std::int32_t>(place + 1);
}

void OrdinaryDraws::Append(const clsWord& word) {
    const std::int64_t weight = OrdinaryWeight(word);
    const std::size_t i = mWeights.size() + 1;
    mWeights.push_back(weight);
    mTree.push_back(weight + SumTo(i - 1) - SumTo(i - LowBit(i)));
    mTotal += weight;
    mBelowZero += weight < 0 ? 1 : 0;
    Place(word, i - 1);
    mLast = &word;
}

void OrdinaryDraws::Update(const std::vector<clsWord*>& words) {
    const std::size_t made = mWeights.size();
    if (!mMade || words.size() < made || (made > 0 && words[made - 1] != mLast)) {
        Make(words);
        return;
    }
    for (std::size_t place = made; place < words.size(); ++place) {
        Append(*words[place]);
    }
    if (!mExact && !mTouched.empty()) {
        Make(words);
        return;
    }
    for (const std::int32_t objNo : mTouched) {
        const auto slot = static_cast<std::size_t>(objNo);
        // A number without a place is a word outside the list, which no draw reaches.
        if (objNo >= 1 && slot < mPlaceOf.size() && mPlaceOf[slot] != 0) {
            const auto place = static_cast<std::size_t>(mPlaceOf[slot] - 1);
            SetWeight(place, OrdinaryWeight(*words[place]));
        }
    }
    mTouched.clear();
}

void OrdinaryDraws::SetWeight(std::size_t place, std::int64_t weight) {
    const std::int64_t old = mWeights[place];
    if (weight == old) {
        return;
    }
    mWeights[place] = weight;
    mTotal += weight - old;
    mBelowZero += (weight < 0 ? 1 : 0) - (old < 0 ? 1 : 0);
    for (std::size_t i = place + 1; i <= mTree.size(); i += LowBit(i)) {
        mTree[i - 1] += weight - old;
    }
}

std::int64_t OrdinaryDraws::SumTo(std::size_t count) const {
    std::int64_t sum = 0;
    for (std::size_t i = count; i > 0; i -= LowBit(i)) {
        sum += mTree[i - 1];
    }
    return sum;
}

// The Fenwick tree's descent: the longest run of places whose sum stays below r. With no
// weight below zero the sums never fall, so the place after that run is the first to reach r.
std::size_t OrdinaryDraws::Search(std::int64_t r) const {
    const std::size_t count = mTree.size();
    std::size_t run = 0;
    for (std::size_t step = std::bit_floor(count); step > 0; step >>= 1) {
        if (run + step <= count && mTree[run + step - 1] < r) {
            run += step;
            r -= mTree[run - 1];
        }
    }
    return run;
}

std::size_t OrdinaryDraws::Walk(std::int64_t r) const {
    for (std::size_t place = 0; place < mWeights.size(); ++place) {
        r -= mWeights[place];
        if (r <= 0) {
            return place;
        }
    }
    return mWeights.size();
}

clsWord* OrdinaryDraws::Find(const std::vector<clsWord*>& words, std::int64_t r) {
    Update(words);
    const std::size_t place = mBelowZero > 0 ? Walk(r) : Search(r);
    return place < words.size() ? words[place] : nullptr;
}

std::int64_t OrdinaryDraws::Total(const std::vector<clsWord*>& words) {
    Update(words);
    return mTotal;
}

}  // namespace ovrin
