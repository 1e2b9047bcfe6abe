/*
 * Summarizes a vocabulary in one pass over its words. Each word's link counts per direction feed a
 * sorted spread and the totals, and its occurrences feed a bounded min-heap that keeps the most
 * frequent words. The heaviest contextual pairs take a second pass over every contextual link
 * through the same bounded heap, which then folds the two directions of a pair into one.
 * FrequenciesByRank and LinkCountHistogram make the plot series from the same word list.
 */
#include "engine/statistics.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <functional>
#include <queue>

#include "graph/vocab.h"
#include "graph/word.h"

namespace ovrin {
namespace {

// Ordered as the three arrays of OvrinStatistics are indexed: previous, next, contextual.
constexpr LinkDirection kDirections[] = {ldPrevious, ldNext, ldContextual};

std::int64_t Occurrences(const clsWord& word) {
    return word.colNextLinks().lOccs();
}

// The value at rank ceil(p * n) of the sorted values (nearest rank).
std::int64_t Percentile(const std::vector<std::int64_t>& sorted, double p) {
    const auto n = static_cast<double>(sorted.size());
    // Rank is at least 1 and at most n, so sorted must not be empty. With 4 values, p 0.25 gives
    // rank 1 (the least) and p 0.99 gives ceil(3.96) = 4 (the most).
    auto rank = static_cast<std::size_t>(std::max(1.0, std::ceil(p * n)));
    return sorted[std::min(rank, sorted.size()) - 1];
}

LinkSpread Spread(std::vector<std::int64_t> counts) {
    if (counts.empty()) {
        return {};
    }
    // Sorts its own copy, because Percentile needs ascending order.
    std::sort(counts.begin(), counts.end());
    return {counts.front(),           Percentile(counts, 0.25), Percentile(counts, 0.5),
            Percentile(counts, 0.75), Percentile(counts, 0.99), counts.back()};
}

// Keeps the `limit` greatest items seen, by `Less`; ends with them greatest first.
template <typename T, typename Less>
class TopItems {
  public:
    // Greater flips less, so the queue's top is the least kept item and is the one pushed out.
    TopItems(std::size_t limit, Less less) : mLimit(limit), mHeap(Greater{less}) {}

    void Offer(const T& item) {
        if (mLimit == 0) {
            return;
        }
        if (mHeap.size() < mLimit) {
            mHeap.push(item);
        } else if (mHeap.top() < item) {
            mHeap.pop();
            mHeap.push(item);
        }
    }

    std::vector<T> Take() {
        std::vector<T> items;
        for (; !mHeap.empty(); mHeap.pop()) {
            items.push_back(mHeap.top());
        }
        // Popping yields the least first, and reversing gives the greatest first.
        std::reverse(items.begin(), items.end());
        return items;
    }

