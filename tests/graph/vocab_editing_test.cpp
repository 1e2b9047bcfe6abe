/*
 * Tests editing a vocabulary of words tied by ordinal and contextual links: clearing one list of a
 * word, removing a word, merging one word into another, correcting a word's text and purging the
 * contextual links of excluded words. The fixture builds words with Learn and Associate, which add
 * each link together with its mirror on the other word, so every edit starts from mirrors and
 * totals that agree. After each edit, InvariantsHold checks that they still do. The recording
 * channels and owner show what was reported, marked changed and removed.
 */
#include <initializer_list>
#include <set>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "graph/vocab.h"
#include "graph/vocab_owner.h"
#include "support/graph_checks.h"
#include "support/recording_channels.h"

namespace ovrin {
namespace {

using test::InvariantsHold;
using test::LinksOf;
using test::LogCall;
using test::MsgBoxCall;
using test::RecordingChannels;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Pair;
using ::testing::UnorderedElementsAre;

// Owner that counts change marks, answers exclusion from a set the test fills, and keeps the
// number of each word reported removed.
class RecordingOwner : public VocabOwner {
public:
    void MarkChanged() override { ++changes; }
    bool IsExcluded(std::string_view conWord) const override {
        return excluded.count(std::string(conWord)) != 0;
    }
    void WordRemoved(const clsWord& word) override { removed.push_back(word.nNoNo()); }

    int changes = 0;
    std::set<std::string> excluded;
    std::vector<std::int32_t> removed;
};

// Turns a returned word list into word numbers, in its order, so results can be compared as
// numbers.
std::vector<std::int32_t> Numbers(const clsWords& words) {
    std::vector<std::int32_t> numbers;
    for (const clsWord* word : words) {
        numbers.push_back(word->nNoNo());
    }
    return numbers;
}

class VocabEditing : public ::testing::Test {
protected:
    // vocab is tied to the owner here. The members are declared channels, owner, vocab, so both
    // exist before vocab is built and outlive it.
    void SetUp() override { vocab.Create(&owner); }

    // Learns a sentence, first word first, with the links learning gives it.
    void Learn(std::initializer_list<const char*> sentence) {
        // Words are numbered from 1 in the order their texts are first added; a repeated text
        // returns the word already added.
        std::vector<clsWord*> words;
        for (const char* text : sentence) {
            words.push_back(vocab.Add(text));
        }
        // -2 and -1 name the sentence-start and sentence-end words. The start links to the first
        // word, each word gets previous and next links to its neighbours or to those ends, and the
        // end links back to the last word.
        vocab.Resolve(-2)->AddCtrlNextLink(words.front()->nNoNo());
        for (std::size_t i = 0; i < words.size(); ++i) {
            words[i]->AddOrdPrevLink(i == 0 ? -2 : words[i - 1]->nNoNo());
            words[i]->AddOrdNextLink(i + 1 == words.size() ? -1 : words[i + 1]->nNoNo());
        }
        vocab.Resolve(-1)->AddCtrlPrevLink(words.back()->nNoNo());
    }

    // Ties two words contextually both ways, as association does.
    void Associate(const char* a, const char* b, std::int32_t weight = 1) {
        clsWord* first = vocab.Add(a);
        clsWord* second = vocab.Add(b);
        first->AddConLink(second->nNoNo(), weight);
        // A word tied to itself gets one link, not two, so Associate("x", "x", 2) leaves a single
        // self link of weight 2.
        if (first != second) {
            second->AddConLink(first->nNoNo(), weight);
        }
    }

    clsWord& Word(const char* text) {
        clsWord* word = vocab.Find(text);
        EXPECT_NE(word, nullptr) << text;
        return *word;
    }

    // Forgets what building the fixture told the channels and the owner.
    void Quiet() {
        channels.updatedWords.clear();
        channels.logs.clear();
        channels.msgBoxes.clear();
        owner.changes = 0;
    }

