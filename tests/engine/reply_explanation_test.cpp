// Explaining a reply: the record names every draw of the reply actually given, with the
// graph's own weights, and asking for it changes no reply.
#include <sstream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "corpus.h"
#include "engine/ovrin.h"
#include "engine/reply_explanation.h"
#include "engine/sentence.h"
#include "graph/random.h"
#include "support/recording_channels.h"

namespace ovrin {
namespace {

using test::RecordingChannels;

// An ovrin that has learned a generated text and goes on learning through conversation turns,
// so that its replies have both contextual and random seeds.
class Conversation {
  public:
    Conversation() {
        std::istringstream text(bench::GenerateCorpus(4000));
        ovrin.Import(text);
    }

    // Learns the turn's sentences and replies.
    std::string Turn(std::string_view line, ReplyExplanation* explanation = nullptr) {
        while (!line.empty()) {
            ovrin.Analyze(GetSentenceTokens(line));
        }
        return ovrin.Reply(explanation);
    }

    RecordingChannels channels;
    clsOvrin ovrin{channels};
};

// The lines a user might say: pieces of another generated text.
std::vector<std::string> UserLines(std::size_t count) {
    std::istringstream text(bench::GenerateCorpus(count * 12, {.seed = 99}));
    std::vector<std::string> lines;
    for (std::string line; lines.size() < count && std::getline(text, line);) {
        lines.push_back(line);
    }
    return lines;
}

std::int64_t SumWeights(const clsLinks& list) {
    std::int64_t total = 0;
    for (const clsLink& link : list) {
        total += link.lOccs();
    }
    return total;
}

// Checks one explanation against the graph and the reply, and returns the reply rebuilt from
// it: the seed, the forward steps' words appended, the backward steps' words put in front.
std::string Rebuild(clsOvrin& ovrin, const ReplyExplanation& explanation) {
    const clsVocab& vocab = ovrin.colVocab();
    if (!explanation.seed) {
        EXPECT_TRUE(explanation.steps.empty());
        return ovrin.RenderReply(nullptr);
    }
    clsWords chain;
    chain.Add(vocab.Resolve(explanation.seed->word.objNo), false, false, ovrin.channels());
    std::int32_t forwardFrom = explanation.seed->word.objNo;
    std::int32_t backwardFrom = forwardFrom;
    for (const ReplyStep& step : explanation.steps) {
        const clsWord* from = vocab.Resolve(step.from.objNo);
        clsWord* to = vocab.Resolve(step.to.objNo);
        EXPECT_NE(from, nullptr);
        EXPECT_NE(to, nullptr);
        if (from == nullptr || to == nullptr) {
            return {};
        }
        // Each step leaves the word the walk last took, along a link the graph holds.
        EXPECT_EQ(step.from.objNo, step.walk == ldNext ? forwardFrom : backwardFrom);
        EXPECT_EQ(step.from.text, from->strWord());
        EXPECT_EQ(step.to.text, to->strWord());
        const clsLink* link = from->Links(step.walk).Find(step.to.objNo);
        EXPECT_NE(link, nullptr);
        EXPECT_EQ(step.weight, link ? link->lOccs() : -1);
        EXPECT_EQ(step.total, SumWeights(from->Links(step.walk)));
        EXPECT_GT(step.Chance(), 0.0);
        EXPECT_LE(step.Chance(), 1.0);
        if (step.to.objNo < 1) {
            continue;  // the sentence's end or start ends the walk and is not said
        }
        if (step.walk == ldNext) {
            chain.Add(to, false, false, ovrin.channels());
            forwardFrom = step.to.objNo;
        } else {
            chain.Add(to, false, true, ovrin.channels());
            backwardFrom = step.to.objNo;
        }
    }
    return ovrin.RenderReply(&chain);
}

TEST(ReplyExplanationTest, TheStepsRebuildTheReplyWithTheGraphsWeights) {
    Conversation talk;
    SeedRandom(5);
    int contextual = 0;
    int random = 0;
    for (const std::string& line : UserLines(60)) {
        ReplyExplanation explanation;
        const std::string reply = talk.Turn(line, &explanation);
        EXPECT_EQ(explanation.reply, reply);
        EXPECT_EQ(Rebuild(talk.ovrin, explanation), reply);
        ASSERT_TRUE(explanation.seed.has_value());
        const ReplySeed& seed = *explanation.seed;
        EXPECT_GT(SeedChance(seed), 0.0);
        EXPECT_LE(SeedChance(seed), 1.0);
        const clsWord* word = talk.ovrin.colVocab().Resolve(seed.word.objNo);
        ASSERT_NE(word, nullptr);
        if (seed.how == SeedChoice::kContextual) {
            ++contextual;
            ASSERT_TRUE(seed.subject.has_value());
            const clsWord* subject = talk.ovrin.colVocab().Resolve(seed.subject->objNo);
            ASSERT_NE(subject, nullptr);
            EXPECT_EQ(seed.weight, subject->colConLinks().Find(seed.word.objNo)->lOccs());
            EXPECT_EQ(seed.total, SumWeights(subject->colConLinks()));
            EXPECT_EQ(seed.subjectWeight, subject->colConLinks().lOccs());
            EXPECT_GE(seed.subjectTotal, seed.subjectWeight);
        } else {
            ++random;
            EXPECT_FALSE(seed.subject.has_value());
            EXPECT_EQ(seed.weight, word->colNextLinks().lOccs() + word->colPrevLinks().lOccs());
            EXPECT_EQ(seed.total, talk.ovrin.colVocab().lOrdOccsCount());
        }
        EXPECT_NE(explanation.forwardStop, WalkStop::kNotWalked);
        EXPECT_NE(explanation.backwardStop, WalkStop::kNotWalked);
    }
    EXPECT_GT(contextual, 0);
    EXPECT_GT(random, 0);
}

TEST(ReplyExplanationTest, ExplainingDrawsTheSameReplies) {
    const std::vector<std::string> lines = UserLines(40);
    std::vector<std::string> plain;
    {
        Conversation talk;
        SeedRandom(11);
        for (const std::string& line : lines) {
            plain.push_back(talk.Turn(line));
        }
    }
    Conversation talk;
    SeedRandom(11);
    std::vector<std::string> explained;
    for (const std::string& line : lines) {
        ReplyExplanation explanation;
        explained.push_back(talk.Turn(line, &explanation));
    }
    EXPECT_EQ(explained, plain);
}

class ReplyStopTest : public ::testing::Test {
  protected:
    void Learn(std::string_view text) {
        while (!text.empty()) {
            ovrin.Analyze(GetSentenceTokens(text));
        }
    }
    ReplyExplanation Explain(const char* seed) {
        ReplyExplanation explanation;
        ovrin.BuildReplyChain(ovrin.colVocab().Find(seed), &explanation);
        return explanation;
    }

