// How the vocabulary grew during an import: the words known after so many sentences learned,
// sampled as the import goes. Sampling costs one comparison per sentence, and a long import
// keeps no more points than a short one: when the record is full, every other point goes and
// samples come half as often.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace ovrin {

struct GrowthPoint {
    std::int64_t sentences = 0;
    std::int32_t words = 0;
};

class VocabGrowth {
  public:
    // Starts a new record: the words known before the first sentence.
    void Start(std::int32_t words);
    // A sample after that many sentences; kept when it is due.
    void Note(std::int64_t sentences, std::int32_t words) {
        if (sentences >= mNextDue) {
            Add(sentences, words);
        }
    }
    // The last point, after the last sentence, whether due or not.
    void Finish(std::int64_t sentences, std::int32_t words);

    // The points, fewest sentences first; empty before the first import.
    const std::vector<GrowthPoint>& Points() const { return mPoints; }
    // Changes whenever the points change, so that a plot knows when to redraw.
    std::uint64_t Generation() const { return mGeneration; }

    static constexpr std::size_t kMaxPoints = 1024;

  private:
    void Add(std::int64_t sentences, std::int32_t words);

    std::vector<GrowthPoint> mPoints;
    std::int64_t mStride = 1;
    std::int64_t mNextDue = 1;
    std::uint64_t mGeneration = 0;
};

}  // namespace ovrin
