#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/ovrin.h"
#include "engine/sentence.h"
#include "graph/random.h"
#include "support/recording_channels.h"

namespace ovrin {
namespace {

using test::OutputCall;
using test::RecordingChannels;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class ReplyTest : public ::testing::Test {
protected:
    RecordingChannels channels;
    clsOvrin ovrin{channels};

    void Learn(std::string_view text) {
        while (!text.empty()) {
            ovrin.Analyze(GetSentenceTokens(text));
        }
    }

    clsWord* Word(const char* text) { return ovrin.colVocab().Find(text); }

    std::string Chain(const char* seed) {
        const std::optional<clsWords> chain = ovrin.BuildReplyChain(Word(seed));
        return ovrin.RenderReply(chain ? &*chain : nullptr);
    }

    std::vector<std::string> Caps() const {
        std::vector<std::string> caps;
        for (const OutputCall& call : channels.outputs) {
            if (call.text.starts_with("Reply sentence capped")) {
                EXPECT_EQ(call.level, rlHigh);
                caps.push_back(call.text);
            }
        }
        return caps;
    }
};

TEST_F(ReplyTest, RenderingCapitalisesAndCloses) {
    const struct {
        std::vector<const char*> words;
        const char* text;
    } cases[] = {
        {{"hello"}, "Hello."},
        {{"how", "are", "you?"}, "How are you?"},
        {{"i", "am"}, "I am."},
        {{"wow!"}, "Wow!"},
        {{"etc."}, "Etc.."},  // only "!" and "?" spare the full stop
        {{"\xE9t\xE9", "OK"}, "\xC9t\xE9 OK."},
        {{"'twas"}, "'twas."},
    };
    for (const auto& c : cases) {
        clsWords chain;
        for (const char* word : c.words) {
            chain.Add(ovrin.colVocab().Add(word), false, false, channels);
        }
        EXPECT_EQ(ovrin.RenderReply(&chain), c.text) << c.text;
    }
    EXPECT_EQ(ovrin.RenderReply(nullptr), "Please say something!");
}

TEST_F(ReplyTest, AnEmptyOvrinAsksForSomething) {
    EXPECT_EQ(ovrin.Reply(), "Please say something!");
    EXPECT_EQ(ovrin.LastReplyCon(), nullptr);
    ovrin.Analyze(GetTokens(" ... "));  // no tokens, no ordinary weight
    EXPECT_EQ(ovrin.Reply(), "Please say something!");
}

TEST_F(ReplyTest, WithoutTheLimitTheChainRunsToBothEnds) {
    Learn("one two three four five six seven eight nine ten");
    ovrin.bLimReplyLength(false);
    EXPECT_EQ(Chain("five"), "One two three four five six seven eight nine ten.");
    EXPECT_THAT(Caps(), IsEmpty());
}

TEST_F(ReplyTest, ThePreferredLengthStopsAtAcceptableTerminatorsOnly) {
    // Only ten may end and only one may begin a sentence.
    Learn("one two three four five six seven eight nine ten");
    ovrin.nPrefMaxReplyLength(1);
    EXPECT_EQ(Chain("five"), "One two three four five six seven eight nine ten.");
    EXPECT_THAT(Caps(), ElementsAre("Reply sentence capped linking forward",
                                    "Reply sentence capped linking backward"));
}

TEST_F(ReplyTest, ASeedThatMayBeginEndsTheBackwardWalkAtOnce) {
    Learn("one two three");
    Learn("two three");  // two begins half of its sentences
    ovrin.nPrefMaxReplyLength(1);
    float half = 0.5f;
    ovrin.fTermProportionReq(half);
    EXPECT_EQ(Chain("two"), "Two three.");
    EXPECT_THAT(Caps(), ElementsAre("Reply sentence capped linking forward",
                                    "Reply sentence capped linking backward"));
    // Above the share it may not: the walk goes on, here drawing one (first in list order).
    channels.outputs.clear();
    float more = 0.6f;
    ovrin.fTermProportionReq(more);
    ScriptedFractions draws({0.0, 0.0, 0.0, 0.0});
    EXPECT_EQ(Chain("two"), "One two three.");
}

TEST_F(ReplyTest, TheThresholdDecidesWhereTheForwardWalkMayStop) {
    // stop ends one of its two sentences; the other goes on to "here".
    Learn("go stop");
    Learn("go stop here");
    ovrin.nPrefMaxReplyLength(2);
    ovrin.bBackwardLinking(false);
    float zero = 0.0f;
    ovrin.fTermProportionReq(zero);
    // go -> stop (only link); stop is acceptable at threshold 0 and the chain has 2 words.
    EXPECT_EQ(Chain("go"), "Go stop.");
    float one = 1.0f;
    ovrin.fTermProportionReq(one);
    // At 1, stop is not acceptable; draw 1 of 2 (here) goes on, here has only the end.
    ScriptedFractions draws({0.0, FractionForDraw(1, 2)});
    EXPECT_EQ(Chain("go"), "Go stop here.");
}

TEST_F(ReplyTest, WithoutBackwardLinkingTheSeedComesFirst) {
    Learn("one two three");
    ovrin.bBackwardLinking(false);
    ovrin.bLimReplyLength(false);
    EXPECT_EQ(Chain("two"), "Two three.");
    EXPECT_EQ(Chain("three"), "Three.");
}

TEST_F(ReplyTest, ARandomSeedReplyReportsItsSeedAndRemembersContentWords) {
    Learn("Marvellous weather today");
    ovrin.bContextual(false);
    channels.outputs.clear();
    // A single sentence: every seed gives the whole sentence.
    EXPECT_EQ(ovrin.Reply(), "Marvellous weather today.");
    ASSERT_FALSE(channels.outputs.empty());
    EXPECT_EQ(channels.outputs[0].level, rlMedium);
    EXPECT_TRUE(channels.outputs[0].text.starts_with("Replying using random seed word: "));
    std::vector<std::string> con;
    for (const clsWord* word : *ovrin.LastReplyCon()) {
        con.push_back(word->strWord());
    }
    EXPECT_THAT(con, ElementsAre("marvellous", "weather", "today"));
    const std::int32_t links = ovrin.colVocab().lOrdOccsCount();
    const bool changed = ovrin.bChangedFlag();
    ovrin.bChangedFlag(false);
    ovrin.Reply();
    EXPECT_EQ(ovrin.colVocab().lOrdOccsCount(), links);  // replying learns nothing
    EXPECT_FALSE(ovrin.bChangedFlag());
    EXPECT_TRUE(changed);
    EXPECT_NE(ovrin.PrevReplyCon(), nullptr);
}

TEST_F(ReplyTest, AWalkThatNeverEndsIsCut) {
    // An edited graph: loop's only next and previous links lead back to itself.
    clsWord* loop = ovrin.colVocab().Add("loop");
    loop->AddOrdNextLink(loop->nNoNo());
    loop->AddOrdPrevLink(loop->nNoNo());
    ovrin.bLimReplyLength(false);
    const std::optional<clsWords> chain = ovrin.BuildReplyChain(loop);
    ASSERT_TRUE(chain.has_value());
    EXPECT_EQ(chain->Count(), 1000);
}

}  // namespace
}  // namespace ovrin
