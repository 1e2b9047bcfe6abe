/*
 * Tests that editing the graph by hand keeps the vocabulary consistent: reweighting one direction
 * of a contextual link, purging the links of excluded words, and removing a word from the
 * conversation memory. EditingSequence drives a seeded mix of learning, association, removal,
 * merging, correction, reweighting and purging over a generated corpus. After every step it checks
 * the graph invariants, that no warning box or log line appeared, and that no removed word number
 * resolves. Two sequences with the same seed make the same changes, so one can be saved and
 * reloaded midway and then compared byte for byte with the other.
 */
#include <cctype>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "corpus.h"
#include "engine/exclusions.h"
#include "engine/ovrin.h"
#include "engine/sentence.h"
#include "persistence/ovrin_snapshot.h"
#include "support/graph_checks.h"
#include "support/recording_channels.h"

namespace ovrin {
namespace {

using test::InvariantsHold;
using test::LinksOf;
using test::MsgBoxCall;
using test::RecordingChannels;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Pair;

// Links the two words both ways with the same weight, adding to the contextual total on each side;
// a word paired with itself gets only one link, so its weight is not doubled.
void Associate(clsWord& a, clsWord& b, std::int32_t weight) {
    a.AddConLink(b.nNoNo(), weight);
    if (&a != &b) {
        b.AddConLink(a.nNoNo(), weight);
    }
}

TEST(OvrinEditing, ReweightChangesOneDirectionAndTheContextualTotal) {
    RecordingChannels channels;
    clsOvrin ovrin(channels);
    clsVocab& vocab = ovrin.colVocab();
    clsWord& rain = *vocab.Add("rain");
    clsWord& cloud = *vocab.Add("cloud");
    Associate(rain, cloud, 3);
    ovrin.bChangedFlag(false);

    // rain is word 1 and cloud word 2, so Find(2) is rain's link to cloud.
    ovrin.Reweight(rain, rain.colConLinks().Find(2), 7);

    EXPECT_THAT(LinksOf(rain.colConLinks()), ElementsAre(Pair(2, 7)));
    EXPECT_EQ(rain.colConLinks().lOccs(), 7);
    EXPECT_THAT(LinksOf(cloud.colConLinks()), ElementsAre(Pair(1, 3)));
    // Only rain's side changes: 7 + 3 = 10, up from 3 + 3.
    EXPECT_EQ(vocab.lConOccsCount(), 10);
    EXPECT_TRUE(ovrin.bChangedFlag());
    EXPECT_THAT(channels.msgBoxes, IsEmpty());
    EXPECT_TRUE(InvariantsHold(vocab));
}

TEST(OvrinEditing, ARefusedReweightStillMarksTheOvrinChanged) {
    RecordingChannels channels;
    clsOvrin ovrin(channels);
    clsWord& rain = *ovrin.colVocab().Add("rain");
    clsWord& cloud = *ovrin.colVocab().Add("cloud");
    Associate(rain, cloud, 3);
    clsOvrin other(channels);
    clsWord& stranger = *other.colVocab().Add("rain");
    // Number 1 is rain in this ovrin but the stranger itself in its own.
    stranger.AddConLink(1, 3);
    ovrin.bChangedFlag(false);

    // A weight of 0 is refused with a warning and leaves the link as it was, yet the ovrin is
    // still flagged as changed.
    ovrin.Reweight(rain, rain.colConLinks().Find(2), 0);
    EXPECT_THAT(channels.msgBoxes,
                ElementsAre(MsgBoxCall{"ERROR: clsLinks:Reweight called with 0.  Should be +ve",
                                       mbWarning}));
    EXPECT_TRUE(ovrin.bChangedFlag());
    ovrin.Reweight(stranger, stranger.colConLinks().Find(1), 9);  // a word of another ovrin
    ovrin.Reweight(rain, cloud.colConLinks().Find(1), 9);         // a link of another list

    EXPECT_THAT(LinksOf(rain.colConLinks()), ElementsAre(Pair(2, 3)));
    EXPECT_THAT(LinksOf(stranger.colConLinks()), ElementsAre(Pair(1, 3)));
    // None of the three calls changed a weight, so the total stays at 3 + 3.
    EXPECT_EQ(ovrin.colVocab().lConOccsCount(), 6);
    EXPECT_TRUE(InvariantsHold(ovrin.colVocab()));
}

TEST(OvrinEditing, PurgeFollowsTheProgramsExclusionList) {
    clsExclusions exclusions;
    exclusions.Add("the");
    clsOvrin ovrin(Channels::None());
    ovrin.Initialise(&exclusions);
    clsVocab& vocab = ovrin.colVocab();
    std::string_view text = "The cat sat on the mat.";
    ovrin.Analyze(GetSentenceTokens(text));
    // Two associations of weight 1 give a total of 4; the exclusion list makes 'the' a purge
    // target.
    Associate(*vocab.Find("the"), *vocab.Find("cat"), 1);
    Associate(*vocab.Find("mat"), *vocab.Find("cat"), 1);
    ovrin.bChangedFlag(false);

    // The purge drops the links of 'the' and cat's link back to it, and returns the words whose
    // lists changed, 'the' first.
    const clsWords changed = vocab.PurgeConExcluded();

    ASSERT_EQ(changed.Count(), 2);
    EXPECT_EQ(changed[0]->strWord(), "the");
    EXPECT_EQ(changed[1]->strWord(), "cat");
    // Only mat <-> cat is left: 1 + 1.
    EXPECT_EQ(vocab.lConOccsCount(), 2);
    // Purging through the vocabulary does not flag the ovrin as changed.
    EXPECT_FALSE(ovrin.bChangedFlag());
    EXPECT_TRUE(InvariantsHold(vocab));
}

// Runs a seeded sequence of learning, association, removal, merging, correction,
// reweighting and purging, checking every invariant from scratch after each step.
TEST(OvrinEditing, ARemovedWordLeavesTheConversationMemory) {
    RecordingChannels channels;
    clsOvrin ovrin(channels);
    for (const char* text : {"Cheese sandwiches taste wonderful", "Gardens bloom brightly"}) {
        std::string_view rest = text;
        ovrin.Analyze(GetSentenceTokens(rest));
        ovrin.Reply();
    }
    clsWord* bloom = ovrin.colVocab().Find("bloom");
    ASSERT_NE(ovrin.LastSentenceCon(), nullptr);
    // The second turn's content words include bloom.
    ASSERT_TRUE(ovrin.LastSentenceCon()->Holds(*bloom));
    ovrin.colVocab().Remove(*bloom);

    for (const clsWords* memory :
         {ovrin.LastSentenceCon(), ovrin.LastReplyCon(), ovrin.PrevReplyCon()}) {
        // Each memory list may be absent, but none may still hold bloom.
        EXPECT_TRUE(memory == nullptr || !memory->Holds(*bloom));
    }
    // The next turns link the memory's words contextually: none may point at the removed word.
    for (const char* text : {"Flowers smell lovely", "Gardens need water"}) {
        std::string_view rest = text;
        ovrin.Analyze(GetSentenceTokens(rest));
        ovrin.Reply();
    }
    EXPECT_TRUE(InvariantsHold(ovrin.colVocab()));
}

class EditingSequence {
public:
    explicit EditingSequence(std::uint32_t seed) : mRandom(seed) {
        bench::CorpusOptions options;
        options.distinctWords = 300;
        options.seed = seed;
        // A seeded corpus over 300 distinct words, so words repeat and gain links, and two
        // sequences with one seed read the same text.
        mCorpus = bench::GenerateCorpus(30000, options);
        // mText is a view into mCorpus, which never changes afterwards; Learn consumes the view
        // one sentence at a time.
        mText = mCorpus;
        // Every 17th of the first 300 pool words, 18 in all, is excluded, so purges have something
        // to remove.
        for (std::size_t i = 0; i < 300; i += 17) {
            mExclusions.Add(bench::PoolWord(i));
        }
        mOvrin->Initialise(&mExclusions);
    }

