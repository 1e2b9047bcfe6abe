// The draw caches must give the very draw the plain walks give, for every random number,
// after every kind of change: each check here draws both ways with the same number, at the
// edges (the first and last draw, and either side of each boundary between links or words).
#include <cstring>
#include <functional>
#include <limits>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "graph/link_draws.h"
#include "graph/random.h"
#include "graph/vocab.h"
#include "graph/vocab_owner.h"
#include "support/recording_channels.h"

namespace ovrin {
namespace {

using test::RecordingChannels;

// The draws worth trying against a total: the first, the last, and either side of each
// running sum (where the walk moves from one entry to the next).
std::set<std::int64_t> EdgeDraws(const std::vector<std::int64_t>& weights, std::int64_t total) {
    // The set removes repeats and keeps the draws sorted. For weights {2, 3} and total 5, the
    // running sums 2 and 5 give the candidates 1, 2, 3, 4, 5 and 6; only 0..4 survive the range
    // check, so every draw is tried. An empty list, with total floored to 1, is tried at 0 alone.
    std::set<std::int64_t> draws{0, total - 1};
    std::int64_t sum = 0;
    for (const std::int64_t weight : weights) {
        sum += weight;
        // sum - 1 is the last draw that still lands on this entry, and sum is the first that lands
        // on the next one; sum + 1 covers a next entry of weight 1.
        for (const std::int64_t draw : {sum - 1, sum, sum + 1}) {
            if (draw >= 0 && draw < total) {
                draws.insert(draw);
            }
        }
    }
    return draws;
}

// A fraction after the scripted one tells whether a draw took a random number.
constexpr double kNextFraction = 0.123;

// Two draws match only if they pick the same thing and take the same amount of randomness. A cache
// that returned the right link without taking a number would leave later draws out of step.
struct Drawn {
    const void* what;
    bool tookNumber;
    bool operator==(const Drawn&) const = default;
};

template <typename Draw>
Drawn DrawWith(double fraction, Draw draw) {
    // The draw is given the scripted fraction first and kNextFraction after it, so reading one
    // more fraction afterwards shows how many the draw used.
    ScriptedFractions script({fraction, kNextFraction});
    const void* what = draw();
    // tookNumber is true only when the draw used exactly the first fraction, so the marker is what
    // remains.
    return {what, NextFraction() == kNextFraction};
}

// --- Link lists ---

std::int64_t SumOf(const clsLinks& list) {
    // The sum is kept in 64 bits so that the "total past 32 bits" change, with two links of the
    // largest 32-bit weight, is summed without overflow.
    std::int64_t sum = 0;
    for (const clsLink& link : list) {
        sum += link.lOccs();
    }
    return sum;
}

void ExpectSameLinkDraws(const clsLinks& list, LinkDraws& draws, const std::string& after) {
    std::vector<std::int64_t> weights;
    for (const clsLink& link : list) {
        weights.push_back(link.lOccs());
    }
    // The cache's total must be the exact 64-bit sum, not just draw the same links.
    ASSERT_EQ(draws.Total(list), SumOf(list)) << "after " << after;
    // An empty list, or one whose weights are all zero, is still tried at draw 0, so both ways
    // must agree on drawing nothing.
    const std::int64_t total = std::max<std::int64_t>(SumOf(list), 1);
    for (const std::int64_t draw : EdgeDraws(weights, total)) {
        const double fraction = FractionForDraw(draw, total);
        // One LinkDraws object serves every list here, so its cached sums must be told apart per
        // list and per change.
        const Drawn cached = DrawWith(fraction, [&] { return list.GetRandom(draws); });
        const Drawn walked = DrawWith(fraction, [&] { return list.GetRandom(); });
        ASSERT_EQ(cached, walked) << "draw " << draw << " of " << total << " after " << after;
    }
}

struct ListChange {
    const char* name;
    std::function<void(clsLinks&, Channels&)> apply;
};

// The changes run in order on one list, and each builds on what the earlier ones left: targets
// 1..41, the arena, the weight of 9 below zero.
TEST(LinkDraws, DrawTheWalksLinkAfterEveryKindOfChange) {
    RecordingChannels channels;
    // AdoptStored places the records in this arena, so it must live at least as long as any list
    // that adopted them.
    LinkArena arena;  // outlives the lists
    clsLinks other;
    // Targets 500..529 with weights 1..7 never meet the list's own targets before the copy, so
    // Copy appends all of them.
    for (std::int32_t target = 500; target < 530; ++target) {
        other.Add(target, target % 7 + 1, channels);
    }
    const std::vector<ListChange> changes{
        {"learning new targets",
         [](clsLinks& l, Channels& c) {
             // Weights cycle through 1..5 (target 5 gets 1, target 4 gets 5), so the boundaries
             // between links are uneven.
             for (std::int32_t target = 1; target <= 40; ++target) {
                 l.Add(target, target % 5 + 1, c);
             }
         }},
        {"reading the list back into an arena",
         [&](clsLinks& l, Channels&) {
             // The link records are copied out raw before the list is reset, because the reset
             // would free the memory begin() points at.
             std::vector<char> records(std::size_t(l.Count()) * sizeof(clsLink));
             std::memcpy(records.data(), l.begin(), records.size());
             // The total is read before the reset and handed to AdoptStored, which takes it as
             // given rather than summing the records.
             const std::int32_t total = l.lOccs();
             l = clsLinks();
             l.AdoptStored(records.data(), records.size() / sizeof(clsLink), total, arena);
         }},
        {"reweighting in the arena", [](clsLinks& l, Channels& c) { l.Reweight(l.Find(3), 7, c); }},
        {"a weight growing", [](clsLinks& l, Channels& c) { l.Add(17, 9, c); }},
        {"a link of weight 0", [](clsLinks& l, Channels& c) { l.Add(41, 0, c); }},
        {"removing the first link", [](clsLinks& l, Channels&) { l.Remove(1); }},
        {"removing a middle link", [](clsLinks& l, Channels&) { l.Remove(20); }},
        {"removing the last link", [](clsLinks& l, Channels&) { l.Remove(41); }},
        {"reweighting", [](clsLinks& l, Channels& c) { l.Reweight(l.Find(30), 50, c); }},
        {"redirecting onto a link", [](clsLinks& l, Channels& c) { l.Redirect(2, 3, c); }},
        {"redirecting onto a new target", [](clsLinks& l, Channels& c) { l.Redirect(4, 99, c); }},
        {"copying another list in", [&](clsLinks& l, Channels& c) { l.Copy(other, c); }},
        {"copying the list onto itself", [](clsLinks& l, Channels& c) { l.Copy(l, c); }},
        {"taking marked links out",
         [](clsLinks& l, Channels&) {
             // MarkGone sets weight to the marked link's weight (the model test checks this), so
             // one variable serves both calls.
             std::int32_t weight = 0;
             clsLinks::GoneMarks gone;
             l.MarkGone(5, weight, gone);
             l.MarkGone(6, weight, gone);
             l.RemoveGone(gone, l.lOccs());
         }},
        {"writing a weight through Find",
         [](clsLinks& l, Channels& c) { l.Find(7)->lOccs(80, c); }},
        {"writing a weight through Add",
         [](clsLinks& l, Channels& c) { l.Add(8, 0, c)->lOccs(3, c); }},
        {"a weight below zero", [](clsLinks& l, Channels& c) { l.Add(9, -100, c); }},
        {"that weight back above zero", [](clsLinks& l, Channels& c) { l.Add(9, 200, c); }},
        {"a total past 32 bits",
         [](clsLinks& l, Channels& c) {
             // Each link alone fits in 32 bits, but the two together push the list's total past
             // that range.
             l.Add(600, std::numeric_limits<std::int32_t>::max(), c);
             l.Add(601, std::numeric_limits<std::int32_t>::max(), c);
         }},
        {"assigning another list",
         [&](clsLinks& l, Channels& c) {
             // The replacement is a different list built from the same links, then moved in, so
             // cached sums keyed to the old contents must not be reused.
             clsLinks replacement;
             replacement.Copy(other, c);
             l = std::move(replacement);
         }},
        {"loading a list",
         [](clsLinks& l, Channels& c) {
             // The list is emptied first so that AddAllStored fills it from nothing.
             l = clsLinks();
             std::vector<char> records;
             for (std::int32_t i = 0; i < 30; ++i) {
                 // Each stored record is two 32-bit values, the target and then the weight:
                 // targets 1000..1029 with weights 1..30.
                 const std::int32_t record[2] = {1000 + i, i + 1};
                 const char* bytes = reinterpret_cast<const char*>(record);
                 records.insert(records.end(), bytes, bytes + sizeof record);
             }
             l.AddAllStored(records.data(), 30, c);
         }},
        {"all weights zero",
         [](clsLinks& l, Channels& c) {
             // Twenty links of weight 0 give a total of 0, so the floored total of 1 tries draw 0
             // only.
             l = clsLinks();
             for (std::int32_t target = 1; target <= 20; ++target) {
                 l.Add(target, 0, c);
             }
         }},
        {"emptied", [](clsLinks& l, Channels&) { l = clsLinks(); }},
    };
    // The list and the cache persist across all changes, so each check also shows that sums cached
    // before the change are found out of date.
    clsLinks list;
    LinkDraws draws;
    for (const ListChange& change : changes) {
        change.apply(list, channels);
        ExpectSameLinkDraws(list, draws, change.name);
        // A list moved elsewhere gets sums of its own; the one it leaves has none.
        clsLinks moved = std::move(list);
        ExpectSameLinkDraws(moved, draws, std::string(change.name) + ", moved");
        ExpectSameLinkDraws(list, draws, std::string(change.name) + ", moved from");
        // Moving the list back restores it for the next change, which expects the earlier
        // contents.
        list = std::move(moved);
        // Drawn from again, so that the next change finds sums made for the list.
        ExpectSameLinkDraws(list, draws, std::string(change.name) + ", moved back");
    }
}

// --- The vocabulary's draw by ordinary weight ---

class NoOwner : public VocabOwner {
public:
    // This owner does nothing when told of changes and excludes no text, so a vocabulary can be
    // created and filled without an engine behind it.
    void MarkChanged() override {}
    bool IsExcluded(std::string_view) const override { return false; }
};

std::int64_t OrdinaryWeight(const clsWord& word) {
    // Only the previous and next lists count, added in 64 bits. Contextual links add nothing,
    // which the "contextual links" change relies on.
    return std::int64_t{word.colNextLinks().lOccs()} + word.colPrevLinks().lOccs();
}

// GetOrdRnd as a walk over the words: a draw against the vocabulary's total, and when that
// passes the words, a second against what they carry.
const clsWord* WalkedOrdRnd(const clsVocab& vocab) {
    const clsWords& words = vocab.colVocabWords();
    // With no total there is no draw at all, so no random number is taken.
    if (vocab.lOrdOccsCount() < 1) {
        return nullptr;
    }
    // The first draw is made against the vocabulary's own total. A null result means the draw
    // passed what the words hold, as after "an overcounted total".
    if (const clsWord* word = words.GetOrdRnd(vocab.lOrdOccsCount())) {
        return word;
    }
    std::int64_t carried = 0;
    for (const clsWord* word : words) {
        carried += OrdinaryWeight(*word);
    }
    // If nothing is carried, there is no second draw and no second number is taken.
    if (carried < 1) {
        return nullptr;
    }
    // r runs from 1 to carried, and each word's weight is taken off in order until r reaches 0 or
    // below. For weights {2, 0, 3}, RandomBelow giving 2 makes r = 3, then 1, still 1, then -2, so
    // the third word is chosen. A word of weight 0 can never be the one that brings r down.
    std::int64_t r = 1 + RandomBelow(carried);
    for (const clsWord* word : words) {
        r -= OrdinaryWeight(*word);
        if (r <= 0) {
            return word;
        }
    }
    // Reached only when no word's weight brings r to 0 or below.
    return nullptr;
}

class OrdinaryDrawsTest : public ::testing::Test {
protected:
    RecordingChannels channels;
    NoOwner owner;
    // The vocabulary reports through the recording channels, and SetUp creates it with the
    // do-nothing owner before each test.
    clsVocab vocab{channels};

