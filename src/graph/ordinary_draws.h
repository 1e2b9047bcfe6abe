// OrdinaryDraws makes the vocabulary's draw of a word by ordinary weight logarithmic. The draw
// walks the words in order, summing their ordinary weights (next plus previous running
// totals) until the sum reaches the number drawn; on a large vocabulary that is thousands of
// words for every reply. OrdinaryDraws keeps the weights in a Fenwick tree over the words'
// places, which finds the same word (the first whose running sum reaches the number) in
// about twenty steps, and is kept up to date word by word as learning changes weights.
//
// It is made on the first draw. The vocabulary says what changed since: Touched for a word
// whose weight may have changed (learning), Appended words are seen by their count, and Reset
// for anything else (removing, merging, loading, editing), which makes it again on the next
// draw. With any weight below zero, where sums may fall and a search would not find the
// walk's word, it walks the weights it keeps instead.
#pragma once

#include <cstdint>
#include <vector>

namespace ovrin {

class clsWord;

class OrdinaryDraws {
public:
    // The first of words, in order, by which their ordinary weights summed reach r (r counts
    // from 1); nullptr when the sum of all falls short. words must be the list the draws were
    // made for, changed since only as Touched, Reset or appending words says.
    clsWord* Find(const std::vector<clsWord*>& words, std::int64_t r);

    // The sum of the ordinary weights of words.
    std::int64_t Total(const std::vector<clsWord*>& words);

    // The word of that number may carry another weight now.
    void Touched(std::int32_t objNo) {
        if (mMade) {
            Note(objNo);
        }
    }

    // The words, their order or their weights may have changed in any way.
    void Reset() {
        if (mMade) {
            *this = OrdinaryDraws();
        }
    }

private:
    void Note(std::int32_t objNo);
    void Update(const std::vector<clsWord*>& words);
    void Make(const std::vector<clsWord*>& words);
    void Append(const clsWord& word);
    void Place(const clsWord& word, std::size_t place);
    void SetWeight(std::size_t place, std::int64_t weight);
    std::int64_t SumTo(std::size_t count) const;
    std::size_t Search(std::int64_t r) const;
    std::size_t Walk(std::int64_t r) const;

    bool mMade = false;
    bool mExact = true;  // every word has a place by its number, and no other word that place
    std::vector<std::int64_t> mWeights;  // by place in the list
    std::vector<std::int64_t> mTree;     // mTree[i - 1] sums places (i - lowbit(i), i]
    std::vector<std::int32_t> mPlaceOf;  // by object number: its place + 1, or 0
    std::vector<std::int32_t> mTouched;  // object numbers noted since the last draw
    const clsWord* mLast = nullptr;      // the last word of the list as made
    std::int64_t mTotal = 0;
    std::int64_t mBelowZero = 0;  // how many weights are below zero
};

}  // namespace ovrin