    void Run(int steps) {
        for (int step = 0; step < steps; ++step) {
            const std::string what = Step();
            SCOPED_TRACE("step " + std::to_string(step) + ": " + what);
            ASSERT_TRUE(InvariantsHold(Vocab()));
            ASSERT_THAT(mChannels.msgBoxes, IsEmpty());
            ASSERT_THAT(mChannels.logs, IsEmpty());
            // The numbers of removed and merged-away words must stay unresolved for the rest of
            // the run.
            for (const std::int32_t gone : mRemoved) {
                ASSERT_EQ(Vocab().Resolve(gone), nullptr) << gone;
            }
        }
        // Learning, removal, merging, correction and reweighting must each have happened at least
        // once; association and purging are not required.
        EXPECT_GT(mCounts[0] * mCounts[2] * mCounts[3] * mCounts[4] * mCounts[5], 0);
    }

    // Goes on with the ovrin as undo brings it back: saved, and read into a new ovrin whose
    // lists keep their links in the block they were read into until they change.
    void Reload() {
        OvrinSnapshot snapshot;
        ASSERT_EQ(TakeSnapshot(*mOvrin, mChannels, snapshot), kErrNone);
        LoadedOvrin restored = RestoreSnapshot(snapshot, mChannels, &mExclusions);
        ASSERT_EQ(restored.errNo, kErrNone);
        mOvrin = std::move(restored.ovrin);
        // Logs from the restore are cleared, but message boxes are not, so Run still fails on any
        // box the restore raised.
        mChannels.logs.clear();
    }