    void SetUp() override { vocab.Create(&owner); }

    void ExpectSameWordDraws(const std::string& after) {
        std::vector<std::int64_t> weights;
        for (const clsWord* word : vocab.colVocabWords()) {
            weights.push_back(OrdinaryWeight(*word));
        }
        // The vocabulary's total is floored to 1, so a vocabulary that carries nothing is still
        // tried once.
        const std::int64_t total = std::max(vocab.lOrdOccsCount(), 1);
        for (const std::int64_t draw : EdgeDraws(weights, total)) {
            // A draw that passes the words is drawn again: try the edges of that draw too.
            for (const double again : {0.0, 0.5, 0.999999}) {
                const double fraction = FractionForDraw(draw, total);
                // The script is the first draw, the second draw and then the marker. Reading the
                // next fraction afterwards shows how far each way consumed the script.
                ScriptedFractions script({fraction, again, kNextFraction});
                const clsWord* cached = vocab.GetOrdRnd();
                const double cachedNext = NextFraction();
                // The walk gets the same script, so both ways see identical random numbers.
                ScriptedFractions walkScript({fraction, again, kNextFraction});
                const clsWord* walked = WalkedOrdRnd(vocab);
                ASSERT_EQ(cached, walked)
                    << "draw " << draw << " of " << total << " after " << after;
                // Both ways must leave the same next fraction, meaning they took the same count of
                // random numbers.
                ASSERT_EQ(cachedNext, NextFraction()) << "random numbers taken after " << after;
            }
        }
    }

