/*
 * Makes the link additions a LinkBatch has gathered, bucket by bucket, through AddRepeated. Add
 * files each addition in the bucket of its source word, reusing the last bucket while the source
 * stays the same. Apply makes every bucket on one thread. ApplyShared lets threads take buckets
 * from a shared atomic counter. Either way, each run of additions to one word is reported to
 * applied with its ordinary and contextual totals, even when an add throws; Apply empties the
 * batch itself, while after ApplyShared the caller must call Clear.
 */
#include "engine/link_batch.h"

#include <algorithm>

#include "graph/channels.h"

namespace ovrin {

void AddRepeated(clsLinks& list, std::int32_t target, std::int64_t times, Channels& channels) {
    const clsLink* link = list.Add(target, 1, channels);
    // Single adds go on while the link's weight is not positive, since each such add is warned
    // about; after that the rest go in steps of at most INT32_MAX. For times 5: the first add
    // leaves weight 1, so the loop stops with times 4, and one Add of 4 follows.
    while (--times > 0 && link->lOccs() <= 0) {
        link = list.Add(target, 1, channels);
    }
    while (times > 0) {
        const std::int64_t step = std::min<std::int64_t>(times, INT32_MAX);
        list.Add(target, static_cast<std::int32_t>(step), channels);
        times -= step;
    }
}

namespace {

// The most times one recorded addition holds; more are recorded as several.
constexpr std::int64_t kMostTimes = (std::int64_t{1} << 30) - 1;

// Applying, the additions are read this many ahead, the source word of an addition is asked
// for kWordsAhead additions ahead, the index slot of its target half as many ahead, and the
// link the slot names a quarter as many ahead, so that the waits for memory overlap.
constexpr std::size_t kRecordsAhead = 64;
constexpr std::size_t kWordsAhead = 16;
constexpr std::size_t kSlotsAhead = kWordsAhead / 2;
constexpr std::size_t kLinksAhead = kSlotsAhead / 2;

// The list of the word in that direction, without a call.
clsLinks& ListOf(clsWord& word, std::uint32_t direction) {
    return direction == ldPrevious ? word.colPrevLinks()
           : direction == ldNext   ? word.colNextLinks()
                                   : word.colConLinks();
}

}  // namespace

LinkBatch::LinkBatch() : mBuckets(kBucketCount) {}

void LinkBatch::AddTimes(LinkDirection direction, std::int32_t target, std::int64_t times) {
    // Each record's count must fit the 30-bit times field, so large counts are split: times 2^31
    // becomes records of 2^30-1, 2^30-1 and 2.
    for (; times > 0; times -= kMostTimes) {
        const auto some = static_cast<std::uint32_t>(std::min(times, kMostTimes));
        mLastBucket->push_back(
            {mLastSource, target, some, static_cast<std::uint32_t>(direction)});
        ++mSize;
    }
}

void LinkBatch::Clear() {
    for (Bucket& bucket : mBuckets) {
        bucket.clear();
    }
    mSize = 0;
    // Resetting the cached source makes the next Add look up its bucket again rather than push
    // into a cleared one.
    mLastSource = nullptr;
    mLastBucket = nullptr;
}

void LinkBatch::Apply(Channels& channels, const std::function<void(const Applied&)>& applied) {
    if (mSize == 0) {
        return;
    }
    // The destructor empties the batch whether the loop ends normally or an add throws.
    struct Emptied {
        LinkBatch& batch;
        ~Emptied() { batch.Clear(); }
    } emptied{*this};
    for (const Bucket& bucket : mBuckets) {
        ApplyBucket(bucket, channels, applied);
    }
}

void LinkBatch::ApplyShared(std::atomic<std::size_t>& next, Channels& channels,
                            const std::function<void(const Applied&)>& applied,
                            const std::function<void(std::size_t bucket)>& starting) {
    for (std::size_t bucket = next.fetch_add(1, std::memory_order_relaxed); bucket < kBucketCount;
         bucket = next.fetch_add(1, std::memory_order_relaxed)) {
        if (mBuckets[bucket].empty()) {
            continue;
        }
        starting(bucket);
        try {
            ApplyBucket(mBuckets[bucket], channels, applied);
        } catch (...) {
            // Once next is at kBucketCount, every other thread's next fetch_add returns
            // kBucketCount or more, so no thread takes a new bucket.
            next.store(kBucketCount, std::memory_order_relaxed);
            throw;
        }
    }
}

void LinkBatch::ApplyBucket(const Bucket& bucket, Channels& channels,
                            const std::function<void(const Applied&)>& applied) {
    const std::size_t count = bucket.size();
    // Warms the first kWordsAhead source words, two cache lines each, before the loop's own
    // lookahead takes over.
    for (std::size_t i = 0; i < count && i < kWordsAhead; ++i) {
        __builtin_prefetch(bucket[i].source);
        __builtin_prefetch(reinterpret_cast<const char*>(bucket[i].source) + 64);
    }
    for (std::size_t first = 0; first < count;) {
        clsWord& word = *bucket[first].source;
        std::int64_t ordinary = 0;
        std::int64_t contextual = 0;
        try {
            // A run ends where the source changes. Words sharing a bucket may interleave, so one
            // word can form several runs, each reported on its own.
            for (; first < count && bucket[first].source == &word; ++first) {
                if (first + kRecordsAhead < count) {
                    __builtin_prefetch(&bucket[first + kRecordsAhead]);
                }
                if (first + kWordsAhead < count) {
                    const char* ahead =
                        reinterpret_cast<const char*>(bucket[first + kWordsAhead].source);
                    __builtin_prefetch(ahead);
                    __builtin_prefetch(ahead + 64);
                }
                if (first + kSlotsAhead < count) {
                    const Addition& ahead = bucket[first + kSlotsAhead];
                    const clsLinks& list = ListOf(*ahead.source, ahead.direction);
                    list.Prefetch(ahead.target);
                    // The place a new link goes to.
                    __builtin_prefetch(list.Links().data() + list.Count(), 1);
                }
                if (first + kLinksAhead < count) {
                    const Addition& ahead = bucket[first + kLinksAhead];
                    ListOf(*ahead.source, ahead.direction).PrefetchLink(ahead.target);
                }
                const Addition& addition = bucket[first];
                AddRepeated(ListOf(word, addition.direction), addition.target, addition.times,
                            channels);
                (addition.direction == ldContextual ? contextual : ordinary) += addition.times;
            }
        } catch (...) {
            // Reports what the run made before the throw, so the totals agree with the lists.
            applied({word, ordinary, contextual});
            throw;
        }
        applied({word, ordinary, contextual});
    }
}

}  // namespace ovrin