    std::string Saved() {
        std::string bytes;
        // The saved bytes are what the two sequences are compared by.
        EXPECT_EQ(OvrinBytes(*mOvrin, Channels::None(), bytes), kErrNone);
        return bytes;
    }

private:
    clsVocab& Vocab() { return mOvrin->colVocab(); }
    std::size_t Below(std::size_t n) {
        // A uniform draw in [0, n); n must be at least 1, because n - 1 would wrap for 0.
        return std::uniform_int_distribution<std::size_t>(0, n - 1)(mRandom);
    }
    clsWord& AnyWord() {
        // A word drawn by index. Step calls this only once the vocabulary has at least 20 words.
        return *Vocab().colVocabWords()[Below(Vocab().colVocabWords().Items().size())];
    }

    std::string Step() {
        // Out of 100: 35 learn, 15 associate, 12 each for remove, merge and correct, 10 reweight
        // and 4 purge. Below 20 words it always learns.
        const std::size_t roll = Below(100);
        if (Vocab().lWordsCount() < 20 || roll < 35) {
            return Learn();
        }
        if (roll < 50) {
            return Associate();
        }
        if (roll < 62) {
            return Remove();
        }
        if (roll < 74) {
            return Merge();
        }
        if (roll < 86) {
            return Edit();
        }
        if (roll < 96) {
            return Reweight();
        }
        ++mCounts[6];
        Vocab().PurgeConExcluded();
        return "purge";
    }

    std::string Learn() {
        ++mCounts[0];
        if (mText.empty()) {
            // Starts the corpus again once it has been read through.
            mText = mCorpus;
        }
        mOvrin->Analyze(GetSentenceTokens(mText));
        return "learn";
    }

    std::string Associate() {
        ++mCounts[1];
        clsWord& a = AnyWord();
        clsWord& b = AnyWord();
        // Qualified so that it reaches the free helper and not this member; the weight runs from 1
        // to 3.
        ovrin::Associate(a, b, static_cast<std::int32_t>(1 + Below(3)));
        return "associate " + a.strWord() + " " + b.strWord();
    }

    std::string Remove() {
        ++mCounts[2];
        clsWord& word = AnyWord();
        Vocab().Remove(word);
        // Recorded so that Run checks the number no longer resolves.
        mRemoved.push_back(word.nNoNo());
        return "remove " + word.strWord();
    }

