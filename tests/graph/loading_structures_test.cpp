// The tables behind word sets and the number index, and lists filled from stored records:
// each checked against a plain model over many generated steps.
#include <cstring>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "graph/links.h"
#include "graph/lookup.h"
#include "graph/word.h"
#include "graph/word_keys.h"
#include "support/graph_checks.h"
#include "support/recording_channels.h"
#include "text/casefold.h"

namespace ovrin {
namespace {

using test::LinksOf;
using test::RecordingChannels;

TEST(WordKeys, MatchesAModelThroughAddsFindsAndRemovals) {
    // Few distinct texts in several letter cases: many collisions, removals and refills.
    std::vector<std::string> texts;
    for (const char* base : {"a", "ab", "abc", "b", "ba", "zz", "Xy", "\xC0\xE9"}) {
        texts.emplace_back(base);
        texts.push_back(ToLower(base));
        std::string upper = base;
        for (char& c : upper) {
            c = UpperCase(c);
        }
        texts.push_back(upper);
    }
    std::vector<clsWord> words(texts.size());
    std::map<std::string, clsWord*> model;  // keyed by folded text
    WordKeys keys;
    std::mt19937 random(7);
    for (int step = 0; step < 20000; ++step) {
        const std::size_t pick = random() % texts.size();
        const std::string& text = texts[pick];
        const std::string folded = ToLower(text);
        switch (random() % 3) {
            case 0: {
                const auto [filed, added] = keys.TryAdd(text, &words[pick]);
                const auto [expected, modelAdded] = model.try_emplace(folded, &words[pick]);
                ASSERT_EQ(added, modelAdded);
                ASSERT_EQ(filed, expected->second);
                break;
            }
            case 1:
                ASSERT_EQ(keys.Remove(text), model.erase(folded) == 1);
                break;
            default:
                if (step % 1000 == 0) {
                    keys.Reserve(random() % 64);
                }
                break;
        }
        ASSERT_EQ(keys.Count(), model.size());
        for (const std::string& probe : texts) {
            const auto expected = model.find(ToLower(probe));
            ASSERT_EQ(keys.Find(probe), expected == model.end() ? nullptr : expected->second)
                << "step " << step << " probe " << probe;
        }
    }
}

TEST(LookUp, MatchesAModelForNumbersThatCollide) {
    RecordingChannels channels;
    clsLookUp lookUp;
    std::map<std::int32_t, std::string> model;
    // Multiples of a large power of two, negatives and the extremes share few home slots.
    std::vector<std::int32_t> numbers = {-2, -1, 0, 1, 2, 3, INT32_MIN, INT32_MAX};
    for (std::int32_t i = 1; i < 40; ++i) {
        numbers.push_back(i << 20);
        numbers.push_back(-(i << 16));
    }
    std::mt19937 random(11);
    for (int step = 0; step < 5000; ++step) {
        const std::int32_t number = numbers[random() % numbers.size()];
        const std::string text = "w" + std::to_string(step);
        if (random() % 2 == 0) {
            const bool isNew = model.try_emplace(number, text).second;
            ASSERT_EQ(lookUp.Add(number, text, channels), isNew ? 0 : 1);
        } else {
            ASSERT_TRUE(lookUp.Replace(number, text));
            model[number] = text;
        }
        ASSERT_EQ(lookUp.Count(), static_cast<std::int32_t>(model.size()));
    }
    for (const std::int32_t number : numbers) {
        const auto expected = model.find(number);
        EXPECT_EQ(lookUp.Item(number), expected == model.end() ? "" : expected->second);
    }
    EXPECT_EQ(lookUp.Add(5, "", channels), 0);  // refused: nothing filed
    EXPECT_FALSE(lookUp.Replace(5, ""));
    EXPECT_EQ(lookUp.Item(5), "");
}

// Stored link records as a file holds them.
std::vector<char> Records(const std::vector<std::pair<std::int32_t, std::int32_t>>& links) {
    std::vector<char> bytes(links.size() * 8);
    for (std::size_t i = 0; i < links.size(); ++i) {
        std::memcpy(&bytes[i * 8], &links[i].first, 4);
        std::memcpy(&bytes[i * 8 + 4], &links[i].second, 4);
    }
    return bytes;
}

TEST(Links, StoredRecordsGiveTheListAddingOneByOneGives) {
    const std::vector<std::vector<std::pair<std::int32_t, std::int32_t>>> cases = {
        {{3, 1}, {-1, 2}, {3, 4}},                                           // short, repeated
        {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}, {7, 7}, {8, 8}, {9, 9}, {10, 1}},
        {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}, {7, 7}, {8, 8}, {9, 9}, {2, 5}},
        {{INT32_MIN, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 1}, {7, 1}, {8, 1},
         {INT32_MAX, 2}, {INT32_MIN, 3}},                                    // far apart
        {{-2, 1}, {100000, 1}, {-1, 0}, {4, -3}, {5, 1}, {6, 1}, {7, 1}, {8, 1}, {9, 1},
         {10, 1}, {11, 1}, {100000, 2}},
    };
    for (const auto& links : cases) {
        RecordingChannels channels;
        clsLinks stored;
        clsLinks added;
        const std::vector<char> bytes = Records(links);
        stored.AddAllStored(bytes.data(), links.size(), channels);
        for (const auto& [target, weight] : links) {
            added.Add(target, weight, channels);
        }
        EXPECT_EQ(LinksOf(stored), LinksOf(added));
        EXPECT_EQ(stored.lOccs(), added.lOccs());
        // Records known to name distinct targets are taken over as they stand.
        std::set<std::int32_t> targets;
        std::int32_t total = 0;
        for (const auto& [target, weight] : links) {
            targets.insert(target);
            total += weight;
        }
        clsLinks adopted;
        if (targets.size() == links.size()) {
            adopted.AdoptStored(bytes.data(), links.size(), total);
            EXPECT_EQ(LinksOf(adopted), LinksOf(added));
            EXPECT_EQ(adopted.lOccs(), added.lOccs());
        }
        // The list searches and grows as the other does afterwards.
        for (const auto& [target, weight] : links) {
            ASSERT_NE(stored.Find(target), nullptr);
            EXPECT_EQ(stored.Find(target)->lOccs(), added.Find(target)->lOccs());
        }
        EXPECT_EQ(stored.Find(424242), nullptr);
        for (const std::int32_t target : {424242, links.front().first, 7}) {
            stored.Add(target, 2, channels);
            added.Add(target, 2, channels);
            if (targets.size() == links.size()) {
                adopted.Add(target, 2, channels);
            }
        }
        EXPECT_EQ(LinksOf(stored), LinksOf(added));
        EXPECT_EQ(stored.lOccs(), added.lOccs());
        if (targets.size() == links.size()) {
            EXPECT_EQ(LinksOf(adopted), LinksOf(added));
            EXPECT_EQ(adopted.lOccs(), added.lOccs());
        }
    }
}

}  // namespace
}  // namespace ovrin
