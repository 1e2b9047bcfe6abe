// WordStore keeps every word a vocabulary made, at an address that never changes. Words are
// made in blocks, so filling a large vocabulary allocates once per block rather than once
// for every word or two.
#pragma once

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

#include "graph/word.h"

namespace ovrin {

class WordStore {
public:
    // A fresh word after the last one.
    clsWord& emplace_back() { return Next(); }
    // The word moved in after the last one.
    clsWord& emplace_back(clsWord&& word) { return Next() = std::move(word); }

    // Drops the last word made; no other word moves.
    void pop_back() {
        --mCount;
        At(mCount) = clsWord();
    }

    std::size_t size() const { return mCount; }

private:
    static constexpr std::size_t kBlockWords = 64;

    clsWord& At(std::size_t index) { return mBlocks[index / kBlockWords][index % kBlockWords]; }
    clsWord& Next() {
        if (mCount == mBlocks.size() * kBlockWords) {
            mBlocks.push_back(std::make_unique<clsWord[]>(kBlockWords));
        }
        return At(mCount++);
    }

    std::vector<std::unique_ptr<clsWord[]>> mBlocks;
    std::size_t mCount = 0;
};

}  // namespace ovrin
