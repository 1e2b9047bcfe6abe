/*
 * Tests clsOvrin's settings: the defaults after construction, which property writes set the change
 * flag, how the term proportion is clamped and written back, the exclusion lookup and what
 * TearDown detaches. Each case builds its own ovrin, so one write's effect on the change flag
 * never masks another's.
 */
#include "engine/ovrin.h"

#include <cstring>

#include <cmath>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/exclusions.h"
#include "engine/options.h"
#include "support/recording_channels.h"

namespace ovrin {
namespace {

using test::RecordingChannels;

TEST(Ovrin, StartsWithTheDefaults) {
    RecordingChannels channels;
    clsOvrin ovrin(channels);
    EXPECT_EQ(ovrin.strName(), "Anonymous");
    EXPECT_FALSE(ovrin.bChangedFlag());
    EXPECT_TRUE(ovrin.bBackwardLinking());
    EXPECT_TRUE(ovrin.bContextual());
    EXPECT_EQ(ovrin.nMinConSize(), 5);
    EXPECT_TRUE(ovrin.bExclude());
    EXPECT_TRUE(ovrin.bLimReplyLength());
    EXPECT_EQ(ovrin.nPrefMaxReplyLength(), 6);
    const float proportion = ovrin.fTermProportionReq();
    std::uint32_t bits = 0;
    // Compares the default's exact bit pattern rather than a float value, so any difference in
    // rounding shows.
    std::memcpy(&bits, &proportion, sizeof bits);
    EXPECT_EQ(bits, 0x3DCCCCCDu);
    EXPECT_EQ(ovrin.mvarMajor, 0);
    EXPECT_EQ(ovrin.mvarMinor, 2);
    EXPECT_EQ(ovrin.mnRevision, 0);
    EXPECT_EQ(kVersionNumber, 20);
    EXPECT_EQ(ovrin.strLogPath(), "");
    EXPECT_EQ(ovrin.strLogFileTitle(), "");
    EXPECT_EQ(ovrin.colVocab().mobjOwnerOvrin(), &ovrin);
    // Construction alone announces the two control words to the browser.
    EXPECT_THAT(channels.addedWords, ::testing::ElementsAre(-1, -2));

    const clsOptions options;
    EXPECT_EQ(options.geAppendLog, -1);
    EXPECT_FALSE(options.gbAutoLog);
    EXPECT_FALSE(options.gbSpeakOnLoad);
    EXPECT_EQ(options.meRepLevel, rlNone);
}

// Each write, and whether it marks the ovrin changed.
TEST(Ovrin, PropertyWritesMarkItChangedOnlyWhenTheyChangeSomething) {
    struct Case {
        const char* what;
        void (*write)(clsOvrin&);
        bool changes;
    };
    // A minimum context size of 0 or below and a maximum reply length of 0 are refused and leave
    // the flag clear. So do writes of the current value and writes of the name.
    const Case cases[] = {
        {"name", [](clsOvrin& o) { o.strName("Bob"); }, false},
        {"same Boolean", [](clsOvrin& o) { o.bContextual(true); }, false},
        {"other Boolean", [](clsOvrin& o) { o.bContextual(false); }, true},
        {"backward", [](clsOvrin& o) { o.bBackwardLinking(false); }, true},
        {"exclude", [](clsOvrin& o) { o.bExclude(false); }, true},
        {"limit", [](clsOvrin& o) { o.bLimReplyLength(false); }, true},
        {"min size 0", [](clsOvrin& o) { o.nMinConSize(0); }, false},
        {"min size -4", [](clsOvrin& o) { o.nMinConSize(-4); }, false},
        {"min size same", [](clsOvrin& o) { o.nMinConSize(5); }, false},
        {"min size 1", [](clsOvrin& o) { o.nMinConSize(1); }, true},
        {"max length 0", [](clsOvrin& o) { o.nPrefMaxReplyLength(0); }, false},
        {"max length 9", [](clsOvrin& o) { o.nPrefMaxReplyLength(9); }, true},
        {"log path same", [](clsOvrin& o) { o.strLogPath(""); }, false},
        {"log path", [](clsOvrin& o) { o.strLogPath("/tmp/"); }, true},
        {"log title", [](clsOvrin& o) { o.strLogFileTitle("chat.txt"); }, true},
    };
    for (const Case& c : cases) {
        clsOvrin ovrin(Channels::None());
        c.write(ovrin);
        EXPECT_EQ(ovrin.bChangedFlag(), c.changes) << c.what;
    }
    clsOvrin ovrin(Channels::None());
    ovrin.nMinConSize(0);
    ovrin.nPrefMaxReplyLength(-1);
    // The refused writes leave the defaults of 5 and 6.
    EXPECT_EQ(ovrin.nMinConSize(), 5);
    EXPECT_EQ(ovrin.nPrefMaxReplyLength(), 6);
    ovrin.strLogPath("/logs/");
    // The log path set on the ovrin reaches its log object.
    EXPECT_EQ(ovrin.mobjLog().mstrLogPath, "/logs/");
}

TEST(Ovrin, TermProportionIsBroughtIntoRangeAndHandedBack) {
    struct Case {
        float written;
        float stored;
        bool changes;
    };
    // Values outside 0 to 1 are clamped, and the clamped value is written back into the argument.
    // 0.1 is the current value, so writing it changes nothing.
    const Case cases[] = {{1.5f, 1.0f, true},   {-0.2f, 0.0f, true}, {0.1f, 0.1f, false},
                          {0.25f, 0.25f, true}, {-0.0f, 0.0f, true}};
    for (const Case& c : cases) {
        clsOvrin ovrin(Channels::None());
        float value = c.written;
        ovrin.fTermProportionReq(value);
        EXPECT_EQ(value, c.stored) << c.written;
        EXPECT_EQ(ovrin.fTermProportionReq(), c.stored) << c.written;
        // Minus zero would be saved with another bit pattern than zero.
        EXPECT_FALSE(std::signbit(ovrin.fTermProportionReq())) << c.written;
        EXPECT_EQ(ovrin.bChangedFlag(), c.changes) << c.written;
    }
}

TEST(Ovrin, AsksItsExclusionListAboutContentWords) {
    clsOvrin ovrin(Channels::None());
    // With no list yet, nothing is excluded; after Initialise the lookup ignores case.
    EXPECT_FALSE(ovrin.IsExcluded("about"));
    clsExclusions exclusions;
    exclusions.Add("about");
    ovrin.Initialise(&exclusions);
    EXPECT_TRUE(ovrin.IsExcluded("ABOUT"));
    EXPECT_FALSE(ovrin.IsExcluded("cheese"));
}

TEST(Ovrin, TearDownDetachesTheVocabulary) {
    clsOvrin ovrin(Channels::None());
    ovrin.Analyze({"word"});
    clsWord* word = ovrin.colVocab().Find("word");
    ovrin.TearDown();
    // After TearDown the word still exists but no longer points to its vocabulary, and the
    // vocabulary no longer points to the ovrin.
    EXPECT_EQ(word->objParentVocab(), nullptr);
    EXPECT_EQ(ovrin.colVocab().mobjOwnerOvrin(), nullptr);
}

}  // namespace
}  // namespace ovrin
