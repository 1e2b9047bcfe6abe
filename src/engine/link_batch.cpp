#include "engine/link_batch.h"

#include <algorithm>
#include <bit>
#include <limits>
#include <utility>

#include "graph/channels.h"

namespace ovrin {

void AddRepeated(clsLinks& list, std::int32_t target, std::int64_t times, Channels& channels) {
    const clsLink* link = list.Add(target, 1, channels);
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

// Sorting goes by digits of at most this many bits of the key, a pass each: few enough
// places to write to that they stay in the cache.
constexpr int kMostDigitBits = 11;

// Applying, the source words are asked for this many runs ahead, and the index slots of the
// first kPrefetchTargets targets of the next run, so that the waits for memory overlap.
constexpr std::size_t kPrefetchWordRuns = 3;
constexpr std::uint32_t kPrefetchTargets = 8;
// Within a word's run, index slots are asked for this many additions ahead, and the links
// they name kLinksAhead additions ahead, once the slots have arrived.
constexpr std::uint32_t kSlotsAhead = kPrefetchTargets;
constexpr std::uint32_t kLinksAhead = kSlotsAhead / 2;

// Orders records by their key, no higher than highest, keeping the order of records with the
// same key: a radix sort, least significant digit first, whose passes are each stable. Returns
// the records sorted, in records or in room; places is scratch space. Neither vector gives
// up its room.
template <typename Record, typename KeyOf>
const std::vector<Record>& SortByKey(std::vector<Record>& records, std::vector<Record>& room,
                                     std::vector<std::uint32_t>& places, std::uint32_t highest,
                                     KeyOf keyOf) {
    const int bits = std::bit_width(highest);
    if (bits == 0) {
        return records;  // one key only
    }
    const int passes = (bits + kMostDigitBits - 1) / kMostDigitBits;
    const int digitBits = (bits + passes - 1) / passes;
    const std::uint32_t mask = (std::uint32_t{1} << digitBits) - 1;
    if (room.size() < records.size()) {
        room.resize(records.size());
    }
    std::vector<Record>* from = &records;
    std::vector<Record>* to = &room;
    for (int pass = 0; pass < passes; ++pass) {
        const int shift = pass * digitBits;
        places.assign(std::size_t{mask} + 1, 0);
        for (const Record& record : *from) {
            ++places[(keyOf(record) >> shift) & mask];
        }
        std::uint32_t place = 0;
        for (std::uint32_t& count : places) {
            place += std::exchange(count, place);
        }
        for (const Record& record : *from) {
            (*to)[places[(keyOf(record) >> shift) & mask]++] = record;
        }
        std::swap(from, to);
    }
    return *from;
}

// The list of the word in that direction, without a call.
clsLinks& ListOf(clsWord& word, LinkDirection direction) {
    return direction == ldPrevious ? word.colPrevLinks()
           : direction == ldNext   ? word.colNextLinks()
                                   : word.colConLinks();
}

}  // namespace

LinkBatch::LinkBatch() : mBuckets(std::size_t{1} << kBucketBits) {}

void LinkBatch::NoteSource(const clsWord& source) {
    mLastSource = &source;
    mLastKey = static_cast<Key>(std::int64_t{source.nNoNo()} + 2);
    mLastBucket = &mBuckets[mLastKey & ((Key{1} << kBucketBits) - 1)];
    mLastBucket->sources.push_back({mLastKey, const_cast<clsWord*>(&source)});
    mHighestSource = std::max(mHighestSource, mLastKey);
}

void LinkBatch::AddTimes(LinkDirection direction, std::int32_t target, std::int64_t times) {
    for (; times > 0; times -= kMostTimes) {
        const auto some = static_cast<std::uint32_t>(std::min(times, kMostTimes));
        mLastBucket->additions.push_back(
            {mLastKey, target, some, static_cast<std::uint32_t>(direction)});
        ++mSize;
    }
}

void LinkBatch::Clear() {
    for (Bucket& bucket : mBuckets) {
        bucket.additions.clear();
        bucket.sources.clear();
    }
    mSize = 0;
    mLastSource = nullptr;
    mLastBucket = nullptr;
    mHighestSource = 0;
}

void LinkBatch::Apply(Channels& channels, const std::function<void(const Applied&)>& applied) {
    if (mSize == 0) {
        return;
    }
    struct Emptied {
        LinkBatch& batch;
        ~Emptied() { batch.Clear(); }
    } emptied{*this};
    for (Bucket& bucket : mBuckets) {
        if (!bucket.additions.empty()) {
            ApplyBucket(bucket, channels, applied);
        }
    }
}

void LinkBatch::ApplyBucket(Bucket& bucket, Channels& channels,
                            const std::function<void(const Applied&)>& applied) {
    // Within a bucket the keys differ only above its bits.
    const Key highest = mHighestSource >> kBucketBits;
    const std::size_t count = bucket.additions.size();
    const Addition* const additions =
        SortByKey(bucket.additions, mSortedAdditions, mPlaces, highest,
                  [](const Addition& addition) { return addition.source >> kBucketBits; })
            .data();
    const Source* source =
        SortByKey(bucket.sources, mSortedSources, mPlaces, highest,
                  [](const Source& noted) { return noted.key >> kBucketBits; })
            .data();
    mRuns.clear();
    for (std::size_t i = 0; i < count; ++i) {
        const Key key = additions[i].source;
        if (i == 0 || key != additions[i - 1].source) {
            while (source->key != key) {  // every key of an addition has its source recorded
                ++source;
            }
            mRuns.push_back({source->word, static_cast<std::uint32_t>(i)});
        }
    }
    mRuns.push_back({nullptr, static_cast<std::uint32_t>(count)});
    const std::size_t runs = mRuns.size() - 1;
    for (std::size_t run = 0; run < runs; ++run) {
        if (run + kPrefetchWordRuns < runs) {
            const char* ahead = reinterpret_cast<const char*>(mRuns[run + kPrefetchWordRuns].word);
            __builtin_prefetch(ahead);
            __builtin_prefetch(ahead + 64);
        }
        if (run + 1 < runs) {
            PrefetchRun(additions, run + 1);
        }
        clsWord& word = *mRuns[run].word;
        std::int64_t ordinary = 0;
        std::int64_t contextual = 0;
        const std::uint32_t end = mRuns[run + 1].first;
        try {
            for (std::uint32_t i = mRuns[run].first; i < end; ++i) {
                // A long list takes many additions in a row: the slots of later targets are
                // asked for while this one is made.
                if (i + kSlotsAhead < end) {
                    const Addition& ahead = additions[i + kSlotsAhead];
                    ListOf(word, static_cast<LinkDirection>(ahead.direction)).Prefetch(ahead.target);
                }
                if (i + kLinksAhead < end) {
                    const Addition& ahead = additions[i + kLinksAhead];
                    ListOf(word, static_cast<LinkDirection>(ahead.direction))
                        .PrefetchLink(ahead.target);
                }
                const Addition& addition = additions[i];
                const auto direction = static_cast<LinkDirection>(addition.direction);
                AddRepeated(ListOf(word, direction), addition.target, addition.times, channels);
                (direction == ldContextual ? contextual : ordinary) += addition.times;
            }
        } catch (...) {
            applied({word, ordinary, contextual});
            throw;
        }
        applied({word, ordinary, contextual});
    }
}

void LinkBatch::PrefetchRun(const Addition* additions, std::size_t run) const {
    clsWord& word = *mRuns[run].word;
    const std::uint32_t end = std::min(mRuns[run + 1].first, mRuns[run].first + kPrefetchTargets);
    for (std::uint32_t i = mRuns[run].first; i < end; ++i) {
        const Addition& addition = additions[i];
        const clsLinks& list = ListOf(word, static_cast<LinkDirection>(addition.direction));
        list.Prefetch(addition.target);
        __builtin_prefetch(list.Links().data() + list.Count(), 1);  // where a new link goes
    }
}

}  // namespace ovrin
