/*
 * Exercises the contextual side of clsOvrin: which words of a sentence count as content words, how
 * each turn's content words are linked with the conversation memory (last sentence, last reply,
 * reply before last), how AddConLinks weights and reports each pair, and how a subject word and a
 * seed are drawn from those links. The ContextualTest fixture feeds text through Analyze and reads
 * the links back as a map keyed by word numbers, so expected graphs can be built with AddPairs and
 * compared whole. Some tests use channels that refuse rlHigh output, to check that the links are
 * learned the same way without the messages.
 */
#include <limits>
#include <map>
#include <set>
#include <utility>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/exclusions.h"
#include "engine/ovrin.h"
#include "engine/sentence.h"
#include "graph/random.h"
#include "support/graph_checks.h"
#include "support/recording_channels.h"

namespace ovrin {
namespace {

using test::InvariantsHold;
using test::LinksOf;
using test::OutputCall;
using test::RecordingChannels;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Pair;

using ConLinks = std::map<std::pair<std::int32_t, std::int32_t>, std::int32_t>;

class ContextualTest : public ::testing::Test {
protected:
    RecordingChannels channels;
    clsExclusions exclusions;
    // Declared after channels because members are built in declaration order, so the channels
    // exist before the ovrin is built with them.
    clsOvrin ovrin{channels};

    void SetUp() override { ovrin.Initialise(&exclusions); }

    void Say(std::string_view text) {
        // Each GetSentenceTokens call takes the next sentence off the front of text, so the loop
        // analyses every sentence in order and ends once nothing is left.
        while (!text.empty()) {
            ovrin.Analyze(GetSentenceTokens(text));
        }
    }

    std::vector<std::string> ConTexts(const clsWords* words) const {
        std::vector<std::string> texts;
        // Keeps the list's own order; the tests show that content lists hold the latest word
        // first.
        for (const clsWord* word : *words) {
            texts.push_back(word->strWord());
        }
        return texts;
    }

    // The AddConLinks messages said since the last call.
    std::vector<std::string> TakeConMessages() {
        std::vector<std::string> said;
        // Only AddConLinks lines are kept, and each must be at rlHigh, but every recorded output
        // is cleared, so the next call sees only what was said after this one.
        for (const OutputCall& call : channels.outputs) {
            if (call.text.starts_with("AddConLinks")) {
                EXPECT_EQ(call.level, rlHigh) << call.text;
                said.push_back(call.text);
            }
        }
        channels.outputs.clear();
        return said;
    }

    // Every contextual link of the vocabulary as (from, to) -> weight.
    ConLinks AllConLinks() const {
        ConLinks links;
        for (const clsWord* word : ovrin.colVocab().colVocabWords()) {
            for (const clsLink& link : word->colConLinks()) {
                // A map gives a comparison that ignores order; the key is the from word's number
                // and the link's target number, the value is the weight.
                links[{word->nNoNo(), link.lLinkNo()}] = link.lOccs();
            }
        }
        return links;
    }

