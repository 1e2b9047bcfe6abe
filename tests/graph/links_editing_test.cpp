#include <algorithm>
#include <cstring>
#include <random>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "graph/link_arena.h"
#include "graph/links.h"
#include "support/graph_checks.h"
#include "support/recording_channels.h"

namespace ovrin {
namespace {

using test::LinksOf;
using test::MsgBoxCall;
using test::RecordingChannels;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Pair;

// A list of targets 1..count with weight = target, long enough to be indexed.
clsLinks Numbered(std::int32_t count, Channels& channels) {
    clsLinks list;
    for (std::int32_t target = 1; target <= count; ++target) {
        list.Add(target, target, channels);
    }
    return list;
}

TEST(LinksEditing, RemoveKeepsTheOrderAndTheIndexOfTheRest) {
    RecordingChannels channels;
    clsLinks list = Numbered(12, channels);  // total 78

    EXPECT_EQ(list.Remove(5), 5);
    EXPECT_EQ(list.Remove(1), 1);
    EXPECT_EQ(list.Remove(5), 0);   // gone already
    EXPECT_EQ(list.Remove(99), 0);  // never linked

    EXPECT_EQ(list.lOccs(), 72);
    EXPECT_THAT(LinksOf(list),
                ElementsAre(Pair(2, 2), Pair(3, 3), Pair(4, 4), Pair(6, 6), Pair(7, 7), Pair(8, 8),
                            Pair(9, 9), Pair(10, 10), Pair(11, 11), Pair(12, 12)));
    for (std::int32_t target = 2; target <= 12; ++target) {
        if (target != 5) {
            ASSERT_NE(list.Find(target), nullptr) << target;
            EXPECT_EQ(list.Find(target)->lOccs(), target);
        }
    }
    EXPECT_EQ(list.Find(5), nullptr);

    // A removed target linked again goes to the end; the rest are still found.
    list.Add(5, 1, channels);
    list.Add(12, 1, channels);
    EXPECT_EQ(list.Links().back().lLinkNo(), 5);
    EXPECT_EQ(list.Find(12)->lOccs(), 13);
    EXPECT_EQ(list.lOccs(), 74);

    // Down to a short list and to nothing.
    for (std::int32_t target : {2, 3, 4, 6, 7, 8, 9, 10}) {
        list.Remove(target);
    }
    EXPECT_THAT(LinksOf(list), ElementsAre(Pair(11, 11), Pair(12, 13), Pair(5, 1)));
    EXPECT_EQ(list.Find(12)->lOccs(), 13);
    list.Remove(11);
    list.Remove(12);
    list.Remove(5);
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.lOccs(), 0);
}

TEST(LinksEditing, CopyGrowsSharedTargetsAndAppendsNewOnesInSourceOrder) {
    RecordingChannels channels;
    clsLinks target;
    target.Add(7, 2, channels);
    target.Add(-1, 1, channels);
    clsLinks source;
    source.Add(3, 4, channels);
    source.Add(7, 1, channels);
    source.Add(9, 2, channels);

    EXPECT_EQ(target.Copy(source, channels), 7);
    EXPECT_THAT(LinksOf(target), ElementsAre(Pair(7, 3), Pair(-1, 1), Pair(3, 4), Pair(9, 2)));
    EXPECT_EQ(target.lOccs(), 10);
    EXPECT_THAT(LinksOf(source), ElementsAre(Pair(3, 4), Pair(7, 1), Pair(9, 2)));

    EXPECT_EQ(source.Copy(source, channels), 7);  // onto itself: every weight doubles
    EXPECT_THAT(LinksOf(source), ElementsAre(Pair(3, 8), Pair(7, 2), Pair(9, 4)));
    EXPECT_EQ(source.lOccs(), 14);
    EXPECT_THAT(channels.msgBoxes, IsEmpty());
}

TEST(LinksEditing, RedirectMovesTheWeightAndKeepsTheTotal) {
    RecordingChannels channels;
    clsLinks list;
    list.Add(4, 2, channels);
    list.Add(5, 3, channels);
    list.Add(6, 1, channels);

    EXPECT_EQ(list.Redirect(4, 6, channels), 6);  // onto an existing link
    EXPECT_THAT(LinksOf(list), ElementsAre(Pair(5, 3), Pair(6, 3)));
    EXPECT_EQ(list.Redirect(5, -1, channels), -1);  // onto a new one, appended
    EXPECT_THAT(LinksOf(list), ElementsAre(Pair(6, 3), Pair(-1, 3)));
    EXPECT_EQ(list.lOccs(), 6);
    EXPECT_THAT(channels.msgBoxes, IsEmpty());

    EXPECT_EQ(list.Redirect(4, 6, channels), 0);
    EXPECT_THAT(channels.msgBoxes,
                ElementsAre(MsgBoxCall{"clsLinks:Redirect attempted to unlink a non existant link!",
                                       mbOkOnly}));
    EXPECT_THAT(LinksOf(list), ElementsAre(Pair(6, 3), Pair(-1, 3)));
    EXPECT_EQ(list.lOccs(), 6);
}

TEST(LinksEditing, ReweightMovesTheTotalByTheDifference) {
    RecordingChannels channels;
    clsLinks list;
    list.Add(2, 3, channels);
    list.Add(8, 1, channels);

    clsLink* link = list.Reweight(list.Find(2), 7, channels);
    ASSERT_EQ(link, list.Find(2));
    EXPECT_THAT(LinksOf(list), ElementsAre(Pair(2, 7), Pair(8, 1)));
    EXPECT_EQ(list.lOccs(), 8);
    list.Reweight(list.Find(2), 1, channels);
    EXPECT_EQ(list.lOccs(), 2);
    EXPECT_THAT(channels.msgBoxes, IsEmpty());
}

TEST(LinksEditing, ReweightRefusesWeightsBelowOneAndForeignLinks) {
    for (const std::int32_t weight : {0, -5}) {
        RecordingChannels channels;
        clsLinks list;
        list.Add(2, 3, channels);
        EXPECT_EQ(list.Reweight(list.Find(2), weight, channels), nullptr);
        EXPECT_THAT(channels.msgBoxes,
                    ElementsAre(MsgBoxCall{"ERROR: clsLinks:Reweight called with " +
                                               std::to_string(weight) + ".  Should be +ve",
                                           mbWarning}));
        EXPECT_THAT(LinksOf(list), ElementsAre(Pair(2, 3)));
        EXPECT_EQ(list.lOccs(), 3);
    }

    // A link of another list with the same target would leave this list's total wrong.
    RecordingChannels channels;
    clsLinks list;
    clsLinks other;
    list.Add(2, 3, channels);
    other.Add(2, 3, channels);
    EXPECT_EQ(list.Reweight(other.Find(2), 9, channels), nullptr);
    EXPECT_EQ(list.Reweight(nullptr, 9, channels), nullptr);
    EXPECT_THAT(LinksOf(list), ElementsAre(Pair(2, 3)));
    EXPECT_THAT(LinksOf(other), ElementsAre(Pair(2, 3)));
    EXPECT_EQ(list.lOccs(), 3);
}

}  // namespace
}  // namespace ovrin

