// LinkBatch gathers link additions to make them later, a few lists at a time. Learning a text
// adds each word's links as the sentences go, and the lists of a large vocabulary are seldom
// in the cache: a batch files the additions by source word as they come and makes them a
// bucket of words at a time, so that a list takes many of its additions while it is in the
// cache. Every list still receives exactly its own additions in the order they were made, so
// lists, weights and totals come out as adding them one by one leaves them; warnings come in
// the order the lists are made.
#pragma once

#include <atomic>
#include <cstddef>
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
    // direction. The word must stay alive until Apply. The batch keeps the word itself, so
    // it may be filled and applied on a thread that does not own the vocabulary (when no one
    // else touches the word's lists).
    void Add(clsWord& source, LinkDirection direction, std::int32_t target,
             std::int64_t times = 1) {
        Add(source, source.nNoNo(), direction, target, times);
    }
    // Add for a source whose number sourceNo is known, so that the word is not read.
    void Add(clsWord& source, std::int32_t sourceNo, LinkDirection direction, std::int32_t target,
             std::int64_t times = 1) {
        if (&source != mLastSource) {
            mLastSource = &source;
            mLastBucket = &mBuckets[BucketOf(sourceNo)];
        }
        if (times == 1) {  // the usual case
            mLastBucket->push_back({&source, target, 1, static_cast<std::uint32_t>(direction)});
            ++mSize;
        } else {
            AddTimes(direction, target, times);
        }
    }

    // How many additions are waiting.
    std::size_t Size() const { return mSize; }
    bool Empty() const { return mSize == 0; }

    // What Apply has made of a word's lists in a row: the number of additions to its
    // ordinary lists (next and previous) and to its contextual list, each counted times over.
    struct Applied {
        clsWord& word;
        std::int64_t ordinary;
        std::int64_t contextual;
    };

    // Makes every waiting addition with AddRepeated, warnings going to channels: each list its
    // own in the order they were recorded. Each run of additions to one word is told to
    // applied once made (also when one of them throws). The batch is empty afterwards, also
    // when an add throws: what was not made by then is dropped.
    void Apply(Channels& channels, const std::function<void(const Applied&)>& applied);

    // Apply shared by threads: each thread calling it takes the next bucket no one has taken
    // from next, tells starting which, makes it as Apply does, and so on until no bucket is
    // left. Buckets hold different lists, so the threads never touch the same list. On a
    // failure, no thread takes another bucket and the failure is thrown. Once every thread is
    // done, the batch must be emptied with Clear.
    static constexpr std::size_t kBucketCount = std::size_t{1} << 10;
    void ApplyShared(std::atomic<std::size_t>& next, Channels& channels,
                     const std::function<void(const Applied&)>& applied,
                     const std::function<void(std::size_t bucket)>& starting);
    void Clear();

private:
    struct Addition {
        clsWord* source;
        std::int32_t target;
        std::uint32_t times : 30;
        std::uint32_t direction : 2;
    };
    // The additions are filed by the lowest bits of their source's number as they come, and
    // made a bucket at a time: all of a word's additions are in its bucket, in order, and a
    // bucket's lists are few enough to stay in the cache while it is made.
    using Bucket = std::vector<Addition>;
    static std::size_t BucketOf(std::int32_t number) {
        return static_cast<std::uint32_t>(number) & (kBucketCount - 1);
    }

    void AddTimes(LinkDirection direction, std::int32_t target, std::int64_t times);
    void ApplyBucket(const Bucket& bucket, Channels& channels,
                     const std::function<void(const Applied&)>& applied);

    std::vector<Bucket> mBuckets;
    std::size_t mSize = 0;
    clsWord* mLastSource = nullptr;
    Bucket* mLastBucket = nullptr;
};

}  // namespace ovrin
