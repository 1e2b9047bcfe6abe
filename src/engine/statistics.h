// What an ovrin's vocabulary looks like as a whole: its counts, its most frequent words, how
// many links its words have, its heaviest contextual pairs, and the series the statistics
// plots draw. Everything is computed from the vocabulary as it is at the call; only ordinary
// words count (the sentence start and end words stand for no word of a text).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/reply_explanation.h"

namespace ovrin {

class clsVocab;

// How many links the words have in one of their lists: the least, the quartiles, the 99th
// percentile (nearest rank) and the most. All 0 for a vocabulary without words.
struct LinkSpread {
    std::int64_t min = 0;
    std::int64_t q1 = 0;
    std::int64_t median = 0;
    std::int64_t q3 = 0;
    std::int64_t p99 = 0;
    std::int64_t max = 0;
};

struct WordFrequency {
    ExplainedWord word;
    // Times the word was learned: each learned occurrence adds one to its next links.
    std::int64_t occurrences = 0;
};

// Two words tied by context, each pair once, with the larger weight of its two directions.
struct ContextualPair {
    ExplainedWord first;
    ExplainedWord second;
    std::int32_t weight = 0;
};

struct OvrinStatistics {
    std::int32_t words = 0;
    std::int32_t ordinaryOccurrences = 0;    // the vocabulary's lOrdOccsCount
    std::int32_t contextualOccurrences = 0;  // the vocabulary's lConOccsCount
    // Distinct links (one per target) over all words, by list: previous, next, contextual.
    std::array<std::int64_t, 3> distinctLinks{};
    std::array<LinkSpread, 3> linksPerWord{};
    std::vector<WordFrequency> mostFrequent;    // most frequent first, ties by object number
    std::vector<ContextualPair> heaviestPairs;  // heaviest first
};

// The statistics, with at most `topWords` frequent words and `topPairs` contextual pairs.
OvrinStatistics ComputeStatistics(const clsVocab& vocab, std::size_t topWords = 20,
                                  std::size_t topPairs = 10);

// Every word's occurrences, most frequent first: frequency against rank.
std::vector<std::int64_t> FrequenciesByRank(const clsVocab& vocab);

// How many words have no links in the list of that direction (element 0), then how many have
// 1, 2 to 3, 4 to 7, 8 to 15, ... links (element i + 1 counts 2^i to 2^(i+1) - 1); no
// trailing empty buckets.
std::vector<std::int64_t> LinkCountHistogram(const clsVocab& vocab, LinkDirection direction);

}  // namespace ovrin
