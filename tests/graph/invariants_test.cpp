/*
 * Builds vocabularies the way a load would, from word records in file order plus lists added to
 * control words, then checks that CheckInvariants reports exactly the expected faults in its own
 * order. The helper sets the word count, both totals and the next number from what was filed, so
 * in the first test only link faults show. The second test sets the list totals and counts wrong
 * by hand and checks one report per disagreement.
 */
#include "graph/invariants.h"

#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "graph/vocab.h"
#include "support/recording_channels.h"

namespace ovrin {
namespace {

using test::RecordingChannels;
using ::testing::ElementsAreArray;

using Links = std::vector<std::pair<std::int32_t, std::int32_t>>;

// A word as a file holds it: its text, its number and its three lists as they stand.
struct Record {
    std::string text;
    std::int32_t objNo;
    // Each list holds (target number, weight) pairs, added in this order.
    Links prev, next, con;
};

struct Case {
    const char* name;
    std::vector<Record> words;       // filed as a file's records are, in order
    std::vector<Record> ctrlLinks;   // lists added to the control word of that number
    // The expected messages, in the order the check reports them.
    std::vector<std::string> problems;
};

// Links go in through Add, so a target given twice would merge into one link.
void Fill(clsLinks& list, const Links& links, Channels& channels) {
    for (const auto& [target, weight] : links) {
        list.Add(target, weight, channels);
    }
}

// A vocabulary filled as a load fills it; its totals and counter are made to agree with the
// words, so that only the lists' faults show.
std::vector<std::string> Check(const Case& c) {
    RecordingChannels channels;
    clsVocab vocab(channels);
    // The largest number among the filed words, used for the next-number counter.
    std::int32_t largest = 0;
    // The sums are kept in 64 bits and narrowed only when stored.
    std::int64_t ordinary = 0, contextual = 0;
    for (const Record& record : c.words) {
        clsWord word;
        word.Create(record.text, record.objNo, &vocab);
        Fill(word.colPrevLinks(), record.prev, channels);
        Fill(word.colNextLinks(), record.next, channels);
        Fill(word.colConLinks(), record.con, channels);
        std::int16_t code = 0;
        // When AddLoadedWord hands back an already filed word, the record's number becomes an
        // alias of that word, and the record's own weights are not counted.
        if (auto* filed = vocab.AddLoadedWord(std::move(word), code)) {
            vocab.AddLoadedAlias(record.objNo, *filed);
            continue;
        }
        // The word just filed is the last in the vocabulary's items; its lists are read back from
        // there.
        const clsWord& added = *vocab.colVocabWords().Items().back();
        ordinary += added.colPrevLinks().lOccs() + std::int64_t{added.colNextLinks().lOccs()};
        contextual += added.colConLinks().lOccs();
        largest = std::max(largest, record.objNo);
    }
    for (const Record& record : c.ctrlLinks) {
        // The control numbers (-2 and -1 in these cases) resolve to the vocabulary's control
        // words, whose lists are filled here.
        clsWord* control = vocab.Resolve(record.objNo);
        Fill(control->colPrevLinks(), record.prev, channels);
        Fill(control->colNextLinks(), record.next, channels);
        Fill(control->colConLinks(), record.con, channels);
    }
    vocab.lWordsCount(vocab.colVocabWords().Count());
    vocab.lOrdOccsCount(static_cast<std::int32_t>(ordinary));
    vocab.lConOccsCount(static_cast<std::int32_t>(contextual));
    // One past the largest filed number. In the "far numbers" case that is 2000000002, which gives
    // the range 1..2000000001 in the report.
    vocab.mlNextObjNo(largest + 1);
    return CheckInvariants(vocab);
}

// Every way a link can break its invariant, each found where the check looks for it: at the
// link's target, whether that is an ordinary word, a control word, a word named by a second
// number, a word of a far number or none.
TEST(Invariants, ReportEachBrokenLinkInTheOrderOfTheWalk) {
    const std::vector<Case> cases = {
        {"a learned sentence holds",
         {{"the", 1, {{-2, 1}}, {{2, 1}}, {{2, 3}}}, {"cat", 2, {{1, 1}}, {{-1, 1}}, {{1, 2}}}},
         {{"", -2, {}, {{1, 1}}, {}}, {"", -1, {{2, 1}}, {}, {}}},
         {}},
        {"next link without its previous link",
         {{"a", 1, {}, {{2, 1}, {3, 2}}, {}}, {"b", 2, {{1, 1}}, {}, {}}, {"c", 3, {}, {}, {}}},
         {},
         {"word 1 \"a\": next link to word 3 \"c\" has no mirror of weight 2"}},
        {"mirrors of other weights, both ways",
         {{"a", 1, {}, {{2, 4}}, {}}, {"b", 2, {{1, 3}}, {}, {}}},
         {},
         {"word 1 \"a\": next link to word 2 \"b\" has no mirror of weight 4",
          "word 2 \"b\": previous link to word 1 \"a\" has no mirror of weight 3"}},
        {"links to numbers no word has",
         {{"a", 1, {{7, 1}}, {{0, 1}}, {{-3, 2}}}},
         {{"", -1, {}, {}, {{9, 1}}}},
         {"word 1 \"a\": previous link to missing word 7",
          "word 1 \"a\": next link to missing word 0",
          "word 1 \"a\": contextual link to missing word -3",
          "word -1 \"<< Sentence End >>\": contextual link to missing word 9"}},
        {"weights swapped between two mirrors: as many links and the same weights in all",
         {{"a", 1, {}, {{3, 1}}, {}}, {"b", 2, {}, {{3, 2}}, {}}, {"c", 3, {{1, 2}, {2, 1}}, {}, {}}},
         {},
         {"word 1 \"a\": next link to word 3 \"c\" has no mirror of weight 1",
          "word 2 \"b\": next link to word 3 \"c\" has no mirror of weight 2",
          "word 3 \"c\": previous link to word 1 \"a\" has no mirror of weight 2",
          "word 3 \"c\": previous link to word 2 \"b\" has no mirror of weight 1"}},
        {"contextual links need a link back of any weight",
         {{"a", 1, {}, {}, {{2, 1}, {3, 1}}}, {"b", 2, {}, {}, {{1, 5}}}, {"c", 3, {}, {}, {}}},
         {},
         {"word 1 \"a\": contextual link to word 3 \"c\" has no link back"}},
        {"control words' lists",
         {{"a", 1, {{-2, 1}}, {{-1, 2}}, {}}},
         {{"", -2, {}, {{1, 1}}, {}}, {"", -1, {{1, 1}}, {}, {{1, 1}}}},
         {"word 1 \"a\": next link to word -1 \"<< Sentence End >>\" has no mirror of weight 2",
          "word -1 \"<< Sentence End >>\": previous link to word 1 \"a\" has no mirror of weight 1",
          "word -1 \"<< Sentence End >>\": contextual link to word 1 \"a\" has no link back"}},
        {"a word linked to itself",
         {{"again", 1, {{1, 2}}, {{1, 2}}, {{1, 1}}}},
         {},
         {}},
        {"a second number of one word reaches it, but its mirror names the first",
         {{"cat", 1, {{2, 1}}, {}, {{2, 1}}},
          {"dog", 2, {}, {{3, 1}}, {{1, 1}}},
          {"CAT", 3, {}, {}, {}}},
         {},
         {"word 1 \"cat\": previous link to word 2 \"dog\" has no mirror of weight 1"}},
        {"two words of one number: mirrors go by number, the second is not found by it",
         {{"a", 1, {}, {{2, 1}}, {}}, {"b", 2, {{1, 1}}, {}, {}}, {"c", 2, {{1, 1}}, {}, {}}},
         {},
         {"word 2 \"c\": not found by its number and its text"}},
        {"far numbers and numbers below 1",
         {{"far", 2000000000, {}, {{2000000001, 1}}, {{0, 1}}},
          {"farther", 2000000001, {{2000000000, 1}}, {}, {}},
          {"zero", 0, {}, {}, {{2000000000, 1}}}},
         {},
         {"word 2000000000 \"far\": contextual link to missing word 0",
          "word 0 \"zero\": not found by its number and its text",
          "word 0 \"zero\": number outside 1..2000000001"}},
    };
    // ElementsAreArray also checks the order, so the check's walk order is part of what is tested.
    for (const Case& c : cases) {
        EXPECT_THAT(Check(c), ElementsAreArray(c.problems)) << c.name;
    }
}

TEST(Invariants, ReportTotalsThatDisagreeWithTheLists) {
    RecordingChannels channels;
    clsVocab vocab(channels);
    clsWord* word = vocab.Add("word");
    // The links are mirrored with weight 2 each way, so only the totals set below are at fault.
    word->colNextLinks().Add(-1, 2, channels);
    vocab.Resolve(-1)->colPrevLinks().Add(1, 2, channels);
    // The list totals are overwritten: 5 and 1 against link sums of 2.
    word->colNextLinks().lOccs(5);
    vocab.Resolve(-1)->colPrevLinks().lOccs(1);
    // 3 against 5, because the words' sum counts word 1's previous 0 plus next 5 and leaves out
    // the control word's total of 1.
    vocab.lOrdOccsCount(3);
    vocab.lConOccsCount(1);
    // Only the one added word is filed; the sentence-end control word is not counted.
    vocab.lWordsCount(2);
    EXPECT_THAT(CheckInvariants(vocab),
                ElementsAreArray<std::string>(
                    {"word 1 \"word\": next total 5 but links sum to 2",
                     "word -1 \"<< Sentence End >>\": previous total 1 but links sum to 2",
                     "lOrdOccsCount is 3 but the words' previous and next totals sum to 5",
                     "lConOccsCount is 1 but the words' contextual totals sum to 0",
                     "lWordsCount is 2 but 1 words are filed"}));
}

}  // namespace
}  // namespace ovrin
