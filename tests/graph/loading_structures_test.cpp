// The tables behind word sets and the number index, and lists filled from stored records:
// each checked against a plain model over many generated steps.
#include <cstring>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "graph/link_arena.h"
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
    // Each base is added as written, lowered and raised, so several entries share one folded text
    // and collide.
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
                // TryAdd files the word only when its folded text is new; otherwise it hands back
                // the word already filed, as try_emplace does for the model.
                const auto [filed, added] = keys.TryAdd(text, &words[pick]);
                const auto [expected, modelAdded] = model.try_emplace(folded, &words[pick]);
                ASSERT_EQ(added, modelAdded);
                ASSERT_EQ(filed, expected->second);
                break;
            }
            case 1:
                // Remove succeeds only for a folded text that is filed, whatever letter case the
                // probe uses.
                ASSERT_EQ(keys.Remove(text), model.erase(folded) == 1);
                break;
            default:
                if (step % 1000 == 0) {
                    // Reserving a random size, below or above the current count, must keep every
                    // entry, as the probes that follow check.
                    keys.Reserve(random() % 64);
                }
                break;
        }
        ASSERT_EQ(keys.Count(), model.size());
        // After every step, each text is probed in each of its letter cases, so an entry lost or
        // left behind by a removal or a refill shows at once.
        for (const std::string& probe : texts) {
            const auto expected = model.find(ToLower(probe));
            ASSERT_EQ(keys.Find(probe), expected == model.end() ? nullptr : expected->second)
                << "step " << step << " probe " << probe;
        }
    }
}

TEST(LookUp, MatchesAModelForNumbersNearAndFar) {
    RecordingChannels channels;
    clsLookUp lookUp;
    // Model of one number: the word filed under it and whether Word still resolves it.
    struct Filed {
        const clsWord* word;
        bool resolves;
    };
    std::map<std::int32_t, Filed> model;
    std::vector<clsWord> words(64);
    for (std::size_t i = 0; i < words.size(); ++i) {
        words[i].Create("w" + std::to_string(i), static_cast<std::int32_t>(i), nullptr);
    }
    // Numbers in order from -2, with numbers far beyond them that the array comes to reach as
    // more are filed, and numbers it never reaches.
    std::vector<std::int32_t> numbers = {INT32_MIN, -3, INT32_MAX, 2000000000, 150, 300, 900};
    for (std::int32_t i = -2; i < 400; ++i) {
        numbers.push_back(i);
    }
    std::mt19937 random(11);
    // Three steps in four use step/40-2, so over 20,000 steps the numbers climb in order from -2
    // to 497. The rest pick from the list, which includes far and negative numbers.
    for (int step = 0; step < 20000; ++step) {
        // Mostly the next numbers in order, as a vocabulary gives them out.
        const std::int32_t number = random() % 4 != 0
                                        ? static_cast<std::int32_t>(step / 40 - 2)
                                        : numbers[random() % numbers.size()];
        clsWord& word = words[random() % words.size()];
        switch (random() % 4) {
            case 0:
            case 1: {
                const bool resolves = random() % 8 != 0;
                const bool isNew = model.try_emplace(number, Filed{&word, resolves}).second;
                // Add returns 0 for a newly filed number and 1 for a number already filed, and it
                // leaves the first word in place, as try_emplace does for the model.
                ASSERT_EQ(lookUp.Add(number, word, channels, resolves), isNew ? 0 : 1);
                break;
            }
            case 2:
                // Replace files the word whether or not the number was filed before, and the
                // number resolves again.
                lookUp.Replace(number, word);
                model[number] = {&word, true};
                break;
            default:
                // Retire stops the number resolving only when the given word is the one filed
                // under it; with any other word it changes nothing.
                if (const auto filed = model.find(number);
                    filed != model.end() && filed->second.word == &word) {
                    filed->second.resolves = false;
                }
                lookUp.Retire(number, word);
                break;
        }
        // Count includes retired numbers, since the model keeps them.
        ASSERT_EQ(lookUp.Count(), static_cast<std::int32_t>(model.size()));
    }
    for (const std::int32_t number : numbers) {
        const auto expected = model.find(number);
        const bool filed = expected != model.end();
        // Item gives the filed text even for a retired number, and an empty string for a number
        // never filed. Word gives the word only while the number resolves.
        EXPECT_EQ(lookUp.Item(number), filed ? expected->second.word->strWord() : "") << number;
        EXPECT_EQ(lookUp.Word(number),
                  filed && expected->second.resolves ? expected->second.word : nullptr)
            << number;
    }
    clsWord empty;
    empty.Create("", 5, nullptr);
    // A word with empty text is not filed, yet Add still returns 0, so only the Item check shows
    // the refusal.
    EXPECT_EQ(lookUp.Add(2100000000, empty, channels), 0);  // refused: nothing filed
    EXPECT_EQ(lookUp.Item(2100000000), "");
}

