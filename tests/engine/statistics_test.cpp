// An ovrin's statistics on a graph small enough to count by hand.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/ovrin.h"
#include "engine/sentence.h"
#include "engine/statistics.h"
#include "support/recording_channels.h"

namespace ovrin {
namespace {

using ::testing::ElementsAre;

class StatisticsTest : public ::testing::Test {
  protected:
    StatisticsTest() {
        // Learned last word first: sat 1, cat 2, the 3, ran 4, dog 5, a 6.
        for (std::string_view text : {"the cat sat.", "the cat ran.", "a dog sat."}) {
            ovrin.Analyze(GetSentenceTokens(text));
        }
        clsWord* cat = Word("cat");
        clsWord* dog = Word("dog");
        cat->AddConLink(dog->nNoNo(), 3);
        dog->AddConLink(cat->nNoNo(), 3);
        cat->AddConLink(Word("sat")->nNoNo(), 5);  // one way only
        dog->AddConLink(dog->nNoNo(), 1);          // to itself
    }

    clsWord* Word(const char* text) { return ovrin.colVocab().Find(text); }

    test::RecordingChannels channels;
    clsOvrin ovrin{channels};
};

std::vector<std::string> Texts(const std::vector<WordFrequency>& words) {
    std::vector<std::string> texts;
    for (const WordFrequency& word : words) {
        texts.push_back(word.word.text + " " + std::to_string(word.occurrences));
    }
    return texts;
}

std::vector<std::int64_t> AsVector(const LinkSpread& s) {
    return {s.min, s.q1, s.median, s.q3, s.p99, s.max};
}

TEST_F(StatisticsTest, CountsSpreadsFrequentWordsAndPairs) {
    const OvrinStatistics stats = ComputeStatistics(ovrin.colVocab(), 4, 10);
    EXPECT_EQ(stats.words, 6);
    EXPECT_EQ(stats.ordinaryOccurrences, 18);
    EXPECT_EQ(stats.contextualOccurrences, 12);
    EXPECT_THAT(stats.distinctLinks, ElementsAre(7, 7, 4));
    // Ties go to the older word; ran is the first of the words learned once.
    EXPECT_THAT(Texts(stats.mostFrequent), ElementsAre("sat 2", "cat 2", "the 2", "ran 1"));
    // Links per word: previous and next 1,1,1,1,1,2; contextual 0,0,0,0,2,2.
    EXPECT_THAT(AsVector(stats.linksPerWord[ldPrevious]), ElementsAre(1, 1, 1, 1, 2, 2));
    EXPECT_THAT(AsVector(stats.linksPerWord[ldNext]), ElementsAre(1, 1, 1, 1, 2, 2));
    EXPECT_THAT(AsVector(stats.linksPerWord[ldContextual]), ElementsAre(0, 0, 0, 2, 2, 2));
    // cat and dog are tied both ways but listed once; a one-way link and a word tied to
    // itself are pairs too.
    std::vector<std::string> pairs;
    for (const ContextualPair& pair : stats.heaviestPairs) {
        pairs.push_back(pair.first.text + "-" + pair.second.text + " " +
                        std::to_string(pair.weight));
    }
    EXPECT_THAT(pairs, ElementsAre("cat-sat 5", "cat-dog 3", "dog-dog 1"));
    EXPECT_EQ(ComputeStatistics(ovrin.colVocab(), 10, 1).heaviestPairs.size(), 1u);
}

TEST_F(StatisticsTest, PlotSeries) {
    EXPECT_THAT(FrequenciesByRank(ovrin.colVocab()), ElementsAre(2, 2, 2, 1, 1, 1));
    // Buckets: no links, 1, 2-3, 4-7, ...
    EXPECT_THAT(LinkCountHistogram(ovrin.colVocab(), ldNext), ElementsAre(0, 5, 1));
    EXPECT_THAT(LinkCountHistogram(ovrin.colVocab(), ldContextual), ElementsAre(4, 0, 2));
    for (int i = 0; i < 5; ++i) {
        Word("the")->AddOrdNextLink(100 + i);  // 1 + 5 = 6 next links: the 4-7 bucket
    }
    EXPECT_THAT(LinkCountHistogram(ovrin.colVocab(), ldNext), ElementsAre(0, 4, 1, 1));
}

TEST(StatisticsEmptyTest, AnEmptyVocabularyHasNothingToCount) {
    test::RecordingChannels channels;
    clsOvrin ovrin{channels};
    const OvrinStatistics stats = ComputeStatistics(ovrin.colVocab());
    EXPECT_EQ(stats.words, 0);
    EXPECT_THAT(stats.distinctLinks, ElementsAre(0, 0, 0));
    EXPECT_THAT(AsVector(stats.linksPerWord[ldNext]), ElementsAre(0, 0, 0, 0, 0, 0));
    EXPECT_TRUE(stats.mostFrequent.empty());
    EXPECT_TRUE(stats.heaviestPairs.empty());
    EXPECT_TRUE(FrequenciesByRank(ovrin.colVocab()).empty());
    EXPECT_THAT(LinkCountHistogram(ovrin.colVocab(), ldPrevious), ElementsAre(0));
}

}  // namespace
}  // namespace ovrin
