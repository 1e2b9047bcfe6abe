/*
 * Tests the random choices made over the word graph, plus terminator checks and contextual
 * trimming. ScriptedFractions feeds the draws a fixed sequence of fractions. As the cases below
 * show, FractionForDraw(k, n) lands on the (k+1)th of n weight units. Each pick walks a list or
 * set in order, giving every entry a run of positions as long as its weight. The fixture builds
 * words with chosen link weights through its two helpers. A final seeded test checks that real
 * draws follow the weights.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "graph/random.h"
#include "graph/vocab.h"
#include "graph/vocab_owner.h"
#include "support/recording_channels.h"

namespace ovrin {
namespace {

using test::FatalEnd;
using test::LogCall;
using test::MsgBoxCall;
using test::RecordingChannels;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class NoOwner : public VocabOwner {
public:
    void MarkChanged() override {}
    bool IsExcluded(std::string_view) const override { return false; }
};

class WordChoiceTest : public ::testing::Test {
protected:
    RecordingChannels channels;
    NoOwner owner;
    clsVocab vocab{channels};

    void SetUp() override { vocab.Create(&owner); }

    // A word with next links to the given targets and weights, in that order.
    clsWord* WordWithNext(const char* text, std::initializer_list<std::pair<std::int32_t, int>> links) {
        clsWord* word = vocab.Add(text);
        for (const auto& [target, weight] : links) {
            for (int i = 0; i < weight; ++i) {
                // Each call adds one occurrence, so a weight of w takes w calls, and calls for one
                // target add up in a single link.
                word->AddOrdNextLink(target);
            }
        }
        return word;
    }

    // A single-word sentence learned `times` times: ordinary weight 2 x times.
    clsWord* Learned(const char* text, int times) {
        clsWord* word = vocab.Add(text);
        for (int i = 0; i < times; ++i) {
            word->AddOrdPrevLink(kSentenceStartObjNo);
            word->AddOrdNextLink(kSentenceEndObjNo);
        }
        return word;
    }
};

TEST_F(WordChoiceTest, GetRandomLinkDrawsByWeightInListOrder) {
    clsWord* b = vocab.Add("b");
    clsWord* c = vocab.Add("c");
    // In a's next list, b carries 3 and c carries 1: positions 1 to 3 of 4 go to b and position 4
    // to c.
    clsWord* a = WordWithNext("a", {{b->nNoNo(), 3}, {c->nNoNo(), 1}});
    a->AddOrdPrevLink(kSentenceStartObjNo);
    // The trailing 0.0 serves the previous-list draw, whose only link is the sentence start.
    ScriptedFractions draws({FractionForDraw(0, 4), FractionForDraw(1, 4), FractionForDraw(2, 4),
                             FractionForDraw(3, 4), 0.0});
    std::vector<clsWord*> drawn;
    for (int i = 0; i < 4; ++i) {
        drawn.push_back(a->GetRandomLink(ldNext));
    }
    EXPECT_THAT(drawn, ElementsAre(b, b, b, c));
    EXPECT_EQ(a->GetRandomLink(ldPrevious), vocab.Resolve(kSentenceStartObjNo));
    EXPECT_EQ(b->GetRandomLink(ldNext), nullptr);  // no links
}

TEST_F(WordChoiceTest, GetRandomLinkToAVanishedWordGivesNothing) {
    // No word has number 999, so the one link resolves to nothing and the draw gives null rather
    // than a word.
    clsWord* a = WordWithNext("a", {{999, 1}});
    EXPECT_EQ(a->GetRandomLink(ldNext), nullptr);
}

TEST_F(WordChoiceTest, GetRandomLinkWithAnotherDirectionEndsTheProgram) {
    clsWord* a = vocab.Add("a");
    // Only ldNext and ldPrevious are taken; any other direction shows an OK-only box and ends the
    // program, seen here as FatalEnd.
    EXPECT_THROW(a->GetRandomLink(ldContextual), FatalEnd);
    EXPECT_THAT(channels.msgBoxes,
                ElementsAre(MsgBoxCall{"Word:GetRandomLink has been given a direction which "
                                       "isn't forward or backward!",
                                       mbOkOnly}));
}

TEST_F(WordChoiceTest, IsValidTerminatorComparesTheShareOfTheControlLink) {
    // stop: 1 of its 10 next occurrences ended a sentence; only: all of them; never: none;
    // bare: no next links at all.
    clsWord* more = vocab.Add("more");
    clsWord* stop = WordWithNext("stop", {{kSentenceEndObjNo, 1}, {more->nNoNo(), 9}});
    clsWord* only = WordWithNext("only", {{kSentenceEndObjNo, 4}});
    clsWord* never = WordWithNext("never", {{more->nNoNo(), 5}});
    clsWord* bare = vocab.Add("bare");
    const struct {
        clsWord* word;
        float threshold;
        bool valid;
    } cases[] = {
        {stop, 0.0f, true},  {stop, 0.1f, true},  {stop, 0.11f, false}, {stop, 1.0f, false},
        {only, 1.0f, true},  {only, 0.0f, true},  {never, 0.0f, false}, {bare, 1.0f, true},
    };
    // A word passes when the control link is present and its share of the list reaches the
    // threshold. stop's share is 1 of 10, or 0.1, so it passes 0.1 and fails 0.11. never fails
    // even at 0 because the link is absent, while a word with no list at all passes.
    for (const auto& c : cases) {
        EXPECT_EQ(c.word->IsValidTerminator(ldNext, c.threshold), c.valid)
            << c.word->strWord() << " " << c.threshold;
    }
    // Starts are judged by the previous list and the sentence start.
    stop->AddOrdPrevLink(kSentenceStartObjNo);
    stop->AddOrdPrevLink(more->nNoNo());
    // stop's previous list now holds the start once and more once, a share of 0.5: it passes 0.5
    // and fails 0.6. more has no previous links, so it passes.
    EXPECT_TRUE(stop->IsValidTerminator(ldPrevious, 0.5f));
    EXPECT_FALSE(stop->IsValidTerminator(ldPrevious, 0.6f));
    EXPECT_TRUE(more->IsValidTerminator(ldPrevious, 1.0f));
    EXPECT_THAT(channels.logs, IsEmpty());

    // The contextual direction is refused with false and a warning that begins with the word's
    // text.
    EXPECT_FALSE(bare->IsValidTerminator(ldContextual, 0.0f));
    EXPECT_THAT(channels.logs,
                ElementsAre(LogCall{"bare:IsValidTerminator called with con mistakenly as order!",
                                    ltWarn}));
}

TEST_F(WordChoiceTest, ConWordStripsNonAlphanumericEnds) {
    const struct {
        const char* word;
        const char* con;
    } cases[] = {{"hello,", "hello"}, {"'don't'", "don't"}, {"--", ""}, {"you?", "you"},
                 {"\xE9t\xE9", "t"}};
    for (const auto& c : cases) {
        // Only the ends are trimmed of characters that are not letters or digits, so an inner
        // apostrophe stays and an all-punctuation word becomes empty.
        EXPECT_EQ(vocab.Add(c.word)->ConWord(), c.con) << c.word;
    }
}

TEST_F(WordChoiceTest, GetOrdRndWalksTheSetInOrder) {
    // A word's ordinary weight is its previous plus next occurrences, as the zeroed lists in a
    // later test confirm.
    clsWord* alpha = Learned("alpha", 3);  // weight 6: draws 1 to 6
    clsWord* beta = Learned("beta", 1);    // weight 2: draws 7 and 8
    ASSERT_EQ(vocab.lOrdOccsCount(), 8);
    ScriptedFractions draws({FractionForDraw(0, 8), FractionForDraw(5, 8), FractionForDraw(6, 8),
                             FractionForDraw(7, 8), FractionForDraw(6, 8)});
    EXPECT_EQ(vocab.GetOrdRnd(), alpha);
    EXPECT_EQ(vocab.GetOrdRnd(), alpha);
    EXPECT_EQ(vocab.GetOrdRnd(), beta);
    EXPECT_EQ(vocab.GetOrdRnd(), beta);
    // With the set's total given directly, the fifth fraction, 6 of 8, again lands on beta; a
    // total of 0 gives nothing.
    EXPECT_EQ(vocab.colVocabWords().GetOrdRnd(8), beta);
    EXPECT_EQ(vocab.colVocabWords().GetOrdRnd(0), nullptr);
    EXPECT_THAT(channels.logs, IsEmpty());
}

TEST_F(WordChoiceTest, GetOrdRndOfAnEmptyVocabularyIsNothing) {
    // With no words, or only an unlinked one, the total is 0 and there is nothing to draw.
    EXPECT_EQ(vocab.GetOrdRnd(), nullptr);
    vocab.Add("unlinked");
    EXPECT_EQ(vocab.GetOrdRnd(), nullptr);
}

TEST_F(WordChoiceTest, GetOrdRndWithAnOvercountedTotalDrawsAgainstWhatTheWordsCarry) {
    Learned("alpha", 1);
    clsWord* beta = Learned("beta", 1);
    // Sets the stored total by hand, far above the 4 that the two words carry.
    vocab.lOrdOccsCount(100);
    // 90 of 100 falls past the words; the second draw, against their 4, gives beta.
    ScriptedFractions draws({FractionForDraw(89, 100), FractionForDraw(3, 4)});
    EXPECT_EQ(vocab.GetOrdRnd(), beta);
    const LogCall warning{
        "The main vocabulary collection :GetOrdRnd was passed 100 which is too many occurences.",
        ltWarn};
    EXPECT_THAT(channels.logs, ElementsAre(warning));
}

TEST_F(WordChoiceTest, GetOrdRndWhenNoWordCarriesWeightEndsWithNothing) {
    clsWord* alpha = Learned("alpha", 1);
    // The lists' own totals are zeroed, while the vocabulary total stays at 2. The walk then finds
    // no weight anywhere, logs once and returns null.
    alpha->colNextLinks().lOccs(0);
    alpha->colPrevLinks().lOccs(0);
    ASSERT_EQ(vocab.lOrdOccsCount(), 2);
    EXPECT_EQ(vocab.GetOrdRnd(), nullptr);
    EXPECT_EQ(channels.logs.size(), 1u);
}

TEST_F(WordChoiceTest, GetConRndDrawsByContextualWeightInSetOrder) {
    clsWord* a = vocab.Add("apple");
    clsWord* b = vocab.Add("berry");
    clsWord* none = vocab.Add("nothing");
    a->AddConLink(b->nNoNo(), 3);
    b->AddConLink(a->nNoNo(), 1);
    clsWords set;
    set.Add(none, false, false, channels);
    set.Add(a, false, false, channels);
    set.Add(b, false, false, channels);
    // nothing has no contextual links and takes no positions; an empty set, or one holding only
    // weightless words, gives null with no log or message.
    set.Add(a, false, false, channels);  // twice: two chances
    // Total 3 + 1 + 3 = 7: draws 1-3 apple, 4 berry, 5-7 apple again.
    ScriptedFractions draws({FractionForDraw(2, 7), FractionForDraw(3, 7), FractionForDraw(4, 7)});
    EXPECT_EQ(set.GetConRnd(channels), a);
    EXPECT_EQ(set.GetConRnd(channels), b);
    EXPECT_EQ(set.GetConRnd(channels), a);

    clsWords withoutLinks;
    withoutLinks.Add(none, false, false, channels);
    EXPECT_EQ(withoutLinks.GetConRnd(channels), nullptr);
    EXPECT_EQ(clsWords().GetConRnd(channels), nullptr);
    EXPECT_THAT(channels.logs, IsEmpty());
    EXPECT_THAT(channels.msgBoxes, IsEmpty());
}

// Proportions over many seeded draws, with bounds far wider than chance can reach.
TEST_F(WordChoiceTest, SeedDrawsFollowTheWeights) {
    clsWord* heavy = Learned("heavy", 3);
    Learned("light", 1);
    // The fixed seed makes the 4000 draws repeatable. heavy carries 6 of the 8 weights, so three
    // quarters of the draws are expected to land on it.
    SeedRandom(12345);
    int heavyCount = 0;
    for (int i = 0; i < 4000; ++i) {
        heavyCount += vocab.GetOrdRnd() == heavy ? 1 : 0;
    }
    EXPECT_GT(heavyCount, 2700);  // expected 3000, sd 27
    EXPECT_LT(heavyCount, 3300);
}

}  // namespace
}  // namespace ovrin