TEST(LookUp, NumbersFarBeyondTheWordsCostNoArrayUpToThem) {
    RecordingChannels channels;
    clsLookUp lookUp;
    clsWord word;
    word.Create("far", 1, nullptr);
    // Nothing below these numbers is filed, and an array reaching INT32_MAX would take billions of
    // bytes, so the small HeapBytes bound shows that far numbers are kept apart from the array.
    for (const std::int32_t number : {INT32_MAX, INT32_MAX - 1, 1 << 30, 1 << 20, 100000}) {
        ASSERT_EQ(lookUp.Add(number, word, channels), 0);
    }
    EXPECT_LT(lookUp.HeapBytes(), 4096u);
    EXPECT_EQ(lookUp.Word(INT32_MAX), &word);
    EXPECT_EQ(lookUp.Word(1 << 20), &word);
    EXPECT_EQ(lookUp.Word(5), nullptr);
}

// Lists of every size, from one link to more than a block, are placed, some given back, and
// every one keeps its links through all that follows (the sanitizers watch the edges).
TEST(LinkArena, RoomHandedOutNeverOverlapsAndStaysPut) {
    LinkArena arena;
    std::mt19937 random(11);
    std::vector<std::pair<clsLink*, std::size_t>> placed;
    std::size_t total = 0;
    // Runs until the kept lists hold 3,000,000 links in all; lists that are given back are not
    // counted.
    for (int list = 0; total < 3'000'000; ++list) {
        // Every fiftieth list takes 150,000 to 349,999 links; the rest take 1 to 300.
        const std::size_t count = list % 50 == 49 ? 150'000 + random() % 200'000 : 1 + random() % 300;
        std::vector<char> records(count * sizeof(clsLink));
        for (std::size_t i = 0; i < count; ++i) {
            // Each record holds the list's index and the link's position, so any overlap or move
            // between lists shows below as a wrong pair.
            const std::int32_t record[2] = {list, static_cast<std::int32_t>(i)};
            std::memcpy(&records[i * sizeof record], record, sizeof record);
        }
        clsLink* const room = arena.Allocate(count);
        LinkArena::Fill(room, records.data(), count);
        // One list in seven is given back right after filling, so every later allocation follows
        // earlier give-backs.
        if (list % 7 == 3) {
            arena.GiveBack(room, count);  // as for a list that had to be merged
        } else {
            placed.emplace_back(room, count);
            total += count;
        }
    }
    LinkArena::Settle();
    // Recovers each kept list's index by skipping the same given-back indices as the loop above.
    for (std::size_t list = 0, kept = 0; kept < placed.size(); ++list) {
        if (list % 7 == 3) {
            continue;
        }
        const auto [room, count] = placed[kept++];
        for (std::size_t i = 0; i < count; ++i) {
            ASSERT_EQ(room[i].lLinkNo(), static_cast<std::int32_t>(list));
            ASSERT_EQ(room[i].lOccs(), static_cast<std::int32_t>(i));
        }
    }
    // The arena holds at least the kept links, and at most half as much again plus 8 MiB.
    EXPECT_GE(arena.HeapBytes(), total * sizeof(clsLink));
    EXPECT_LE(arena.HeapBytes(), total * sizeof(clsLink) * 3 / 2 + (8 << 20));
}

// Stored link records as a file holds them.
std::vector<char> Records(const std::vector<std::pair<std::int32_t, std::int32_t>>& links) {
    // Eight bytes per record: the target in the first four and the weight in the next four, each
    // in the machine's byte order.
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
        // AddAllStored must give the same links, order and total as calling Add for each record in
        // turn, with repeated targets merged.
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
        LinkArena arena;
        clsLinks adopted;
        // Of these cases only the second names ten distinct targets, so only it is adopted; each
        // of the others repeats one target.
        if (targets.size() == links.size()) {
            // The total is passed in, summed here from the records, and must match what Add
            // reached.
            adopted.AdoptStored(bytes.data(), links.size(), total, arena);
            EXPECT_EQ(LinksOf(adopted), LinksOf(added));
            EXPECT_EQ(adopted.lOccs(), added.lOccs());
        }
        // The list searches and grows as the other does afterwards.
        for (const auto& [target, weight] : links) {
            ASSERT_NE(stored.Find(target), nullptr);
            EXPECT_EQ(stored.Find(target)->lOccs(), added.Find(target)->lOccs());
        }
        EXPECT_EQ(stored.Find(424242), nullptr);
        // 424242 is new in every case, and the first target is always present. 7 is new only in
        // the first case, so both adding a link and raising one are checked after loading.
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