  private:
    struct Greater {
        Less less;
        bool operator()(const T& a, const T& b) const { return less(b, a); }
    };
    std::size_t mLimit;
    std::priority_queue<T, std::vector<T>, Greater> mHeap;
};

// A word by its occurrences, ties going to the older word.
struct Counted {
    std::int64_t occurrences;
    const clsWord* word;
    bool operator<(const Counted& other) const {
        if (occurrences != other.occurrences) {
            return occurrences < other.occurrences;
        }
        // On equal occurrences the smaller nNoNo ranks greater, so it is kept and listed first.
        return word->nNoNo() > other.word->nNoNo();
    }
};

// One contextual link, heavier first, ties by the words' numbers.
struct Directed {
    std::int32_t weight;
    const clsWord* from;
    std::int32_t to;
    bool operator<(const Directed& other) const {
        if (weight != other.weight) {
            return weight < other.weight;
        }
        if (from->nNoNo() != other.from->nNoNo()) {
            return from->nNoNo() > other.from->nNoNo();
        }
        // Ties fall to the smaller source number, then the smaller target, which makes the order
        // total.
        return to > other.to;
    }
};

auto ByOrder = [](const auto& a, const auto& b) { return a < b; };

// The heaviest pairs from the heaviest links. A pair's heavier direction has at most
// 2 * (limit - 1) links above it when the pair is among the `limit` heaviest, so the
// 2 * limit heaviest links hold every one of them.
std::vector<ContextualPair> HeaviestPairs(const clsVocab& vocab, std::size_t limit) {
    TopItems<Directed, decltype(ByOrder)> top(2 * limit, ByOrder);
    for (const clsWord* word : vocab.colVocabWords()) {
        for (const clsLink& link : word->colConLinks()) {
            top.Offer({link.lOccs(), word, link.lLinkNo()});
        }
    }
    std::vector<ContextualPair> pairs;
    // Links come heaviest first, so the first direction met of a pair carries its larger weight
    // and the other is skipped: with a to b at 5 and b to a at 3, the pair is listed once with
    // weight 5.
    for (const Directed& link : top.Take()) {
        if (pairs.size() == limit) {
            break;
        }
        // A target that Resolve gives no word for is listed with empty text.
        const clsWord* to = vocab.Resolve(link.to);
        const std::int32_t a = std::min(link.from->nNoNo(), link.to);
        const std::int32_t b = std::max(link.from->nNoNo(), link.to);
        // Pairs are compared unordered, by their smaller and larger numbers.
        const bool listed = std::any_of(pairs.begin(), pairs.end(), [&](const auto& pair) {
            return std::min(pair.first.objNo, pair.second.objNo) == a &&
                   std::max(pair.first.objNo, pair.second.objNo) == b;
        });
        if (!listed) {
            pairs.push_back({{link.from->nNoNo(), link.from->strWord()},
                             {link.to, to ? to->strWord() : std::string()},
                             link.weight});
        }
    }
    return pairs;
}

}  // namespace

OvrinStatistics ComputeStatistics(const clsVocab& vocab, std::size_t topWords,
                                  std::size_t topPairs) {
    OvrinStatistics stats;
    stats.words = vocab.lWordsCount();
    stats.ordinaryOccurrences = vocab.lOrdOccsCount();
    stats.contextualOccurrences = vocab.lConOccsCount();

    const std::size_t count = vocab.colVocabWords().Count();
    std::array<std::vector<std::int64_t>, 3> links;
    for (std::vector<std::int64_t>& list : links) {
        list.reserve(count);
    }
    TopItems<Counted, decltype(ByOrder)> frequent(topWords, ByOrder);
    for (const clsWord* word : vocab.colVocabWords()) {
        for (std::size_t i = 0; i < links.size(); ++i) {
            // The count is stored widened to 64 bits and summed into that direction's total.
            const std::int32_t n = word->Links(kDirections[i]).Count();
            links[i].push_back(n);
            stats.distinctLinks[i] += n;
        }
        frequent.Offer({Occurrences(*word), word});
    }
    for (std::size_t i = 0; i < links.size(); ++i) {
        stats.linksPerWord[i] = Spread(std::move(links[i]));
    }
    for (const Counted& counted : frequent.Take()) {
        stats.mostFrequent.push_back(
            {{counted.word->nNoNo(), counted.word->strWord()}, counted.occurrences});
    }
    stats.heaviestPairs = HeaviestPairs(vocab, topPairs);
    return stats;
}

std::vector<std::int64_t> FrequenciesByRank(const clsVocab& vocab) {
    std::vector<std::int64_t> frequencies;
    frequencies.reserve(static_cast<std::size_t>(vocab.colVocabWords().Count()));
    for (const clsWord* word : vocab.colVocabWords()) {
        frequencies.push_back(Occurrences(*word));
    }
    std::sort(frequencies.begin(), frequencies.end(), std::greater<>());
    return frequencies;
}

std::vector<std::int64_t> LinkCountHistogram(const clsVocab& vocab, LinkDirection direction) {
    // Starts with the zero bucket, so a vocabulary without words gives {0}. It grows only to the
    // highest bucket used.
    std::vector<std::int64_t> buckets(1, 0);
    for (const clsWord* word : vocab.colVocabWords()) {
        // Negative counts are taken as 0.
        const auto n = static_cast<std::uint32_t>(std::max(0, word->Links(direction).Count()));
        // bit_width puts 1 link in bucket 1, 2 to 3 in bucket 2 and 4 to 7 in bucket 3. For 5
        // links, bit_width(5) = 3.
        const std::size_t bucket = n == 0 ? 0 : static_cast<std::size_t>(std::bit_width(n));
        if (bucket >= buckets.size()) {
            buckets.resize(bucket + 1, 0);
        }
        ++buckets[bucket];
    }
    return buckets;
}

}  // namespace ovrin
