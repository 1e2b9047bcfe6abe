/*
 * Exercises the vocabulary: numbering and case-insensitive lookup of added words, the two control
 * words that resolve by number but not by text, link totals, browser notifications, teardown, and
 * the message boxes shown on bad input. Each fixture test builds a fresh vocabulary owned by
 * NoOwner, so only the vocabulary's own state and the calls recorded by RecordingChannels are
 * checked. The last four tests use clsVocab without an owner, or clsWord, clsWords and clsLookUp
 * directly, without a vocabulary.
 */
#include "graph/vocab.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "graph/vocab_owner.h"
#include "support/graph_checks.h"
#include "support/recording_channels.h"

namespace ovrin {
namespace {

using test::FatalEnd;
using test::LinksOf;
using test::MsgBoxCall;
using test::RecordingChannels;
using ::testing::ElementsAre;
using ::testing::Pair;

// An owner whose change mark does nothing and which excludes no text, so Create gets a non-null
// owner and no word is filtered out.
class NoOwner : public VocabOwner {
public:
    void MarkChanged() override {}
    bool IsExcluded(std::string_view) const override { return false; }
};

class VocabTest : public ::testing::Test {
protected:
    RecordingChannels channels;
    NoOwner owner;
    // Declared after channels and owner, so both already exist when the vocabulary is built and
    // when SetUp passes the owner to Create.
    clsVocab vocab{channels};
    void SetUp() override { vocab.Create(&owner); }
};

// The control words are registered before any ordinary word, end (-1) then start (-2), as the
// order of addedWords shows. They take no part in the word count, and ordinary numbering starts at
// 1.
TEST_F(VocabTest, StartsWithBothControlWordsAndNoOrdinaryWords) {
    EXPECT_EQ(vocab.lWordsCount(), 0);
    EXPECT_EQ(vocab.mlNextObjNo(), 1);
    ASSERT_NE(vocab.Resolve(-1), nullptr);
    EXPECT_EQ(vocab.Resolve(-1)->strWord(), "<< Sentence End >>");
    EXPECT_EQ(vocab.Resolve(-2)->strWord(), "<< Sentence Start >>");
    EXPECT_EQ(vocab.Find("<< Sentence End >>"), nullptr);
    EXPECT_EQ(vocab.Find("<< Sentence Start >>"), nullptr);
    EXPECT_THAT(channels.addedWords, ElementsAre(-1, -2));
    EXPECT_EQ(vocab.mcolLookUp().Item(-2), "<< Sentence Start >>");
}

// Add returns the existing word on a case-insensitive match, so five adds use only three numbers,
// 1 to 3 in first-seen order, which leaves the next number at 4.
TEST_F(VocabTest, NumbersNewWordsInOrderAndFindsThemWithoutCase) {
    clsWord* paris = vocab.Add("Paris");
    EXPECT_EQ(vocab.Add("paris"), paris);
    clsWord* rome = vocab.Add("rome");
    clsWord* oslo = vocab.Add("Oslo");
    EXPECT_EQ(vocab.Add("ROME"), rome);

    EXPECT_EQ(paris->nNoNo(), 1);
    EXPECT_EQ(rome->nNoNo(), 2);
    EXPECT_EQ(oslo->nNoNo(), 3);
    EXPECT_EQ(paris->strWord(), "Paris");  // the form met first stays
    EXPECT_EQ(vocab.lWordsCount(), 3);
    EXPECT_EQ(vocab.mlNextObjNo(), 4);
    EXPECT_EQ(vocab.Find("PARIS"), paris);
    EXPECT_EQ(vocab.Resolve(2), rome);
    EXPECT_EQ(vocab.mcolLookUp().Item(3), "Oslo");
    EXPECT_EQ(paris->objParentVocab(), &vocab);
    EXPECT_THAT(channels.addedWords, ElementsAre(-1, -2, 1, 2, 3));
    EXPECT_THAT(vocab.colVocabWords().Items(), ElementsAre(paris, rome, oslo));
}

TEST_F(VocabTest, UnknownNumbersResolveToNothing) {
    vocab.Add("one");
    // 0 and -3 are outside the control and ordinary ranges; 2 and 1000 lie past the one word
    // added.
    for (const std::int32_t number : {0, -3, 2, 1000}) {
        EXPECT_EQ(vocab.Resolve(number), nullptr) << number;
    }
}

// Empty text still takes a number and counts as a word, but the lookup refuses it with a message,
// so neither Find nor Resolve reaches it.
TEST_F(VocabTest, TheEmptyTextIsCountedButCannotBeFound) {
    clsWord* empty = vocab.Add("");
    EXPECT_THAT(channels.msgBoxes,
                ElementsAre(MsgBoxCall{"clsLookUp:Add - empty strWord passed!", mbError}));
    EXPECT_EQ(vocab.lWordsCount(), 1);
    EXPECT_EQ(vocab.colVocabWords().Count(), 1);
    EXPECT_EQ(vocab.Find(""), nullptr);
    EXPECT_EQ(vocab.Resolve(empty->nNoNo()), nullptr);
}

TEST_F(VocabTest, LinkOperationsKeepTheTotalsAndTellTheBrowser) {
    clsWord* word = vocab.Add("word");
    // Drops the notification from Add, so only the link calls are compared below.
    channels.updatedWords.clear();
    word->AddOrdPrevLink(-2);
    word->AddOrdNextLink(-1);
    vocab.Resolve(-1)->AddCtrlPrevLink(1);
    vocab.Resolve(-2)->AddCtrlNextLink(1);
    EXPECT_EQ(vocab.lOrdOccsCount(), 2);  // control links count in no total
    // Two contextual links to one target merge: weights 3 and 1 give a single link to 7 of weight
    // 4, and the vocabulary's contextual total rises by the same 4.
    word->AddConLink(7, 3);
    word->AddConLink(7, 1);
    EXPECT_THAT(LinksOf(word->colConLinks()), ElementsAre(Pair(7, 4)));
    EXPECT_EQ(word->colConLinks().lOccs(), 4);
    EXPECT_EQ(vocab.lConOccsCount(), 4);
    EXPECT_EQ(vocab.lOrdOccsCount(), 2);
    // Each link call sends one notice naming the word it was made on: word 1 for its ordinary and
    // contextual calls, -1 and -2 for the control calls.
    EXPECT_THAT(channels.updatedWords, ElementsAre(1, 1, -1, -2, 1, 1));
}

// Teardown clears the parent of ordinary and control words alike, and drops the owner pointer.
TEST_F(VocabTest, TearDownDetachesEveryWord) {
    clsWord* word = vocab.Add("word");
    vocab.TearDown();
    EXPECT_EQ(word->objParentVocab(), nullptr);
    EXPECT_EQ(vocab.Resolve(-1)->objParentVocab(), nullptr);
    EXPECT_EQ(vocab.mobjOwnerOvrin(), nullptr);
}

TEST(Vocab, CreateWithoutOwnerShowsAnErrorAndEnds) {
    RecordingChannels channels;
    clsVocab vocab(channels);
    // A null owner shows an error box and then ends the program; the end shows up here as a thrown
    // FatalEnd.
    EXPECT_THROW(vocab.Create(nullptr), FatalEnd);
    EXPECT_THAT(channels.msgBoxes,
                ElementsAre(MsgBoxCall{"Error: clsVocab:Create called with Nothing!", mbError}));
}

// A word that was never created still answers: text "ERROR", number 0, no parent, empty lists.
TEST(Word, IsReadableBeforeCreate) {
    clsWord word;
    EXPECT_EQ(word.strWord(), "ERROR");
    EXPECT_EQ(word.nNoNo(), 0);
    EXPECT_EQ(word.objParentVocab(), nullptr);
    EXPECT_EQ(word.colNextLinks().Count(), 0);
}

TEST(Words, KeyedSetsRefuseADuplicateKeyWithAMessage) {
    RecordingChannels channels;
    clsWord first, second;
    first.Create("Hello", 1, nullptr);
    second.Create("HELLO", 2, nullptr);
    clsWords keyed;
    // Keys compare without case, so "HELLO" clashes with "Hello": the add returns 1 and a message
    // names the word's number and key. A null, unkeyed add returns -1 and adds nothing.
    EXPECT_EQ(keyed.Add(&first, true, false, channels), 0);
    EXPECT_EQ(keyed.Add(&second, true, false, channels), 1);
    EXPECT_EQ(keyed.Add(nullptr, false, false, channels), -1);
    EXPECT_EQ(keyed.Count(), 1);
    EXPECT_THAT(channels.msgBoxes,
                ElementsAre(MsgBoxCall{"clsWords:Add called clsCollection:Add with error 1 adding "
                                       "object 2 using key HELLO",
                                       mbError}));
    keyed.Remove(second);  // removes what is filed under "HELLO": the first word
    EXPECT_EQ(keyed.Count(), 0);
    EXPECT_EQ(keyed.Find("hello"), nullptr);
}

TEST(Words, UnkeyedListsRepeatWordsAndInsertAtTheFront) {
    RecordingChannels channels;
    clsWord a, b;
    a.Create("a", 1, nullptr);
    b.Create("b", 2, nullptr);
    clsWords list;
    // With the second argument off, entries have no key, so repeats are kept; the third argument
    // on puts b in front of what is already there.
    list.Add(&a, false, false, channels);
    list.Add(&a, false, false, channels);
    list.Add(&b, false, true, channels);
    EXPECT_THAT(list.Items(), ElementsAre(&b, &a, &a));
    EXPECT_EQ(list.Find("a"), nullptr);  // unkeyed entries are not found by text
    EXPECT_TRUE(channels.msgBoxes.empty());
}

TEST(LookUp, RefusesAKnownNumber) {
    RecordingChannels channels;
    clsLookUp lookup;
    clsWord five, again;
    five.Create("five", 5, nullptr);
    again.Create("again", 5, nullptr);
    // The lookup is keyed by number: a second add of 5 returns 1 and leaves the first word in
    // place. An unknown number gives empty text.
    EXPECT_EQ(lookup.Add(5, five, channels), 0);
    EXPECT_EQ(lookup.Add(5, again, channels), 1);
    EXPECT_EQ(lookup.Item(5), "five");
    EXPECT_EQ(lookup.Word(5), &five);
    EXPECT_EQ(lookup.Item(6), "");
}

}  // namespace
}  // namespace ovrin