    // A sentence learned as the engine learns one: each word linked both ways to its
    // neighbours and the sentence's ends.
    void Learn(const std::vector<std::string>& sentence) {
        std::vector<clsWord*> words;
        for (const std::string& text : sentence) {
            words.push_back(vocab.Add(text));
        }
        // The first word's previous link goes to the sentence-start number and the last word's
        // next link to the sentence-end number. For "the cat", "the" links back to the start and
        // on to "cat", and "cat" links back to "the" and on to the end.
        std::int32_t previous = kSentenceStartObjNo;
        for (std::size_t i = 0; i < words.size(); ++i) {
            const std::int32_t next =
                i + 1 < words.size() ? words[i + 1]->nNoNo() : kSentenceEndObjNo;
            words[i]->AddOrdPrevLink(previous);
            words[i]->AddOrdNextLink(next);
            previous = words[i]->nNoNo();
        }
    }
};

// Changes run in order on one vocabulary, and later ones name words the earlier ones learned
// ("cat", "dog", "mat", "a", "twin").
TEST_F(OrdinaryDrawsTest, DrawTheWalksWordAfterEveryKindOfChange) {
    struct Change {
        const char* name;
        std::function<void()> apply;
    };
    // Looks up a word by its text.
    const auto word = [this](const char* text) { return vocab.Find(text); };
    const std::vector<Change> changes{
        {"learning",
         [&] {
             Learn({"the", "cat", "sat", "on", "the", "mat"});
         }},
        {"learning known words",
         [&] {
             Learn({"the", "cat", "sat"});
         }},
        {"learning new words",
         [&] {
             Learn({"a", "dog", "ran", "to", "the", "cat"});
         }},
        {"a word without links", [&] { vocab.Add("lonely"); }},
        {"learning many new words",
         [&] {
             for (int i = 0; i < 50; ++i) {
                 // Each sentence adds two new words around "the", giving fifty more words that
                 // carry weight.
                 Learn({"n" + std::to_string(i), "the", "m" + std::to_string(i)});
             }
         }},
        {"learning much",
         [&] {
             for (int i = 0; i < 700; ++i) {
                 // The indexes repeat (90 and 13 distinct words), so the same links grow heavy and
                 // "the" comes to outweigh the rest.
                 Learn({"w" + std::to_string(i % 90), "the", "x" + std::to_string(i % 13)});
             }
         }},
        {"contextual links", [&] { word("cat")->AddConLink(word("dog")->nNoNo(), 4); }},
        {"clearing next links", [&] { word("sat")->RmAllNextLinks(); }},
        {"clearing previous links", [&] { word("on")->RmAllPrevLinks(); }},
        {"removing a word", [&] { vocab.Remove(*word("mat")); }},
        {"merging words", [&] { vocab.Merge(*word("cat"), *word("dog")); }},
        {"editing a word", [&] { vocab.Edit(*word("ran"), "walked"); }},
        {"an overcounted total", [&] { vocab.lOrdOccsCount(vocab.lOrdOccsCount() + 25); }},
        {"a list total changed in place",
         [&] {
             // The list's total is written directly without touching its links, and then the
             // vocabulary is told which word changed.
             word("the")->colNextLinks().lOccs(3);
             vocab.OrdinaryWeightTouched(word("the")->nNoNo());
         }},
        {"a weight below zero",
         [&] {
             // A negative total makes the word weigh less than nothing, and the vocabulary is told
             // that any word's weight may have changed.
             word("a")->colPrevLinks().lOccs(-40);
             vocab.OrdinaryWeightsChanged();
         }},
        {"learning with a weight below zero",
         [&] {
             // "a" gains links while its previous total is still below zero.
             Learn({"a", "new", "cat"});
         }},
        {"that weight back above zero",
         [&] {
             word("a")->colPrevLinks().lOccs(5);
             vocab.OrdinaryWeightsChanged();
         }},
        {"loading words",
         [&] {
             // "twin" and "twin2" share the number 5001, so the cache must keep them apart by
             // word, not by number.
             for (const auto& [text, number] :
                  {std::pair{"loaded", 5000}, std::pair{"twin", 5001}, std::pair{"twin2", 5001}}) {
                 clsWord loaded;
                 loaded.Create(text, number, &vocab);
                 // Each loaded word carries 6 on its next list, linked to the sentence end.
                 loaded.colNextLinks().Add(kSentenceEndObjNo, 6, channels);
                 std::int16_t code = 0;
                 vocab.AddLoadedWord(std::move(loaded), code);
             }
             // 18 is the 6 that each of the three loaded words carries, raised by hand here.
             vocab.lOrdOccsCount(vocab.lOrdOccsCount() + 18);
         }},
        {"learning after loading two words of one number",
         [&] {
             // "twin" is found by its text, so the word learning adds weight to is the one filed
             // under that text.
             Learn({"twin", "the"});
         }},
        {"nothing carried",
         [&] {
             // Every total becomes 0 while the vocabulary's total is left as it was, so the first
             // draw passes the words and there is nothing carried for a second.
             for (clsWord* each : vocab.colVocabWords()) {
                 each->colNextLinks().lOccs(0);
                 each->colPrevLinks().lOccs(0);
             }
             vocab.OrdinaryWeightsChanged();
         }},
    };
    for (const Change& change : changes) {
        change.apply();
        ExpectSameWordDraws(change.name);
    }
}

}  // namespace
}  // namespace ovrin