namespace ovrin {
namespace {

// A list grows, shrinks and is read back from stored records (into an arena, too) through many
// sizes on both sides of the scan limit and the steps of its array and table; it must match a
// plain model all the while (and, under the sanitizers, never touch room it does not have).
TEST(LinksEditing, MatchesAModelThroughAddsRemovalsPurgesAndLoads) {
    using Model = std::vector<std::pair<std::int32_t, std::int32_t>>;
    RecordingChannels channels;
    LinkArena arena;  // outlives the list
    clsLinks list;
    Model model;
    std::mt19937 random(5);
    for (int step = 0; step < 6000; ++step) {
        // Targets from a range that widens and narrows, so that lists reach a few hundred links.
        const std::int32_t range = 8 + static_cast<std::int32_t>((step / 500) % 4) * 100;
        const std::int32_t target = static_cast<std::int32_t>(random() % range) - 2;
        const std::uint32_t action = random() % 100;
        if (action < 70) {
            const std::int32_t weight = 1 + static_cast<std::int32_t>(random() % 3);
            list.Add(target, weight, channels);
            const auto found = std::find_if(model.begin(), model.end(),
                                            [&](const auto& link) { return link.first == target; });
            if (found == model.end()) {
                model.emplace_back(target, weight);
            } else {
                found->second += weight;
            }
        } else if (action < 90) {
            const auto found = std::find_if(model.begin(), model.end(),
                                            [&](const auto& link) { return link.first == target; });
            EXPECT_EQ(list.Remove(target), found == model.end() ? 0 : found->second);
            if (found != model.end()) {
                model.erase(found);
            }
        } else if (action < 95) {
            // Every third link taken out at once.
            clsLinks::GoneMarks gone;
            std::int32_t weight = 0;
            Model kept;
            for (std::size_t i = 0; i < model.size(); ++i) {
                if (i % 3 == 0) {
                    ASSERT_TRUE(list.MarkGone(model[i].first, weight, gone));
                    EXPECT_EQ(weight, model[i].second);
                } else {
                    kept.push_back(model[i]);
                }
            }
            model = kept;
            std::int32_t total = 0;
            for (const auto& link : model) {
                total += link.second;
            }
            list.RemoveGone(gone, total);
        } else {
            // Read back as a file stores it: merged on the way in, or, known distinct, placed in
            // an arena, from which the next change of its length moves it out.
            std::vector<char> records(model.size() * 8);
            std::memcpy(records.data(), model.data(), records.size());
            list = clsLinks();
            if (action % 2 == 0) {
                list.AddAllStored(records.data(), model.size(), channels);
            } else {
                std::int32_t total = 0;
                for (const auto& link : model) {
                    total += link.second;
                }
                list.AdoptStored(records.data(), model.size(), total, arena);
            }
        }
        ASSERT_EQ(LinksOf(list), model) << "step " << step;
        std::int32_t total = 0;
        for (const auto& [linked, weight] : model) {
            total += weight;
            ASSERT_NE(list.Find(linked), nullptr);
            ASSERT_EQ(list.Find(linked)->lOccs(), weight);
        }
        ASSERT_EQ(list.lOccs(), total);
        ASSERT_EQ(list.Find(range), nullptr);
        ASSERT_GE(list.HeapBytes(), model.size() * sizeof(clsLink));
    }
    EXPECT_TRUE(channels.msgBoxes.empty());
}

}  // namespace
}  // namespace ovrin