    std::string Merge() {
        ++mCounts[3];
        clsWord& target = AnyWord();
        clsWord& source = AnyWord();
        if (&target == &source) {
            return "merge skipped";
        }
        // The source's number is taken before the merge, since Run then expects it not to resolve.
        mRemoved.push_back(source.nNoNo());
        Vocab().Merge(target, source);
        return "merge " + source.strWord() + " into " + target.strWord();
    }

    // Corrects a word as the browser does: to a new text, to its own text in capitals, or to
    // another word's text, which merges that word into it first.
    std::string Edit() {
        ++mCounts[4];
        clsWord& edited = AnyWord();
        std::string text;
        switch (Below(3)) {
            case 0:
                // Pool numbers from 1000 up, beyond the 300 the corpus was built with.
                text = bench::PoolWord(1000 + Below(100000));
                break;
            case 1:
                text = edited.strWord();
                break;
            default:
                text = AnyWord().strWord();
                break;
        }
        for (char& c : text) {
            // Each letter is uppercased at random, so the text may differ from a word's only in
            // case.
            c = Below(2) ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
        }
        clsWord* found = Vocab().Find(text);
        // If the text finds another word, that word is merged into the edited one first and its
        // number recorded as gone; finding the edited word itself needs no merge.
        if (found != nullptr && found != &edited) {
            mRemoved.push_back(found->nNoNo());
            Vocab().Merge(edited, *found);
        }
        const std::string old = edited.strWord();
        Vocab().Edit(edited, text);
        // After the correction both Find and Add must land on the edited word, so Add must not
        // make a second word with the new text.
        if (Vocab().Find(text) != &edited || Vocab().Add(text) != &edited) {
            ADD_FAILURE() << "the new text does not find the corrected word";
        }
        return "edit " + old + " to " + text;
    }

    std::string Reweight() {
        ++mCounts[5];
        clsWord& word = AnyWord();
        const clsLinks& list = word.colConLinks();
        if (list.Count() == 0) {
            return "reweight skipped";
        }
        const clsLink& link = list.Links()[Below(list.Links().size())];
        // A positive weight from 1 to 5000, so the reweight is never refused.
        const std::int32_t weight = static_cast<std::int32_t>(1 + Below(5000));
        mOvrin->Reweight(word, &link, weight);
        // The link is read through the same reference after the change.
        if (link.lOccs() != weight) {
            ADD_FAILURE() << "the weight was not set";
        }
        return "reweight " + word.strWord();
    }

    std::mt19937 mRandom;
    std::string mCorpus;
    std::string_view mText;
    RecordingChannels mChannels;
    clsExclusions mExclusions;
    // Declared after mChannels, which must exist before the ovrin is built with it.
    std::unique_ptr<clsOvrin> mOvrin = std::make_unique<clsOvrin>(mChannels);
    std::vector<std::int32_t> mRemoved;  // numbers
    // Step counts, in order: learn, associate, remove, merge, correct, reweight and purge.
    int mCounts[7] = {};
};

TEST(OvrinEditing, EverySequenceOfEditsKeepsEveryInvariant) {
    for (const std::uint32_t seed : {1u, 2u, 3u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        // 400 steps for each of three seeds.
        EditingSequence(seed).Run(400);
    }
}

// Every change after a load (learning, association, removal, merging, correction, reweighting,
// purging) must leave the ovrin as the same changes leave the ovrin it was saved from.
TEST(OvrinEditing, AnOvrinBroughtBackByUndoChangesAsTheOriginalDoes) {
    for (const std::uint32_t seed : {4u, 5u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        EditingSequence original(seed);
        // Same seed, so both sequences draw the same steps over the same text.
        EditingSequence restored(seed);
        original.Run(150);
        restored.Run(150);
        // Only restored is reloaded, after 150 steps; identical saves before and after 250 more
        // steps show that the loaded ovrin changes as the original does.
        restored.Reload();
        EXPECT_EQ(original.Saved(), restored.Saved());
        original.Run(250);
        restored.Run(250);
        EXPECT_EQ(original.Saved(), restored.Saved());
    }
}

}  // namespace
}  // namespace ovrin
