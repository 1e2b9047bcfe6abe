// LinkBatch gathers link additions to make them later, a list at a time. Learning a text adds
// each word's links as the sentences go, and the lists of a large vocabulary are seldom in the
// cache: a batch sorted by source word touches each list once for all its additions, while
// every list still receives exactly its own additions in the order they were made, so that
// lists, weights, totals and warnings come out as adding them one by one leaves them.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "graph/word.h"

namespace ovrin {

class Channels;

// Adds times links of weight 1 towards target to the list, as that many Add calls one after
// another would: the weight and the running total stop at the same edge. A weight that is not
// positive is warned about at every add, so those adds stay single.
void AddRepeated(clsLinks& list, std::int32_t target, std::int64_t times, Channels& channels);

class LinkBatch {
public:
    LinkBatch();

    // Records times additions of weight 1 towards target to the source word's list of that
    // direction. The word must keep its number until Apply. The batch finds the word again
    // without the vocabulary, so it may be filled and applied on a thread that does not own
    // the vocabulary (when no one else touches the word's lists).
    void Add(const clsWord& source, LinkDirection direction, std::int32_t target,
             std::int64_t times = 1) {
        if (&source != mLastSource) {
            NoteSource(source);
        }
        if (times == 1) {  // the usual case
            mLastBucket->additions.push_back(
                {mLastKey, target, 1, static_cast<std::uint32_t>(direction)});
            ++mSize;
        } else {
            AddTimes(direction, target, times);
        }
    }

    // How many additions are waiting.
    std::size_t Size() const { return mSize; }
    bool Empty() const { return mSize == 0; }

    // What Apply has made of one word's lists: the number of additions to its ordinary lists
    // (next and previous) and to its contextual list, each counted times over.
    struct Applied {
        clsWord& word;
        std::int64_t ordinary;
        std::int64_t contextual;
    };

    // Makes every waiting addition with AddRepeated, warnings going to channels: each list its
    // own in the order they were recorded. Each word whose lists grew is told to applied once
    // its additions are made (also when one of them throws). The batch is empty afterwards,
    // also when an add throws: what was not made by then is dropped.
    void Apply(Channels& channels, const std::function<void(const Applied&)>& applied);

private:
    // A source word's number + 2, so that the control words' numbers count from 0 too.
    using Key = std::uint32_t;
    struct Addition {
        Key source;
        std::int32_t target;
        std::uint32_t times : 30;
        std::uint32_t direction : 2;
    };
    // A source word, recorded once for each run of additions it makes.
    struct Source {
        Key key;
        clsWord* word;
    };
    // The additions are filed by the lowest bits of their source's key as they come, so that
    // sorting them is a small sort per bucket, done in the cache.
    static constexpr int kBucketBits = 10;
    struct Bucket {
        std::vector<Addition> additions;
        std::vector<Source> sources;
    };
    // Where the additions of one source word begin in a sorted bucket.
    struct Run {
        clsWord* word;
        std::uint32_t first;
    };

    void NoteSource(const clsWord& source);
    void AddTimes(LinkDirection direction, std::int32_t target, std::int64_t times);
    // Sorts the bucket by source and applies it.
    void ApplyBucket(Bucket& bucket, Channels& channels,
                     const std::function<void(const Applied&)>& applied);
    // Starts loading what applying the run's first additions reads.
    void PrefetchRun(const Addition* additions, std::size_t run) const;
    void Clear();

    std::vector<Bucket> mBuckets;
    std::size_t mSize = 0;
    const clsWord* mLastSource = nullptr;
    Key mLastKey = 0;
    Bucket* mLastBucket = nullptr;
    Key mHighestSource = 0;
    // Room for sorting, kept from one bucket to the next.
    std::vector<Addition> mSortedAdditions;
    std::vector<Source> mSortedSources;
    std::vector<Run> mRuns;
    std::vector<std::uint32_t> mPlaces;
};

}  // namespace ovrin