    RecordingChannels channels;
    RecordingOwner owner;
    clsVocab vocab{channels};
};

// --- Clearing one list of a word ---------------------------------------------------------

TEST_F(VocabEditing, ClearingAListTakesTheMirrorsAndTheTotalsWithIt) {
    Learn({"the", "cat", "sat"});
    Learn({"a", "cat"});
    Associate("cat", "dog", 2);
    Quiet();
    clsWord& cat = Word("cat");

    // Numbers: the=1, cat=2, sat=3, a=4, dog=5. Each clear returns the word at the other end of
    // each removed link, in list order; here cat is followed by sat and by the end of the second
    // sentence.
    EXPECT_THAT(Numbers(cat.RmAllNextLinks()), ElementsAre(3, -1));  // sat, sentence end
    EXPECT_THAT(Numbers(cat.RmAllPrevLinks()), ElementsAre(1, 4));   // the, a
    EXPECT_THAT(Numbers(cat.RmAllConLinks()), ElementsAre(5));       // dog
    // Each of the three clears reports cat, word 2, once.
    EXPECT_THAT(channels.updatedWords, ElementsAre(2, 2, 2));
    EXPECT_EQ(cat.colNextLinks().Count() + cat.colPrevLinks().Count(), 0);
    EXPECT_EQ(cat.colConLinks().lOccs(), 0);
    EXPECT_EQ(Word("the").colNextLinks().Count(), 0);
    // Only the end's link to sat, the first sentence's last word, remains.
    EXPECT_THAT(LinksOf(vocab.Resolve(-1)->colPrevLinks()), ElementsAre(Pair(3, 1)));
    // cat and dog held the only contextual links, weight 2 each way, so the contextual total falls
    // to 0.
    EXPECT_EQ(vocab.lConOccsCount(), 0);
    EXPECT_EQ(owner.changes, 0);  // the caller marks the change
    // cat is still a word, with no links: every remaining link keeps its mirror.
    EXPECT_TRUE(InvariantsHold(vocab));
}

TEST_F(VocabEditing, ClearingVisitsEveryLinkOnceBesideASelfLink) {
    Associate("x", "y");
    Associate("x", "x", 2);
    Associate("x", "z");
    Learn({"x", "x", "z"});
    Quiet();
    clsWord& x = Word("x");

    // x=1, y=2, z=3. The self link of weight 2 sits between y and z in x's list and is returned
    // once, not once for each end.
    EXPECT_THAT(Numbers(x.RmAllConLinks()), ElementsAre(2, 1, 3));
    // Learning x x z gives x next links to itself and to z.
    EXPECT_THAT(Numbers(x.RmAllNextLinks()), ElementsAre(1, 3));
    EXPECT_EQ(Word("y").colConLinks().Count() + Word("z").colConLinks().Count(), 0);
    EXPECT_TRUE(InvariantsHold(vocab));
}

struct ClearCase {
    LinkDirection direction;
    const char* entry;
};

TEST_F(VocabEditing, ALinkToAMissingWordIsLoggedAndEndsTheWalk) {
    for (const ClearCase& c :
         {ClearCase{ldNext,
                    "clsWord:RmAllNextLinks tried to remove objno 999 which no longer "
                    "exists!"},
          ClearCase{ldPrevious,
                    "clsWord:RmAllPrevLinks tried to remove objno 999 which no "
                    "longer exists!"},
          ClearCase{ldContextual,
                    "clsWord:RmAllConLinks tried to remove objno 999 which no "
                    "longer exists!"}}) {
        RecordingChannels channels;
        RecordingOwner owner;
        clsVocab vocab(channels);
        vocab.Create(&owner);
        clsWord* x = vocab.Add("x");
        clsWord* y = vocab.Add("y");
        clsWord* z = vocab.Add("z");
        // Picks the list that holds a link's mirror: contextual links mirror themselves, next
        // links are mirrored by previous ones, and previous links by next ones.
        const LinkDirection mirror = c.direction == ldContextual ? ldContextual
                                     : c.direction == ldNext     ? ldPrevious
                                                                 : ldNext;
        // x links to y, to a number no word has (as a damaged file may hold), then to z.
        const auto link = [&](clsWord* from, std::int32_t to, LinkDirection direction) {
            if (direction == ldContextual) {
                from->AddConLink(to, 1);
            } else if (direction == ldNext) {
                from->AddOrdNextLink(to);
            } else {
                from->AddOrdPrevLink(to);
            }
        };
        // x's list holds 2, 999 and 3 in that order. y and z hold the mirrors back to x, but no
        // word holds a mirror for 999.
        link(x, 2, c.direction);
        link(y, 1, mirror);
        link(x, 999, c.direction);
        link(x, 3, c.direction);
        link(z, 1, mirror);
        const std::int32_t total =
            c.direction == ldContextual ? vocab.lConOccsCount() : vocab.lOrdOccsCount();

        const clsWords touched = c.direction == ldNext       ? x->RmAllNextLinks()
                                 : c.direction == ldPrevious ? x->RmAllPrevLinks()
                                                             : x->RmAllConLinks();

        // The walk removes the link to y and its mirror, logs 999 and stops. x's list is still
        // emptied, but z is never reached and keeps its mirror.
        EXPECT_THAT(Numbers(touched), ElementsAre(2));
        EXPECT_THAT(channels.logs, ElementsAre(LogCall{c.entry, ltWarn}));
        EXPECT_EQ(x->Links(c.direction).Count(), 0);
        EXPECT_EQ(y->Links(mirror).Count(), 0);
        EXPECT_THAT(LinksOf(z->Links(mirror)), ElementsAre(Pair(1, 1)));  // left as it was
        // x's three links and y's mirror are off the total; z's mirror stays on it.
        EXPECT_EQ(c.direction == ldContextual ? vocab.lConOccsCount() : vocab.lOrdOccsCount(),
                  total - 4);
    }
}

// --- Removing a word ---------------------------------------------------------------------

TEST_F(VocabEditing, RemoveTakesTheWordOutWithEveryLinkToIt) {
    Learn({"the", "cat", "sat"});
    // Numbers: the=1, cat=2, sat=3, dog=4. The second sentence is cat alone, so cat also links to
    // both sentence ends.
    Learn({"cat"});
    Associate("cat", "dog");
    Associate("the", "dog", 3);
    Quiet();
    clsWord& cat = Word("cat");
    // The number the next new word will take, read before the removal.
    const std::int32_t next = vocab.mlNextObjNo();

    const clsWords changed = vocab.Remove(cat);

    // Its neighbours through all three kinds of link, the sentence's ends included.
    EXPECT_THAT(Numbers(changed), ElementsAre(3, -1, 1, -2, 4));
    // Three words remain: the, sat and dog. The sentence-end words are not counted.
    EXPECT_EQ(vocab.lWordsCount(), 3);
    EXPECT_EQ(vocab.Find("cat"), nullptr);
    EXPECT_EQ(vocab.Resolve(2), nullptr);
    EXPECT_EQ(vocab.mcolLookUp().Item(2), "cat");  // the number stays taken
    EXPECT_EQ(owner.changes, 1);
    EXPECT_THAT(owner.removed, ElementsAre(2));
    EXPECT_THAT(LinksOf(Word("the").colNextLinks()), IsEmpty());
    // Only the first sentence's start link, to the, survives; the link to cat went with cat.
    EXPECT_THAT(LinksOf(vocab.Resolve(-2)->colNextLinks()), ElementsAre(Pair(1, 1)));
    // the and dog stay tied with weight 3 each way, 3+3=6; cat's tie to dog, weight 1 each way, is
    // gone.
    EXPECT_EQ(vocab.lConOccsCount(), 6);
    EXPECT_TRUE(InvariantsHold(vocab));

    // Learning the text again makes a new word with a new number.
    EXPECT_EQ(vocab.Add("cat")->nNoNo(), next);
    // The old number 2 stays unresolved and is not given to the new word.
    EXPECT_EQ(vocab.Resolve(2), nullptr);
}

TEST_F(VocabEditing, RemovingAWordThatFollowedItselfLeavesExactTotals) {
    // very=1, good=2. very follows itself twice, so some of its links have the word itself at both
    // ends, and each such link must leave the totals only once.
    Learn({"very", "very", "very", "good"});
    Learn({"good", "very"});
    Quiet();

    vocab.Remove(Word("very"));

    EXPECT_EQ(vocab.lOrdOccsCount(), 2);  // good's links to the sentence's ends
    EXPECT_TRUE(InvariantsHold(vocab));
}

TEST_F(VocabEditing, RemoveRefusesWhatThisVocabularyDoesNotHold) {
    Learn({"one", "two"});
    RecordingChannels otherChannels;
    clsVocab other(otherChannels);
    // A word of another vocabulary with the same text as a word here.
    clsWord* stranger = other.Add("one");
    clsWord& two = Word("two");
    // two is removed first, so the loop below meets a word that is no longer held.
    vocab.Remove(two);
    Quiet();
    const std::int32_t ordinary = vocab.lOrdOccsCount();

    // A stranger, a removed word and both sentence-end words are each refused with a log entry and
    // an empty result.
    for (clsWord* word : {stranger, &two, vocab.Resolve(-1), vocab.Resolve(-2)}) {
        EXPECT_THAT(Numbers(vocab.Remove(*word)), IsEmpty());
    }

    EXPECT_EQ(channels.logs.size(), 4u);
    EXPECT_EQ(channels.logs[0],
              (LogCall{"clsVocab:Remove was called with a word which was not contained in its "
                       "vocabulary",
                       ltWarn}));
    // Only one is left, as before the loop.
    EXPECT_EQ(vocab.lWordsCount(), 1);
    EXPECT_EQ(vocab.lOrdOccsCount(), ordinary);
    EXPECT_EQ(owner.changes, 0);
    EXPECT_NE(vocab.Resolve(-1), nullptr);
    EXPECT_TRUE(InvariantsHold(vocab));
}

// --- Merging words -----------------------------------------------------------------------

TEST_F(VocabEditing, MergeJoinsTheSourcesLinksToTheTargets) {
    Learn({"a", "colour"});
    Learn({"a", "colour"});
    Learn({"a", "color"});
    Associate("colour", "paint", 2);
    Associate("color", "paint");
    Quiet();
    clsWord& color = Word("color");
    const std::int32_t ordinary = vocab.lOrdOccsCount();
    const std::int32_t contextual = vocab.lConOccsCount();

    // Numbers: a=1, colour=2, color=3, paint=4. color is kept and colour is folded into it, so
    // weights to the same neighbour add up: a's next link becomes 2+1=3, and paint's tie becomes
    // 2+1=3.
    vocab.Merge(color, Word("colour"));

    EXPECT_THAT(LinksOf(Word("a").colNextLinks()), ElementsAre(Pair(color.nNoNo(), 3)));
    EXPECT_THAT(LinksOf(color.colPrevLinks()), ElementsAre(Pair(1, 3)));
    EXPECT_THAT(LinksOf(color.colNextLinks()), ElementsAre(Pair(-1, 3)));
    EXPECT_THAT(LinksOf(Word("paint").colConLinks()), ElementsAre(Pair(color.nNoNo(), 3)));
    EXPECT_EQ(vocab.Find("colour"), nullptr);
    EXPECT_EQ(vocab.lWordsCount(), 3);
    // Merging only moves weight between words, so both totals stay as they were.
    EXPECT_EQ(vocab.lOrdOccsCount(), ordinary);
    EXPECT_EQ(vocab.lConOccsCount(), contextual);
    EXPECT_EQ(color.nNoNo(), 3);
    EXPECT_EQ(color.strWord(), "color");
    EXPECT_THAT(owner.removed, ElementsAre(2));
    EXPECT_GE(owner.changes, 1);
    EXPECT_THAT(channels.msgBoxes, IsEmpty());
    EXPECT_TRUE(InvariantsHold(vocab));
}

TEST_F(VocabEditing, MergeOfNeighboursAndSelfLinkedWordsKeepsEveryInvariant) {
    // t and s follow each other and themselves, and are tied to each other and themselves.
    Learn({"t", "s", "s", "t", "s"});
    // t=1, s=2. Links between t and s, and from each word to itself, all come to meet in one word.
    Learn({"s", "t", "t"});
    Associate("t", "s", 2);
    Associate("s", "s", 3);
    Associate("t", "t");
    Quiet();
    const std::int32_t ordinary = vocab.lOrdOccsCount();

    // Folding s into t leaves t alone, so the ordinal weight that joined the two now joins t to
    // itself, and the total must not change.
    vocab.Merge(Word("t"), Word("s"));

    EXPECT_EQ(vocab.lWordsCount(), 1);
    EXPECT_EQ(vocab.lOrdOccsCount(), ordinary);
    EXPECT_THAT(channels.msgBoxes, IsEmpty());
    EXPECT_TRUE(InvariantsHold(vocab));
}

TEST_F(VocabEditing, MergeRefusesOneWordTwiceAndWordsItDoesNotHold) {
    Learn({"one", "two", "three"});
    clsWord& three = Word("three");
    vocab.Remove(three);
    Quiet();
    const std::vector<std::pair<std::int32_t, std::int32_t>> before =
        LinksOf(Word("one").colNextLinks());

    // Merging a word into itself, merging with a removed word on either side, and merging with a
    // sentence-end word are each logged and change nothing.
    vocab.Merge(Word("one"), Word("one"));
    vocab.Merge(Word("one"), three);
    vocab.Merge(three, Word("two"));
    vocab.Merge(Word("one"), *vocab.Resolve(-1));

    EXPECT_THAT(
        channels.logs,
        ElementsAre(LogCall{"clsVocab:Merge was called to merge a word into itself", ltWarn},
                    LogCall{"clsVocab:Merge was called with a word which was not "
                            "contained in its vocabulary",
                            ltWarn},
                    LogCall{"clsVocab:Merge was called with a word which was not "
                            "contained in its vocabulary",
                            ltWarn},
                    LogCall{"clsVocab:Merge was called with a word which was not "
                            "contained in its vocabulary",
                            ltWarn}));
    EXPECT_EQ(owner.changes, 0);
    EXPECT_EQ(vocab.lWordsCount(), 2);
    EXPECT_EQ(LinksOf(Word("one").colNextLinks()), before);
    EXPECT_TRUE(InvariantsHold(vocab));
}

// --- Correcting a word -------------------------------------------------------------------

TEST_F(VocabEditing, EditFilesTheWordUnderItsNewTextAtOnce) {
    Learn({"the", "colour", "red"});
    Quiet();
    clsWord& word = Word("colour");

    // Numbers: the=1, colour=2, red=3.
    vocab.Edit(word, "color");

    EXPECT_EQ(word.strWord(), "color");
    // Find folds letter case, so the new text is reached in any case.
    EXPECT_EQ(vocab.Find("COLOR"), &word);
    EXPECT_EQ(vocab.Find("colour"), nullptr);
    EXPECT_EQ(vocab.Resolve(2), &word);
    // The number index shows the new text under the same number.
    EXPECT_EQ(vocab.mcolLookUp().Item(2), "color");
    EXPECT_EQ(owner.changes, 1);
    EXPECT_THAT(vocab.colVocabWords().Items(),
                ElementsAre(&Word("the"), &word, &Word("red")));  // keeps its place
    EXPECT_TRUE(InvariantsHold(vocab));

    // Learning the new text reaches the same word; the old text makes a new one.
    EXPECT_EQ(vocab.Add("Color"), &word);
    // The old text is free again and makes word 4, the next number after red.
    EXPECT_EQ(vocab.Add("colour")->nNoNo(), 4);

    // Removing the corrected word works like any other removal.
    vocab.Remove(word);
    EXPECT_EQ(vocab.Find("color"), nullptr);
    EXPECT_EQ(vocab.lWordsCount(), 3);
    EXPECT_TRUE(InvariantsHold(vocab));
}

// A file with two records of one text names the word by two numbers: both reach it after it
// is corrected, and neither once it is removed.
TEST_F(VocabEditing, ASecondNumberFromAFileFollowsItsWord) {
    clsWord record;
    // A loaded word record numbered 1 goes straight into the vocabulary; AddLoadedWord returns
    // null for a text not yet held.
    record.Create("cat", 1, &vocab);
    std::int16_t code = 0;
    ASSERT_EQ(vocab.AddLoadedWord(std::move(record), code), nullptr);
    clsWord& cat = Word("cat");
    clsWord duplicate;
    duplicate.Create("CAT", 2, &vocab);
    // A second record whose text differs only in case returns the word already held, and its
    // number 2 is then filed as an alias of that word.
    ASSERT_EQ(vocab.AddLoadedWord(std::move(duplicate), code), &cat);
    ASSERT_EQ(vocab.AddLoadedAlias(2, cat), 0);
    // Counts a loader sets itself after reading the records: one word, with 3 as the next number.
    vocab.lWordsCount(1);
    vocab.mlNextObjNo(3);

    vocab.Edit(cat, "kitten");
    EXPECT_EQ(vocab.Resolve(1), &cat);
    EXPECT_EQ(vocab.Resolve(2), &cat);

    vocab.Remove(cat);
    EXPECT_EQ(vocab.Resolve(1), nullptr);
    EXPECT_EQ(vocab.Resolve(2), nullptr);
    EXPECT_EQ(vocab.mcolLookUp().Item(2), "kitten");  // the number stays taken
    // The next new word takes 3, so neither loaded number is reused.
    EXPECT_EQ(vocab.Add("cat")->nNoNo(), 3);
    EXPECT_EQ(vocab.Resolve(2), nullptr);  // nor does it reach a new word of the old text
}

TEST_F(VocabEditing, EditToAnotherLetterCaseKeepsTheWord) {
    Learn({"paris"});
    Quiet();
    clsWord& word = Word("paris");
    // The only word with this text in any case is the word itself, so the edit goes ahead.
    vocab.Edit(word, "Paris");
    EXPECT_EQ(vocab.Find("paris"), &word);
    EXPECT_EQ(word.strWord(), "Paris");
    // The number index follows the letter case of the new text.
    EXPECT_EQ(vocab.mcolLookUp().Item(1), "Paris");
    EXPECT_THAT(channels.msgBoxes, IsEmpty());
    EXPECT_TRUE(InvariantsHold(vocab));
}

struct RefusedEdit {
    const char* newText;
    const char* message;
};

TEST_F(VocabEditing, EditRefusesWhatWouldBreakTheWordSet) {
    Learn({"one", "two"});
    RecordingChannels otherChannels;
    clsVocab other(otherChannels);
    clsWord* stranger = other.Add("one");
    Quiet();

    // A word held by another vocabulary is refused and left as it was in both vocabularies.
    vocab.Edit(*stranger, "three");
    EXPECT_EQ(stranger->strWord(), "one");
    EXPECT_EQ(other.Find("one"), stranger);

    for (const RefusedEdit& c :
         {RefusedEdit{"", "clsVocab:Edit was called with an empty text"},
          RefusedEdit{"TWO",
                      "clsVocab:Edit was called with a text which another word of its "
                      "vocabulary already has"}}) {
        // An empty text, and "TWO", which matches "two" once case is folded, are each refused with
        // a warning box.
        vocab.Edit(Word("one"), c.newText);
        EXPECT_EQ(Word("one").strWord(), "one");
        EXPECT_EQ(channels.msgBoxes.back(), (MsgBoxCall{c.message, mbWarning}));
    }
    EXPECT_EQ(channels.msgBoxes.front(),
              (MsgBoxCall{"clsVocab:Edit was called with a word which was not contained in its "
                          "vocabulary",
                          mbWarning}));
    // One box per refused edit: the stranger's first, then these two.
    EXPECT_EQ(channels.msgBoxes.size(), 3u);
    EXPECT_EQ(owner.changes, 3);  // marked even when refused
    EXPECT_TRUE(InvariantsHold(vocab));
}

TEST_F(VocabEditing, CorrectingToAnotherWordsTextMergesThenEdits) {
    // What the browser does when a word is corrected to the text of another word.
    Learn({"teh", "cat"});
    // Numbers: teh=1, cat=2, the=3.
    Learn({"the", "cat"});
    clsWord& edited = Word("teh");
    clsWord& found = Word("The");
    // Merging first frees the text the, so the edit can then give word 1 that text.
    vocab.Merge(edited, found);
    vocab.Edit(edited, "The");

    EXPECT_EQ(vocab.Find("the"), &edited);
    EXPECT_EQ(edited.strWord(), "The");
    // Both sentences' links to cat, word 2, join on the kept word: 1+1=2.
    EXPECT_THAT(LinksOf(edited.colNextLinks()), ElementsAre(Pair(2, 2)));
    EXPECT_EQ(vocab.lWordsCount(), 2);
    EXPECT_THAT(channels.msgBoxes, IsEmpty());
    EXPECT_TRUE(InvariantsHold(vocab));
}

// --- Purging excluded words --------------------------------------------------------------

TEST_F(VocabEditing, PurgeRemovesTheContextualLinksOfExcludedWordsBothWays) {
    // Numbers: The,=1, cat=2, sat=3, mat=4. The owner's set holds "The", and the test expects the
    // word "The," to count as excluded.
    Learn({"The,", "cat", "sat"});
    Associate("The,", "cat", 2);
    Associate("The,", "mat");
    Associate("cat", "mat", 4);
    owner.excluded = {"The"};
    Quiet();

    const clsWords changed = vocab.PurgeConExcluded();

    EXPECT_THAT(Numbers(changed), ElementsAre(1, 2, 4));  // the word, then its partners
    EXPECT_EQ(Word("The,").colConLinks().Count(), 0);
    // cat keeps only its tie to mat, weight 4 each way, so the contextual total is 4+4=8.
    EXPECT_THAT(LinksOf(Word("cat").colConLinks()), ElementsAre(Pair(4, 4)));
    EXPECT_THAT(LinksOf(Word("mat").colConLinks()), ElementsAre(Pair(2, 4)));
    EXPECT_EQ(vocab.lConOccsCount(), 8);
    EXPECT_THAT(LinksOf(Word("The,").colNextLinks()), ElementsAre(Pair(2, 1)));  // untouched
    EXPECT_EQ(owner.changes, 0);
    EXPECT_TRUE(InvariantsHold(vocab));
}

TEST_F(VocabEditing, PurgeOfExcludedWordsLinkedToEachOtherMatchesClearingThemInTurn) {
    // Numbers: alpha=1, beta=2, gamma=3, and f0 to f9 take 4 to 13.
    Learn({"alpha", "beta", "gamma"});
    for (const char* filler : {"f0", "f1", "f2", "f3", "f4", "f5", "f6", "f7", "f8", "f9"}) {
        Associate("gamma", filler);  // a list long enough to be searched through its table
    }
    Associate("alpha", "gamma", 3);
    Associate("alpha", "beta", 2);
    Associate("alpha", "alpha");
    Associate("beta", "gamma");
    owner.excluded = {"alpha", "beta"};
    Quiet();

    const clsWords changed = vocab.PurgeConExcluded();

    // alpha loses gamma, beta and itself; beta, cleared next, has only gamma left to lose.
    EXPECT_THAT(Numbers(changed), ElementsAre(1, 3, 2, 1, 2, 3));
    // Each excluded word is reported to the channels once, in the order it is cleared.
    EXPECT_THAT(channels.updatedWords, ElementsAre(1, 2));
    EXPECT_EQ(Word("alpha").colConLinks().Count(), 0);
    EXPECT_EQ(Word("beta").colConLinks().Count(), 0);
    std::vector<std::pair<std::int32_t, std::int32_t>> fillers;
    for (std::int32_t objNo = 4; objNo <= 13; ++objNo) {
        fillers.emplace_back(objNo, 1);
    }
    // gamma keeps only the fillers, in the order they were first linked, and its table no longer
    // finds alpha.
    EXPECT_EQ(LinksOf(Word("gamma").colConLinks()), fillers);
    EXPECT_EQ(Word("gamma").colConLinks().Find(1), nullptr);
    // Ten filler ties of weight 1 each way: 10*2=20.
    EXPECT_EQ(vocab.lConOccsCount(), 20);
    EXPECT_TRUE(InvariantsHold(vocab));
}

}  // namespace
}  // namespace ovrin
