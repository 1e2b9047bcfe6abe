/*
 * Tests how clsOvrin learns ordinary links from tokenised sentences. It checks each word's
 * previous and next lists, the control words -1 and -2, the totals, word numbering and what the
 * browser channel hears. Learn feeds a text sentence by sentence through Analyze, while other
 * tests call AddOrdLinks on one token list. Edge cases cover empty sentences, case of first words,
 * odd bytes, over-long words and running out of object numbers, and a generated corpus checks the
 * invariants at scale.
 */
#include <limits>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "corpus.h"
#include "engine/ovrin.h"
#include "engine/sentence.h"
#include "support/graph_checks.h"
#include "support/recording_channels.h"

namespace ovrin {
namespace {

using test::InvariantsHold;
using test::LinksOf;
using test::RecordingChannels;
using ::testing::ElementsAre;
using ::testing::Pair;

// Relies on GetSentenceTokens taking each sentence off the front of text; the loop ends only once
// text is empty.
void Learn(clsOvrin& ovrin, std::string_view text) {
    while (!text.empty()) {
        ovrin.Analyze(GetSentenceTokens(text));
    }
}

TEST(Learning, TheCatSat) {
    RecordingChannels channels;
    clsOvrin ovrin(channels);
    const clsWords sentence = ovrin.AddOrdLinks(GetTokens("the cat sat"));
    const clsVocab& vocab = ovrin.colVocab();
    clsWord* sat = vocab.Find("sat");
    clsWord* cat = vocab.Find("cat");
    clsWord* the = vocab.Find("the");

    // New words are numbered from 1 in the order they are taken, last token first (sat, cat, the),
    // which is also the order of the returned sentence.
    EXPECT_EQ(sat->nNoNo(), 1);
    EXPECT_EQ(cat->nNoNo(), 2);
    EXPECT_EQ(the->nNoNo(), 3);
    EXPECT_THAT(LinksOf(sat->colPrevLinks()), ElementsAre(Pair(2, 1)));
    // -1 follows the last word and -2 precedes the first, one link each way.
    EXPECT_THAT(LinksOf(sat->colNextLinks()), ElementsAre(Pair(-1, 1)));
    EXPECT_THAT(LinksOf(cat->colPrevLinks()), ElementsAre(Pair(3, 1)));
    EXPECT_THAT(LinksOf(cat->colNextLinks()), ElementsAre(Pair(1, 1)));
    EXPECT_THAT(LinksOf(the->colPrevLinks()), ElementsAre(Pair(-2, 1)));
    EXPECT_THAT(LinksOf(the->colNextLinks()), ElementsAre(Pair(2, 1)));
    EXPECT_THAT(LinksOf(vocab.Resolve(-1)->colPrevLinks()), ElementsAre(Pair(1, 1)));
    EXPECT_THAT(LinksOf(vocab.Resolve(-2)->colNextLinks()), ElementsAre(Pair(3, 1)));
    // Three tokens each add one previous and one next link, for 6. The control words' own lists
    // add nothing, as the empty-sentence test shows.
    EXPECT_EQ(vocab.lOrdOccsCount(), 6);
    EXPECT_EQ(vocab.lConOccsCount(), 0);
    EXPECT_EQ(vocab.lWordsCount(), 3);
    EXPECT_THAT(sentence.Items(), ElementsAre(sat, cat, the));
    EXPECT_TRUE(ovrin.bChangedFlag());
    // The browser hears of each new word and of every link's word, in the order they change.
    EXPECT_THAT(channels.addedWords, ElementsAre(-1, -2, 1, 2, 3));
    EXPECT_THAT(channels.updatedWords, ElementsAre(-1, 1, 1, 2, 2, 3, 3, -2));
    EXPECT_TRUE(InvariantsHold(vocab));
}

TEST(Learning, ARepeatedWordLinksToItself) {
    clsOvrin ovrin(Channels::None());
    const clsWords sentence = ovrin.AddOrdLinks(GetTokens("very very good"));
    clsWord* very = ovrin.colVocab().Find("very");
    clsWord* good = ovrin.colVocab().Find("good");
    // The repeated word links to itself in both directions with weight 1 each, and the total still
    // comes to 6.
    EXPECT_THAT(LinksOf(very->colPrevLinks()), ElementsAre(Pair(very->nNoNo(), 1), Pair(-2, 1)));
    EXPECT_THAT(LinksOf(very->colNextLinks()),
                ElementsAre(Pair(good->nNoNo(), 1), Pair(very->nNoNo(), 1)));
    EXPECT_THAT(sentence.Items(), ElementsAre(good, very, very));
    EXPECT_EQ(ovrin.colVocab().lOrdOccsCount(), 6);
    EXPECT_TRUE(InvariantsHold(ovrin.colVocab()));
}

TEST(Learning, ASentenceWithoutTokensLinksTheControlWordsOnly) {
    clsOvrin ovrin(Channels::None());
    for (const char* text : {"...", "   ", ". . \r\n"}) {
        std::string_view rest = text;
        const clsWords sentence = ovrin.AddOrdLinks(GetSentenceTokens(rest));
        EXPECT_EQ(sentence.Count(), 0);
    }
    const clsVocab& vocab = ovrin.colVocab();
    // Each of the three empty sentences adds one link between the control words, 3 in all. The
    // total, the word count and the change flag stay untouched.
    EXPECT_THAT(LinksOf(vocab.Resolve(-1)->colPrevLinks()), ElementsAre(Pair(-2, 3)));
    EXPECT_THAT(LinksOf(vocab.Resolve(-2)->colNextLinks()), ElementsAre(Pair(-1, 3)));
    EXPECT_FALSE(ovrin.bChangedFlag());
    EXPECT_EQ(vocab.lOrdOccsCount(), 0);
    EXPECT_EQ(vocab.lWordsCount(), 0);
    EXPECT_TRUE(InvariantsHold(vocab));
}

TEST(Learning, OnlyTheFirstWordOfASentenceIsLowered) {
    clsOvrin ovrin(Channels::None());
    Learn(ovrin, "Paris is nice. I like Paris. paris? OK");
    const clsVocab& vocab = ovrin.colVocab();
    // Find ignores case. The stored spelling comes from the word's first meeting as a sentence's
    // first word, lowered; "I", also first in its sentence, keeps its capital while "OK" is
    // lowered.
    EXPECT_EQ(vocab.Find("PARIS")->strWord(), "paris");  // met first as a sentence's first word
    EXPECT_EQ(vocab.Find("i")->strWord(), "I");
    EXPECT_EQ(vocab.Find("ok")->strWord(), "ok");
    EXPECT_EQ(vocab.lWordsCount(), 7);  // paris is nice I like ok, and "paris?" is its own word
    EXPECT_NE(vocab.Find("paris?"), nullptr);
}

TEST(Learning, OddBytesAreLearnedAsWordCharacters) {
    clsOvrin ovrin(Channels::None());
    // The explicit length of 13 keeps the NUL. The tab and NUL inside the second token stay as
    // word characters, so there are three words.
    const std::string text("a\x01\x7F\x80\xFF b\tc\0d e", 13);
    Learn(ovrin, text);
    EXPECT_EQ(ovrin.colVocab().lWordsCount(), 3);
    EXPECT_NE(ovrin.colVocab().Find(std::string_view("b\tc\0d", 5)), nullptr);
    EXPECT_TRUE(InvariantsHold(ovrin.colVocab()));
}

TEST(Learning, AWordTooLongForTheFileIsLearnedCutToTheLongestItCanHold) {
    clsOvrin ovrin(Channels::None());
    const TokenList tokens{std::string(kLongestWordText + 10, 'x'), "blob"};
    ovrin.AddOrdLinks(tokens);
    // The second add finds the word cut to kLongestWordText x's, so its previous list counts 2.
    ovrin.AddOrdLinks(tokens);  // the cut word is found again, not added twice
    EXPECT_EQ(ovrin.colVocab().lWordsCount(), 2);
    const clsWord* cut = ovrin.colVocab().Find(std::string(kLongestWordText, 'x'));
    ASSERT_NE(cut, nullptr);
    EXPECT_EQ(cut->colPrevLinks().lOccs(), 2);
}

TEST(Learning, WhenObjectNumbersRunOutNewWordsAreRefusedAndTheRestGoesOn) {
    RecordingChannels channels;
    clsOvrin ovrin(channels);
    Learn(ovrin, "known words.");
    // Leaves one number before the 32-bit maximum.
    ovrin.colVocab().mlNextObjNo(std::numeric_limits<std::int32_t>::max() - 1);
    Learn(ovrin, "one new.");  // one number left: "one" and "new" need two
    // Neither sentence adds a word: a sentence whose new words outnumber the numbers left adds
    // none of them.
    Learn(ovrin, "two more new.");
    EXPECT_EQ(ovrin.colVocab().lWordsCount(), 2);
    EXPECT_EQ(channels.msgBoxes.size(), 1u);  // told once, not for every sentence
    Learn(ovrin, "known new.");  // one new word takes the last number
    Learn(ovrin, "words known.");  // known words are still learned
    EXPECT_EQ(ovrin.colVocab().lWordsCount(), 3);
    EXPECT_EQ(ovrin.colVocab().NumbersLeft(), 0);
    // "words" is followed by the end-of-sentence link from the first sentence and by "known" from
    // the last: two targets.
    EXPECT_EQ(LinksOf(ovrin.colVocab().Find("words")->colNextLinks()).size(), 2u);
    EXPECT_TRUE(InvariantsHold(ovrin.colVocab()));
}

TEST(Learning, AGeneratedCorpusKeepsEveryInvariant) {
    clsOvrin ovrin(Channels::None());
    bench::CorpusOptions options;
    options.distinctWords = 3000;
    const std::string corpus = bench::GenerateCorpus(60000, options);
    std::string_view rest = corpus;
    std::int64_t tokens = 0;
    while (!rest.empty()) {
        const TokenList sentence = GetSentenceTokens(rest);
        tokens += static_cast<std::int64_t>(sentence.size());
        ovrin.Analyze(sentence);
    }
    const clsVocab& vocab = ovrin.colVocab();
    // Every token adds exactly two ordinary occurrences.
    EXPECT_EQ(vocab.lOrdOccsCount(), 2 * tokens);
    EXPECT_GT(vocab.lWordsCount(), 1000);
    // Numbers were handed out from 1 with no gaps.
    EXPECT_EQ(vocab.mlNextObjNo(), vocab.lWordsCount() + 1);
    EXPECT_TRUE(InvariantsHold(vocab));
}

}  // namespace
}  // namespace ovrin
