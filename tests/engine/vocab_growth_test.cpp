// The record of the vocabulary's growth during an import.
#include <sstream>

#include <gtest/gtest.h>

#include "corpus.h"
#include "engine/import.h"
#include "engine/ovrin.h"
#include "engine/vocab_growth.h"
#include "support/recording_channels.h"

namespace ovrin {
namespace {

TEST(VocabGrowthTest, AnImportIsSampledFromStartToFinishInBoundedPoints) {
    test::RecordingChannels channels;
    clsOvrin ovrin{channels};
    VocabGrowth growth;
    // Start sets the first point at sentence 0 with the current word count, here 0 for a new
    // ovrin.
    growth.Start(ovrin.colVocab().lWordsCount());
    std::istringstream text(bench::GenerateCorpus(30000));
    ImportProgress progress;
    // The import notes growth points through this pointer while it reads.
    progress.growth = &growth;
    std::int64_t sentences = 0;
    ovrin.Import(text, progress, &sentences);
    // Finish adds the last point with the total sentences read and the final word count.
    growth.Finish(sentences, ovrin.colVocab().lWordsCount());

    const std::vector<GrowthPoint>& points = growth.Points();
    ASSERT_GT(points.size(), 100u);
    EXPECT_LT(points.size(), VocabGrowth::kMaxPoints);
    EXPECT_EQ(points.front().sentences, 0);
    EXPECT_EQ(points.front().words, 0);
    EXPECT_EQ(points.back().sentences, sentences);
    EXPECT_EQ(points.back().words, ovrin.colVocab().lWordsCount());
    // Sentence counts must strictly rise from point to point; word counts must never fall.
    for (std::size_t i = 1; i < points.size(); ++i) {
        EXPECT_GT(points[i].sentences, points[i - 1].sentences);
        EXPECT_GE(points[i].words, points[i - 1].words);
    }
}

TEST(VocabGrowthTest, ThinningKeepsTheStartAndEvenSpacing) {
    VocabGrowth growth;
    growth.Start(5);
    const std::uint64_t started = growth.Generation();
    for (std::int64_t s = 1; s <= 5000; ++s) {
        // 5000 notes with words equal to 5 + s are enough to force thinning, as the stride check
        // below shows.
        growth.Note(s, static_cast<std::int32_t>(5 + s));
    }
    EXPECT_GT(growth.Generation(), started);
    const auto& points = growth.Points();
    EXPECT_EQ(points.front().sentences, 0);
    EXPECT_EQ(points.front().words, 5);
    EXPECT_LT(points.size(), VocabGrowth::kMaxPoints);
    // After thinning, the points stand at multiples of the stride.
    const std::int64_t stride = points[2].sentences - points[1].sentences;
    EXPECT_GT(stride, 1);
    for (std::size_t i = 2; i < points.size(); ++i) {
        EXPECT_EQ(points[i].sentences - points[i - 1].sentences, stride);
        EXPECT_EQ(points[i].words, 5 + points[i].sentences);
    }
    // Start drops all earlier points, leaving only the new start point.
    growth.Start(7);  // a new import starts afresh
    EXPECT_EQ(growth.Points().size(), 1u);
}

}  // namespace
}  // namespace ovrin
