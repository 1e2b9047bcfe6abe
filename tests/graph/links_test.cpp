/*
 * Exercises the weighted link list. Adding to a target that is already linked raises that link's
 * weight instead of appending a new link. The list total follows every add and stops at the 32-bit
 * maximum, and a long list still finds each target through its index. Warnings go to the recording
 * channels, so each test can check which writes complain. The weighted-choice tests script the
 * random fractions to show which link each draw falls on, then check the spread over many seeded
 * draws.
 */
#include "graph/links.h"

#include <limits>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "graph/random.h"
#include "support/graph_checks.h"
#include "support/recording_channels.h"

namespace ovrin {
namespace {

using test::LinksOf;
using test::MsgBoxCall;
using test::RecordingChannels;
using ::testing::ElementsAre;
using ::testing::Pair;

TEST(Links, RepeatedTargetsRaiseOneLinkAndKeepFirstLinkedOrder) {
    RecordingChannels channels;
    clsLinks list;
    list.Add(7, 1, channels);
    list.Add(-1, 1, channels);
    list.Add(7, 1, channels);
    list.Add(3, 5, channels);
    list.Add(-1, 10, channels);

    // Targets 7 and -1 are each linked twice, so three links remain in the order each target first
    // appeared: 7 at 1+1=2, -1 at 1+10=11 and 3 at 5, giving a total of 18.
    EXPECT_THAT(LinksOf(list), ElementsAre(Pair(7, 2), Pair(-1, 11), Pair(3, 5)));
    EXPECT_EQ(list.Count(), 3);
    EXPECT_EQ(list.lOccs(), 18);
    EXPECT_EQ(list.Find(3)->lOccs(), 5);
    EXPECT_EQ(list.Find(4), nullptr);
    EXPECT_TRUE(channels.msgBoxes.empty());
}

TEST(Links, LongListsFindEveryTargetThroughTheirIndex) {
    RecordingChannels channels;
    clsLinks list;
    // Enough targets to build and grow the index several times, in a scattered order.
    for (std::int32_t round = 0; round < 3; ++round) {
        for (std::int32_t i = 0; i < 5000; ++i) {
            // 7919 shares no factor with 5000, so i*7919 mod 5000 meets every value from 0 to 4999
            // once per round. Minus 2, that gives each target from -2 to 4997 once, three times
            // over.
            list.Add((i * 7919) % 5000 - 2, 1, channels);
        }
    }
    ASSERT_EQ(list.Count(), 5000);
    EXPECT_EQ(list.lOccs(), 15000);
    for (std::int32_t target = -2; target < 4998; ++target) {
        ASSERT_NE(list.Find(target), nullptr) << target;
        EXPECT_EQ(list.Find(target)->lOccs(), 3);
    }
    EXPECT_EQ(list.Find(4998), nullptr);
    // The second link belongs to i=1: 7919 mod 5000 is 2919, and minus 2 that is 2917. Building
    // the index leaves the links in the order they were first linked.
    EXPECT_EQ(list.Links()[1].lLinkNo(), 7919 % 5000 - 2);
}

TEST(Links, GuardedWeightWriteWarns) {
    RecordingChannels channels;
    clsLink fresh;
    // A link that has not been created refuses the write and keeps 0. After Create, the guarded
    // setter still stores -3 but warns that it is not positive.
    fresh.lOccs(5, channels);
    EXPECT_EQ(fresh.lOccs(), 0);
    fresh.Create(4, 0);  // Create itself takes any weight without a word
    fresh.lOccs(-3, channels);
    EXPECT_EQ(fresh.lOccs(), -3);
    EXPECT_THAT(
        channels.msgBoxes,
        ElementsAre(
            MsgBoxCall{"ERROR: Attempt to set clsLink.lOccs before the link has been initialised!",
                       mbWarning},
            MsgBoxCall{"ERROR: Attempt to set clsLink.lOccs with -3, a non positive value!",
                       mbWarning}));
}

TEST(Links, AddingToAnExistingLinkCanReachZeroWithAWarning) {
    RecordingChannels channels;
    clsLinks list;
    list.Add(9, 0, channels);  // a new link takes any weight silently
    EXPECT_TRUE(channels.msgBoxes.empty());
    // Adding to an existing link goes through the guarded setter: 0+2 is silent, while 2-2=0 warns
    // once and still stores 0.
    list.Add(9, 2, channels);
    list.Add(9, -2, channels);
    EXPECT_EQ(list.Find(9)->lOccs(), 0);
    EXPECT_EQ(list.lOccs(), 0);
    ASSERT_EQ(channels.msgBoxes.size(), 1u);
    EXPECT_EQ(channels.msgBoxes[0].text,
              "ERROR: Attempt to set clsLink.lOccs with 0, a non positive value!");
}

TEST(Links, WeightsAndTotalsSaturateInsteadOfWrapping) {
    RecordingChannels channels;
    clsLinks list;
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    // (kMax-1)+5 stops at kMax for link 1, and the list total kMax-1+5+5 stops there too, with no
    // warning.
    list.Add(1, kMax - 1, channels);
    list.Add(1, 5, channels);
    list.Add(2, 5, channels);
    EXPECT_EQ(list.Find(1)->lOccs(), kMax);
    EXPECT_EQ(list.lOccs(), kMax);
    EXPECT_TRUE(channels.msgBoxes.empty());
}

TEST(Links, WeightedChoiceFallsOnLinksInListOrder) {
    RecordingChannels channels;
    clsLinks list;
    list.Add(10, 3, channels);
    list.Add(20, 1, channels);
    // Weights 3 and 1 give a total of 4. Draws 0, 1 and 2 fall within the first link's share
    // [0,3), and draw 3 falls on the second link.
    ScriptedFractions draws({FractionForDraw(0, 4), FractionForDraw(1, 4), FractionForDraw(2, 4),
                             FractionForDraw(3, 4)});
    EXPECT_EQ(list.GetRandom()->lLinkNo(), 10);
    EXPECT_EQ(list.GetRandom()->lLinkNo(), 10);
    EXPECT_EQ(list.GetRandom()->lLinkNo(), 10);
    EXPECT_EQ(list.GetRandom()->lLinkNo(), 20);
}

TEST(Links, WeightedChoiceOfNothing) {
    RecordingChannels channels;
    clsLinks empty;
    EXPECT_EQ(empty.GetRandom(), nullptr);
    clsLinks zero;
    // New links take 0 and -4 silently. With 4 the weights sum to 0, so there is nothing to choose
    // and GetRandom returns null, as for the empty list.
    zero.Add(1, 0, channels);
    zero.Add(2, -4, channels);
    zero.Add(3, 4, channels);  // sums to 0
    EXPECT_EQ(zero.GetRandom(), nullptr);
}

TEST(Links, WeightedChoiceStaysExactPastSixteenBitTotals) {
    // Totals beyond 32,768 (common words reach them) must still split exactly by weight.
    RecordingChannels channels;
    clsLinks list;
    list.Add(1, 40000, channels);
    list.Add(2, 2000000000, channels);
    list.Add(3, 1, channels);
    const std::int64_t total = 2000040001;
    // Link 1 covers draws 0 to 39999, link 2 covers 40000 to 2000039999, and link 3 covers only
    // the last draw. The scripted draws sit on each edge.
    ScriptedFractions draws({FractionForDraw(39999, total), FractionForDraw(40000, total),
                             FractionForDraw(total - 2, total), FractionForDraw(total - 1, total)});
    EXPECT_EQ(list.GetRandom()->lLinkNo(), 1);
    EXPECT_EQ(list.GetRandom()->lLinkNo(), 2);
    EXPECT_EQ(list.GetRandom()->lLinkNo(), 2);
    EXPECT_EQ(list.GetRandom()->lLinkNo(), 3);
}

TEST(Links, WeightedChoiceIsProportional) {
    RecordingChannels channels;
    clsLinks list;
    list.Add(1, 30000, channels);
    list.Add(2, 10000, channels);
    // A fixed seed makes the 40,000 draws the same on every run.
    SeedRandom(12345);
    int first = 0;
    constexpr int kDraws = 40000;
    for (int i = 0; i < kDraws; ++i) {
        first += list.GetRandom()->lLinkNo() == 1 ? 1 : 0;
    }
    // Expected 30,000; the standard deviation is about 87, so 1,000 cannot flake.
    EXPECT_NEAR(first, 30000, 1000);
}

}  // namespace
}  // namespace ovrin