    // What linking two lists both ways adds.
    static void AddPairs(ConLinks& links, const clsWords& a, const clsWords& b) {
        for (const clsWord* x : a) {
            for (const clsWord* y : b) {
                // Both directions are counted, so a word found in both lists gets its self pair
                // twice, and a word repeated in a list adds once per repeat. Example: a = {apple},
                // b = {apple, berry} gives apple->apple 2, apple->berry 1 and berry->apple 1.
                ++links[{x->nNoNo(), y->nNoNo()}];
                ++links[{y->nNoNo(), x->nNoNo()}];
            }
        }
    }
};

TEST_F(ContextualTest, ContentWordsAreLongEnoughAndNotExcluded) {
    exclusions.Add("ABOUT");
    exclusions.Add("there ");  // a trailing space matches no content form
    Say("Hello, tell me about four pigeons there --");
    // The list runs newest first. 'tell' and 'four' fall short while the five-letter 'there'
    // stays, so by default five characters are enough. Punctuation counts toward the length
    // ('hello,'), '--' is dropped, and 'about' is out because 'ABOUT' matches it regardless of
    // case.
    EXPECT_THAT(ConTexts(ovrin.LastSentenceCon()), ElementsAre("there", "pigeons", "hello,"));

    ovrin.bExclude(false);
    // With exclusion off, 'about' is kept, once for each time it is said.
    Say("about pigeons about");
    EXPECT_THAT(ConTexts(ovrin.LastSentenceCon()), ElementsAre("about", "pigeons", "about"));

    // Raising the minimum to 8 drops the seven-letter 'pigeons'.
    ovrin.nMinConSize(8);
    Say("pigeons everywhere");
    EXPECT_THAT(ConTexts(ovrin.LastSentenceCon()), ElementsAre("everywhere"));
    // Without a word list there are no content words at all, which differs from an empty list.
    EXPECT_FALSE(ovrin.GetConWords(nullptr).has_value());
}

// S1, R1, S2, R2, S3: each reply is tied to the user's answer to it, one turn later.
TEST_F(ContextualTest, ConversationMemoryLinksEachReplyWithTheAnswerToIt) {
    // Fixing the seed makes the replies, and so r1, the same on every run.
    SeedRandom(3);
    Say("Purple elephants dance gracefully.");
    // The first sentence makes two link attempts, and with no reply yet both have nothing to link.
    EXPECT_THAT(TakeConMessages(), ElementsAre("AddConLinks: Nothing to link with!",
                                               "AddConLinks: Nothing to link with!"));
    ovrin.Reply();
    const clsWords r1 = *ovrin.LastReplyCon();
    ASSERT_FALSE(r1.empty());
    // Only one reply has been made, so there is no reply before last.
    EXPECT_EQ(ovrin.PrevReplyCon(), nullptr);

    Say("Elephants remember everything.");
    EXPECT_THAT(TakeConMessages(), ElementsAre("AddConLinks: Nothing to link with!",
                                               "AddConLinks: Nothing to link to!"));
    EXPECT_THAT(AllConLinks(), IsEmpty());
    const clsWords s2 = *ovrin.LastSentenceCon();
    ovrin.Reply();
    // The second reply moved R1 into the reply-before-last slot.
    EXPECT_EQ(ovrin.PrevReplyCon()->Items(), r1.Items());

    Say("Gracefully spoken, friend.");
    // Only R1 with S2, both ways, is expected: S3 adds no pairs of its own on this turn.
    ConLinks expected;
    AddPairs(expected, r1, s2);
    EXPECT_EQ(AllConLinks(), expected);
    // One message is said for each pair of list items in each direction, while the contextual
    // total grows by the lists' counts, also both ways.
    EXPECT_EQ(TakeConMessages().size(), 2 * r1.Items().size() * s2.Items().size());
    EXPECT_EQ(ovrin.colVocab().lConOccsCount(), 2 * r1.Count() * s2.Count());
    EXPECT_TRUE(InvariantsHold(ovrin.colVocab()));
}

TEST_F(ContextualTest, EachSentenceOfATurnLinksWithTheOneBeforeIt) {
    SeedRandom(8);
    Say("Purple elephants dance gracefully.");
    ovrin.Reply();
    const clsWords r1 = *ovrin.LastReplyCon();
    Say("Elephants remember everything.");
    const clsWords s2 = *ovrin.LastSentenceCon();
    ovrin.Reply();
    // Two sentences in one turn.
    Say("Gracefully spoken. Marvellous friend!");
    // The first sentence links the reply before last with S2, the second with the first.
    ConLinks expected;
    AddPairs(expected, r1, s2);
    clsWords first;
    // The first sentence's content list is rebuilt by hand because LastSentenceCon now holds the
    // second; Find returns the words Analyze already made.
    first.Add(ovrin.colVocab().Find("gracefully"), false, false, channels);
    first.Add(ovrin.colVocab().Find("spoken"), false, false, channels);
    AddPairs(expected, r1, first);
    EXPECT_EQ(AllConLinks(), expected);
    EXPECT_THAT(ConTexts(ovrin.LastSentenceCon()), ElementsAre("friend!", "marvellous"));
}

TEST_F(ContextualTest, APunctuationOnlyTurnLeavesAnEmptyListNotNothing) {
    // Only spaces and dots, so a sentence is read but yields no content words.
    Say(" ... ");
    ASSERT_NE(ovrin.LastSentenceCon(), nullptr);
    EXPECT_TRUE(ovrin.LastSentenceCon()->empty());
    // Nothing was learned, so the ovrin is not marked changed.
    EXPECT_FALSE(ovrin.bChangedFlag());
}

TEST_F(ContextualTest, AddConLinksPairsEveryWordBothListsHold) {
    clsVocab& vocab = ovrin.colVocab();
    clsWords from;
    clsWords to;
    from.Add(vocab.Add("apple"), false, false, channels);
    // Add returns the same vocabulary word each time, so from holds apple twice.
    from.Add(vocab.Add("apple"), false, false, channels);  // twice: two units
    to.Add(vocab.Find("apple"), false, false, channels);   // shared: a link to itself
    to.Add(vocab.Add("berry"), false, false, channels);
    ovrin.AddConLinks(&from, &to);
    // apple is word 1 and berry word 2, by order of creation. Each of the two apples in from pairs
    // with both entries of to, so apple->apple and apple->berry each get weight 2. Links run only
    // from from to to, so berry gains none, and the total is 2 x 2 = 4.
    EXPECT_THAT(LinksOf(vocab.Find("apple")->colConLinks()), ElementsAre(Pair(1, 2), Pair(2, 2)));
    EXPECT_THAT(LinksOf(vocab.Find("berry")->colConLinks()), IsEmpty());
    EXPECT_EQ(vocab.lConOccsCount(), 4);
    // One message per pair, walking the from list and, within it, the to list.
    EXPECT_THAT(TakeConMessages(),
                ElementsAre("AddConLinks: apple => apple", "AddConLinks: apple => berry",
                            "AddConLinks: apple => apple", "AddConLinks: apple => berry"));
    ovrin.AddConLinks(&from, nullptr);
    EXPECT_THAT(TakeConMessages(), ElementsAre("AddConLinks: Nothing to link to!"));
}

TEST(ContextualUnwatchedTest, LinksAreLearnedAlikeWhenNobodyTakesTheMessages) {
    // Channels that show nothing above Medium: no per-link message is made, the links are.
    struct UpToMedium : RecordingChannels {
        bool WantsOutput(RepLevel level) const override { return level <= rlMedium; }
    };
    RecordingChannels watched;
    UpToMedium unwatched;
    clsOvrin seen{watched};
    clsOvrin unseen{unwatched};
    for (clsOvrin* o : {&seen, &unseen}) {
        std::string_view text = "Apples grow slowly. Berries ripen slowly, apples quickly.";
        std::optional<clsWords> previous;
        // Mimics the chaining within one turn: each sentence's content words are linked from the
        // sentence before, and the first has nothing before it.
        while (!text.empty()) {
            const clsWords words = o->AddOrdLinks(GetSentenceTokens(text));
            std::optional<clsWords> current = o->GetConWords(&words);
            if (previous) {
                o->AddConLinks(&*previous, &*current);
            }
            previous = std::move(current);
        }
    }
    const clsWord* apples = unseen.colVocab().Find("apples");
    ASSERT_NE(apples, nullptr);
    EXPECT_EQ(LinksOf(apples->colConLinks()),
              LinksOf(seen.colVocab().Find("apples")->colConLinks()));
    // 'grow' is too short, so the first sentence gives apples and slowly; the second gives
    // berries, ripen, 'slowly,', apples and quickly. Linking 2 words to 5 gives 10 units, with one
    // message each when watched.
    EXPECT_EQ(unseen.colVocab().lConOccsCount(), 10);
    EXPECT_EQ(seen.colVocab().lConOccsCount(), 10);
    EXPECT_EQ(watched.outputs.size(), 10u);
    // The unwatched channels must not be handed any rlHigh message.
    for (const OutputCall& call : unwatched.outputs) {
        EXPECT_NE(call.level, rlHigh) << call.text;
    }
}

TEST(ContextualUnwatchedTest, AddingEachListsLinksAtOnceMatchesAddingThemOneByOne) {
    // Each case: the words of the two lists by index (repeats and shared words included), and
    // links the first word already has: (target index, weight) with weights that are not
    // positive (each add is warned about) or near the edge of the weight range.
    struct Case {
        std::vector<int> from;
        std::vector<int> to;
        std::vector<std::pair<int, std::int32_t>> before;
        std::int32_t conTotalBefore = 0;
    };
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    std::vector<int> many;
    for (int i = 0; i < 45; ++i) {
        // 45 entries over 37 words: 0 to 36, then 0 to 7 again.
        many.push_back(i % 37);  // past the scanned counts, with repeats
    }
    // The third case starts its weights and the total a few units below the int32 maximum, so the
    // two ways must agree even there; the last two pair a list with an empty one.
    const Case cases[] = {
        {{0, 1, 0, 2}, {3, 0, 3, 3, 4}, {}},
        {{0, 0, 0}, {1, 2, 1}, {{1, -2}, {2, 0}}},
        {{0, 1, 0}, {1, 0, 1}, {{1, kMax - 1}, {0, kMax - 3}}, kMax - 5},
        {many, many, {{3, -1}}},
        {{0}, {}, {}},
        {{}, {0, 1}, {}},
    };
    struct QuietAboveMedium : RecordingChannels {
        bool WantsOutput(RepLevel level) const override { return level <= rlMedium; }
    };
    for (const Case& c : cases) {
        RecordingChannels watched;
        QuietAboveMedium unwatched;
        clsOvrin oneByOne{watched};
        clsOvrin atOnce{unwatched};
        for (clsOvrin* o : {&oneByOne, &atOnce}) {
            std::vector<clsWord*> words;
            for (int i = 0; i < 40; ++i) {
                words.push_back(o->colVocab().Add("word" + std::to_string(i)));
            }
            for (const auto& [target, weight] : c.before) {
                // Set-up links go straight onto the list with no channel, so only the AddConLinks
                // calls under test can warn.
                words[0]->colConLinks().Add(words[target]->nNoNo(), weight, Channels::None());
            }
            // The contextual total is set outright, so the kMax - 5 case starts near the top of
            // the range.
            o->colVocab().lConOccsCount(c.conTotalBefore);
            clsWords from;
            clsWords to;
            for (const int i : c.from) {
                from.Append(words[i]);
            }
            for (const int i : c.to) {
                to.Append(words[i]);
            }
            o->AddConLinks(&from, &to);
            // Both directions, so each list serves once as source and once as target.
            o->AddConLinks(&to, &from);
        }
        for (int i = 0; i < 40; ++i) {
            const std::string text = "word" + std::to_string(i);
            const clsLinks& expected = oneByOne.colVocab().Find(text)->colConLinks();
            const clsLinks& got = atOnce.colVocab().Find(text)->colConLinks();
            EXPECT_EQ(LinksOf(got), LinksOf(expected)) << text;
            // Beyond each single link, the list totals must also agree.
            EXPECT_EQ(got.lOccs(), expected.lOccs()) << text;
        }
        EXPECT_EQ(atOnce.colVocab().lConOccsCount(), oneByOne.colVocab().lConOccsCount());
        // The warnings raised for non-positive weights must be the same whichever way the links
        // are added.
        EXPECT_EQ(unwatched.msgBoxes, watched.msgBoxes);
        // The browser hears of the words that gained links, and of no others.
        std::set<std::int32_t> heard(watched.updatedWords.begin(), watched.updatedWords.end());
        // Compared as sets: how often and in what order a word is announced may differ.
        EXPECT_EQ(std::set<std::int32_t>(unwatched.updatedWords.begin(),
                                         unwatched.updatedWords.end()),
                  heard);
    }
}

TEST_F(ContextualTest, SubjectSeedIsAWordLinkedToADrawnSubject) {
    clsVocab& vocab = ovrin.colVocab();
    Say("Dragons guard castles.");
    clsWord* dragons = vocab.Find("dragons");
    clsWord* treasure = vocab.Add("treasure");
    // Only dragons -> treasure is made, in one direction.
    dragons->AddConLink(treasure->nNoNo(), 1);
    // Set-up output is dropped so that only the messages of the choice are checked.
    channels.outputs.clear();
    // Only dragons has contextual weight, so it is the subject; its one link gives the seed.
    EXPECT_EQ(ovrin.GetSubjectWord(), treasure);
    EXPECT_THAT(channels.outputs,
                ElementsAre(OutputCall{"dragons chosen as the subject word from the last sentence.",
                                       rlMedium},
                            OutputCall{"Replying using treasure as a word associated with dragons",
                                       rlMedium}));
}

TEST_F(ContextualTest, NoSubjectOrAVanishedPartnerFallsBackToARandomSeed) {
    Say("Dragons guard castles.");
    channels.outputs.clear();
    EXPECT_EQ(ovrin.GetSubjectWord(), nullptr);  // no contextual links yet
    EXPECT_THAT(channels.outputs, IsEmpty());

    ovrin.colVocab().Find("castles")->AddConLink(999, 1);  // a partner that no longer exists
    // castles is now picked as the subject, but its one partner number resolves to no word, so no
    // seed is returned.
    EXPECT_EQ(ovrin.GetSubjectWord(), nullptr);
    // Output from the lookup above is dropped, so only the reply's messages are counted.
    channels.outputs.clear();
    ovrin.Reply();
    std::vector<std::string> medium;
    for (const OutputCall& call : channels.outputs) {
        if (call.level == rlMedium) {
            medium.push_back(call.text);
        }
    }
    // Of the reply's medium messages, one names the subject and one the random fallback.
    ASSERT_EQ(medium.size(), 2u);
    EXPECT_EQ(medium[0], "castles chosen as the subject word from the last sentence.");
    EXPECT_TRUE(medium[1].starts_with("Replying using random seed word: ")) << medium[1];
}

}  // namespace
}  // namespace ovrin