    RecordingChannels channels;
    clsOvrin ovrin{channels};
};

TEST_F(ReplyStopTest, EachWalkSaysWhyItStopped) {
    Learn("one two three four five six seven eight nine ten");
    ovrin.bLimReplyLength(false);
    ReplyExplanation both = Explain("five");
    EXPECT_EQ(both.forwardStop, WalkStop::kControlWordDrawn);
    EXPECT_EQ(both.backwardStop, WalkStop::kControlWordDrawn);
    ASSERT_EQ(both.steps.size(), 11u);  // five forward words and the end, four back and the start
    EXPECT_EQ(both.steps[5].to.text, "<< Sentence End >>");
    EXPECT_EQ(both.steps[6].walk, ldPrevious);
    EXPECT_EQ(both.steps.back().to.text, "<< Sentence Start >>");
    EXPECT_STREQ(WalkStopText(both.forwardStop, ldNext), "sentence end");
    EXPECT_STREQ(WalkStopText(both.backwardStop, ldPrevious), "sentence start");

    // Only ten may end and only one begin: the limit holds the walks there.
    ovrin.bLimReplyLength(true);
    ovrin.nPrefMaxReplyLength(1);
    const ReplyExplanation limited = Explain("five");
    EXPECT_EQ(limited.forwardStop, WalkStop::kLengthLimit);
    EXPECT_EQ(limited.backwardStop, WalkStop::kLengthLimit);
    EXPECT_EQ(limited.steps.size(), 9u);

    // one may begin, so a chain long enough does not walk backwards at all.
    const ReplyExplanation fromOne = Explain("one");
    EXPECT_EQ(fromOne.backwardStop, WalkStop::kLengthLimit);
    EXPECT_EQ(fromOne.steps.back().walk, ldNext);

    ovrin.bBackwardLinking(false);
    EXPECT_EQ(Explain("five").backwardStop, WalkStop::kNotWalked);
}

TEST_F(ReplyStopTest, DeadEndsAndEndlessLoopsAreNamed) {
    // A word with no next or previous links at all (only edits make one).
    ovrin.colVocab().Add("alone")->AddConLink(1, 1);
    ovrin.bLimReplyLength(false);
    const ReplyExplanation alone = Explain("alone");
    EXPECT_TRUE(alone.steps.empty());
    EXPECT_EQ(alone.forwardStop, WalkStop::kNoLink);
    EXPECT_EQ(alone.backwardStop, WalkStop::kNoLink);

    clsWord* loop = ovrin.colVocab().Add("loop");
    loop->AddOrdNextLink(loop->nNoNo());
    loop->AddOrdPrevLink(loop->nNoNo());
    const ReplyExplanation endless = Explain("loop");
    EXPECT_EQ(endless.forwardStop, WalkStop::kChainCap);
    EXPECT_EQ(endless.backwardStop, WalkStop::kChainCap);
    EXPECT_EQ(endless.steps.size(), 999u);
    EXPECT_EQ(endless.steps.front().Chance(), 1.0);
}

TEST_F(ReplyStopTest, AReplyWithoutASeedHasNothingToExplain) {
    ReplyExplanation explanation;
    explanation.steps.push_back({});  // whatever it held before goes
    EXPECT_EQ(ovrin.Reply(&explanation), "Please say something!");
    EXPECT_EQ(explanation.reply, "Please say something!");
    EXPECT_FALSE(explanation.seed.has_value());
    EXPECT_TRUE(explanation.steps.empty());
    EXPECT_EQ(explanation.forwardStop, WalkStop::kNotWalked);
    EXPECT_EQ(explanation.backwardStop, WalkStop::kNotWalked);
}

}  // namespace
}  // namespace ovrin
