#include "persistence/ovn_reader.h"

#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <new>
#include <optional>
#include <sstream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "corpus.h"
#include "engine/ovrin.h"
#include "engine/sentence.h"
#include "persistence/ovn_files.h"
#include "persistence/ovn_format.h"
#include "persistence/ovn_writer.h"
#include "support/graph_checks.h"
#include "support/recording_channels.h"

namespace ovrin {
namespace {

using test::BuildFile;
using test::HeaderRecord;
using test::InvariantsHold;
using test::LinksOf;
using test::LogCall;
using test::RecordingChannels;
using test::VocabRecord;
using test::WordRecord;
using ::testing::ElementsAre;
using ::testing::Pair;
using Pairs = std::vector<std::pair<std::int32_t, std::int32_t>>;

void Learn(clsOvrin& ovrin, std::string_view text) {
    while (!text.empty()) {
        ovrin.AddOrdLinks(GetSentenceTokens(text));
    }
}

std::string Saved(clsOvrin& ovrin) {
    std::ostringstream out;
    EXPECT_EQ(SaveOvrin(ovrin, out, Channels::None()), kErrNone);
    return out.str();
}

// Hands out a file's bytes a few at a time, as a slow device would.
class TrickleSupply final : public ovn::ByteSupply {
public:
    TrickleSupply(const std::string& bytes, std::size_t most) : mBytes(bytes), mMost(most) {}
    std::ptrdiff_t Read(char* into, std::size_t room) override {
        const std::ptrdiff_t count = ReadAt(into, room, mAt);
        mAt += static_cast<std::size_t>(count);
        return count;
    }
    bool ReadsAt() const override { return true; }
    std::ptrdiff_t ReadAt(char* into, std::size_t room, std::size_t offset) override {
        const std::size_t count =
            std::min({room, mMost, mBytes.size() - std::min(offset, mBytes.size())});
        std::memcpy(into, mBytes.data() + offset, count);
        return static_cast<std::ptrdiff_t>(count);
    }

private:
    const std::string& mBytes;
    std::size_t mMost;
    std::size_t mAt = 0;
};

// The ways of reading a supply: on one thread; with a second thread that reads every record,
// however long this one waits for it; with one that takes turns, walking some records for
// this one to read and reading others, in stretches of a few records or of one; and with one
// that hands the reading back as soon as this one has to wait.
const std::pair<const char*, std::optional<SecondThread>> kReadings[] = {
    {"one thread", std::nullopt},
    {"second thread", SecondThread{kNeverHandBack, 0, 0}},
    {"second thread taking turns", SecondThread{kNeverHandBack, 40, 100}},
    {"second thread taking turns at every record", SecondThread{kNeverHandBack, 1, 1}},
    {"second thread handing back", SecondThread{std::chrono::microseconds(0), 40, 100}},
};

// Loads the bytes all at once, and also piece by piece (pieces smaller than many fields, and
// handed out a few bytes at a time), with the word records read on this thread and on a
// second one: all must give the same result, the same failure at the same offset and the same
// log.
LoadedOvrin Load(const std::string& file, Channels& channels) {
    auto* const recording = dynamic_cast<RecordingChannels*>(&channels);
    const std::size_t logsBefore = recording != nullptr ? recording->logs.size() : 0;
    LoadedOvrin whole = LoadOvrin(std::span<const char>(file), channels, nullptr);
    for (const auto& [how, secondThread] : kReadings) {
        SCOPED_TRACE(how);
        RecordingChannels pieceChannels;
        TrickleSupply supply(file, 5);
        const LoadedOvrin pieces =
            LoadOvrin(supply, file.size(), pieceChannels, nullptr, 16, secondThread);
        EXPECT_EQ(pieces.errNo, whole.errNo);
        EXPECT_EQ(pieces.lFailedAt, whole.lFailedAt);
        EXPECT_EQ(pieces.gnLoadVersion, whole.gnLoadVersion);
        if (recording != nullptr) {
            EXPECT_EQ(pieceChannels.logs,
                      std::vector<test::LogCall>(recording->logs.begin() + logsBefore,
                                                 recording->logs.end()));
        }
        if (whole.ovrin != nullptr && pieces.ovrin != nullptr) {
            EXPECT_EQ(test::FirstDifference(*whole.ovrin, *pieces.ovrin), "");
        }
    }
    return whole;
}

// A small ovrin with ordinary, control and contextual links, settings off their defaults and
// a conversation log.
void Fill(clsOvrin& ovrin) {
    ovrin.strName("Mabel");
    Learn(ovrin, "the cat sat. The cat sat on the mat! very very good");
    ovrin.colVocab().Resolve(2)->AddConLink(5, 3);
    ovrin.colVocab().Resolve(5)->AddConLink(2, 4);
    ovrin.bContextual(false);
    ovrin.nMinConSize(3);
    ovrin.bExclude(false);
    ovrin.bBackwardLinking(false);
    ovrin.bLimReplyLength(false);
    ovrin.nPrefMaxReplyLength(9);
    float proportion = 0.25f;
    ovrin.fTermProportionReq(proportion);
    ovrin.strLogPath("logs\\");
    ovrin.strLogFileTitle("mabel.txt");
}

// A version-20 file of one word "hi" (number 1) learned once.
VocabRecord OneWord() {
    VocabRecord v;
    v.lWordsCount = 1;
    v.lOrdOccsCount = 2;
    v.mlNextObjNo = 2;
    v.start.lists[ldNext] = {{1, 1}};
    v.end.lists[ldPrevious] = {{1, 1}};
    v.words = {{"hi", 1, {{{-2, 1}}, {{-1, 1}}, {}}}};
    return v;
}

TEST(OvnReader, SaveThenLoadGivesBackTheSameOvrin) {
    RecordingChannels channels;
    clsOvrin original(channels);
    Fill(original);
    const LoadedOvrin loaded = Load(Saved(original), channels);
    ASSERT_EQ(loaded.errNo, kErrNone);
    EXPECT_EQ(loaded.gnLoadVersion, 20);
    EXPECT_EQ(test::FirstDifference(original, *loaded.ovrin), "");
    EXPECT_FALSE(loaded.ovrin->bChangedFlag());
    EXPECT_TRUE(InvariantsHold(loaded.ovrin->colVocab()));
    EXPECT_EQ(loaded.ovrin->colVocab().Add("new")->nNoNo(), original.colVocab().mlNextObjNo());
    EXPECT_THAT(channels.logs,
                ElementsAre(LogCall{"<start load>", ltInfo},
                            LogCall{"7 words and 24 ordinary occurences.", ltInfo},
                            LogCall{"<end load>", ltInfo}));
}

TEST(OvnReader, LargeVocabularyRoundTripsAndTellsTheBrowserOfEveryWord) {
    RecordingChannels channels;
    clsOvrin original(Channels::None());
    Learn(original, bench::GenerateCorpus(60'000, {.distinctWords = 40'000}));
    for (int i = 0; i < 40'000; ++i) {
        original.colVocab().Add(bench::PoolWord(100'000 + static_cast<std::size_t>(i)));
    }
    const std::string file = Saved(original);
    const LoadedOvrin loaded = Load(file, channels);
    ASSERT_EQ(loaded.errNo, kErrNone);
    EXPECT_EQ(test::FirstDifference(original, *loaded.ovrin), "");
    EXPECT_EQ(channels.addedWords.size(), 2u + static_cast<std::size_t>(original.colVocab().lWordsCount()));
    EXPECT_EQ(Saved(*loaded.ovrin), file);
}

TEST(OvnReader, FilesOnDiskRoundTripAndAMissingFileFails) {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "ovrin-ovn-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const std::filesystem::path folder = pattern;
    clsOvrin original(Channels::None());
    Fill(original);
    EXPECT_EQ(SaveOvrin(original, folder / "mabel.ovn", Channels::None()), kErrNone);
    const LoadedOvrin loaded = LoadOvrin(folder / "mabel.ovn", Channels::None(), nullptr);
    ASSERT_EQ(loaded.errNo, kErrNone);
    EXPECT_EQ(test::FirstDifference(original, *loaded.ovrin), "");
    EXPECT_EQ(LoadOvrin(folder / "none.ovn", Channels::None(), nullptr).errNo, kErrFileNotFound);
    EXPECT_EQ(SaveOvrin(original, folder / "no" / "such.ovn", Channels::None()), kErrPathAccess);
    std::filesystem::remove_all(folder);
}

// Older versions: fields a version lacks keep the new ovrin's defaults.
TEST(OvnReader, ReadsEveryOlderVersion) {
    struct Case {
        std::int16_t minor, revision;
        bool bExclude, bBackwardLinking, bLimReplyLength;
        std::int16_t nPrefMaxReplyLength;
        float fTermProportionReq;
        const char* logPath;
    };
    const Case cases[] = {
        {2, 0, false, false, false, 9, 0.5f, "logs\\"},  // 20: everything
        {1, 9, true, false, false, 9, 0.5f, "logs\\"},   // 19: no bExclude, no check bytes
        {1, 7, true, false, false, 9, 0.5f, "logs\\"},   // 17
        {1, 6, true, true, true, 6, 0.1f, "logs\\"},     // 16: no reply settings
        {1, 4, true, true, true, 6, 0.1f, "logs\\"},     // 14
        {1, 3, true, true, true, 6, 0.1f, ""},           // 13: fixed name, no log fields
        {0, 0, true, true, true, 6, 0.1f, ""},           // 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.minor * 10 + c.revision);
        HeaderRecord header;
        header.minor = c.minor;
        header.revision = c.revision;
        header.name = "Old Chap1";  // nine characters, as old files hold them
        header.bContextual = 0;
        header.nMinConSize = 0;  // stored as read, below what the property would take
        header.bExclude = 0;
        header.bBackwardLinking = 0;
        header.bLimReplyLength = 0;
        header.nPrefMaxReplyLength = 9;
        header.fTermProportionReq = 0.5f;
        header.logPath = "logs\\";
        header.logTitle = "chap.txt";
        RecordingChannels channels;
        const LoadedOvrin loaded = Load(BuildFile(header, OneWord()), channels);
        ASSERT_EQ(loaded.errNo, kErrNone);
        EXPECT_EQ(loaded.gnLoadVersion, c.minor * 10 + c.revision);
        const clsOvrin& o = *loaded.ovrin;
        EXPECT_EQ(o.strName(), "Old Chap1");
        EXPECT_FALSE(o.bContextual());
        EXPECT_EQ(o.nMinConSize(), 0);
        EXPECT_EQ(o.bExclude(), c.bExclude);
        EXPECT_EQ(o.bBackwardLinking(), c.bBackwardLinking);
        EXPECT_EQ(o.bLimReplyLength(), c.bLimReplyLength);
        EXPECT_EQ(o.nPrefMaxReplyLength(), c.nPrefMaxReplyLength);
        EXPECT_EQ(o.fTermProportionReq(), c.fTermProportionReq);
        EXPECT_EQ(o.strLogPath(), c.logPath);
        EXPECT_EQ(o.mvarMinor, 2);
        EXPECT_EQ(o.mnRevision, 0);
        EXPECT_FALSE(o.bChangedFlag());
        EXPECT_EQ(o.colVocab().Find("HI")->nNoNo(), 1);
        EXPECT_THAT(LinksOf(o.colVocab().Resolve(-2)->colNextLinks()), ElementsAre(Pair(1, 1)));
        EXPECT_TRUE(InvariantsHold(o.colVocab()));
    }
}

// A list read from a file is the list adding its records one by one gives: a target named
// twice gets the second weight added to the first, whatever its number, and only within a list.
TEST(OvnReader, AListThatNamesATargetTwiceIsMerged) {
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    const std::vector<std::vector<std::pair<std::int32_t, std::int32_t>>> cases = {
        {{2, 1}, {1, 2}, {-1, 3}},                      // distinct
        {{2, 1}, {1, 2}, {2, 3}},                       // a word twice
        {{-2, 1}, {-1, 1}, {-2, 5}},                    // a control word twice
        {{5000000, 1}, {2, 1}, {5000000, 2}},           // a number far beyond the words
        {{kMax, 1}, {-7, 1}, {2, 1}},                   // distinct, far and below -2
        {{2, kMax}, {1, kMax}},                         // the total stops at the largest
        {{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 1}, {7, 1}, {8, 1}, {9, 1}, {3, 4}},
    };
    for (const auto& list : cases) {
        VocabRecord v;
        v.lWordsCount = 2;
        v.mlNextObjNo = 3;
        // The same records in two lists: a target in both is no repeat.
        v.words = {{"hi", 1, {{}, {}, list}}, {"yo", 2, {{}, {}, list}}};
        const LoadedOvrin loaded = Load(BuildFile({}, v), Channels::None());
        ASSERT_EQ(loaded.errNo, kErrNone);
        clsLinks expected;
        for (const auto& [target, weight] : list) {
            expected.Add(target, weight, Channels::None());
        }
        for (const std::int32_t word : {1, 2}) {
            const clsLinks& read = loaded.ovrin->colVocab().Resolve(word)->colConLinks();
            EXPECT_EQ(LinksOf(read), LinksOf(expected)) << list.size() << " links, word " << word;
            EXPECT_EQ(read.lOccs(), expected.lOccs());
            for (const auto& [target, weight] : LinksOf(expected)) {
                ASSERT_NE(read.Find(target), nullptr) << target;
                EXPECT_EQ(read.Find(target)->lOccs(), weight);
            }
        }
    }
}

TEST(OvnReader, ALinkWeightBelowOneIsRefusedAsDamage) {
    for (const std::int32_t weight : {0, -1, std::numeric_limits<std::int32_t>::min()}) {
        VocabRecord vocab = OneWord();
        vocab.words[0].lists[ldNext] = {{-1, weight}};
        RecordingChannels channels;
        const LoadedOvrin loaded = Load(BuildFile({}, vocab), channels);
        EXPECT_EQ(loaded.errNo, kErrInputPastEnd) << weight;
        EXPECT_EQ(loaded.ovrin, nullptr);
        ASSERT_FALSE(channels.logs.empty());
        EXPECT_EQ(channels.logs.back().entry,
                  "clsLinks:Load found a link of weight " + std::to_string(weight));
    }
}

TEST(OvnReader, NewerVersionIsRefusedRightAfterTheVersionFields) {
    HeaderRecord header;
    header.revision = 1;
    RecordingChannels channels;
    const LoadedOvrin loaded = Load(BuildFile(header, {}), channels);
    EXPECT_EQ(loaded.errNo, kErrNewerVersion);
    EXPECT_EQ(loaded.gnLoadVersion, 21);
    EXPECT_EQ(loaded.ovrin, nullptr);
    EXPECT_THAT(channels.logs, ElementsAre(LogCall{"<start load>", ltInfo}));

    header.major = 400;  // 40000 leaves the 16-bit range
    EXPECT_EQ(Load(BuildFile(header, {}), channels).errNo, kErrOverflow);
}

// Where each check byte of the one-word file sits, counted from the end of the file.
TEST(OvnReader, WrongCheckByteFailsWithItsLogEntry) {
    const std::string file = BuildFile({}, OneWord());
    const std::size_t header = 2 * 5 + 4 + 9 + 2 * 6 + 4 + 8;  // up to the ovrin's check byte
    const std::size_t vocab = header + 1 + 16;
    const std::size_t hiRecord = 2 + 2 + 16 + 1 + 8 + 1 + 8 + 1 + 1;
    const std::size_t hi = file.size() - hiRecord;
    struct Case {
        std::size_t offset;
        std::string log;
    };
    const Case cases[] = {
        {header, "Load file loses integrity loading clsOvrin variables"},
        {vocab, "Load file loses integrity loading clsVocab variables"},
        {hi + 20, "Load file loses integrity after loading variables in obj: 1 - hi"},
        {hi + 29, "Load file loses integrity loading prev links in obj: 1 - hi"},
        {hi + 38, "Load file loses integrity loading next links in obj: 1 - hi"},
        {hi + 39, "Load file loses integrity loading con links in obj: 1 - hi"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.log);
        std::string damaged = file;
        ASSERT_EQ(damaged[c.offset], 0x66);
        damaged[c.offset] = 0x67;
        RecordingChannels channels;
        const LoadedOvrin loaded = Load(damaged, channels);
        EXPECT_EQ(loaded.errNo, kErrBadCheckByte);
        EXPECT_EQ(loaded.ovrin, nullptr);
        EXPECT_EQ(loaded.lFailedAt, static_cast<std::int64_t>(c.offset));
        EXPECT_THAT(channels.logs,
                    ElementsAre(LogCall{"<start load>", ltInfo}, LogCall{c.log, ltError}));
    }
}

// A control word's failure is only logged; reading goes on with the bytes that follow.
TEST(OvnReader, ControlWordCheckByteIsLoggedAndTheLoadGoesOn) {
    VocabRecord vocab = OneWord();
    std::string file = BuildFile({}, vocab);
    const std::size_t startEnd = 48 + 17 + 42 + 8 - 1;  // last check byte of the start word
    ASSERT_EQ(file[startEnd], 0x66);
    file[startEnd] = 0;
    RecordingChannels channels;
    const LoadedOvrin loaded = Load(file, channels);
    ASSERT_EQ(loaded.errNo, kErrNone);
    EXPECT_EQ(channels.logs[1],
              (LogCall{"Load file loses integrity loading con links in obj: -2 - << Sentence Start >>",
                       ltError}));
}

TEST(OvnReader, TwoRecordsOfOneTextBecomeOneWord) {
    VocabRecord v;
    v.lWordsCount = 3;
    v.lOrdOccsCount = 6;
    v.lConOccsCount = 2;
    v.mlNextObjNo = 4;
    v.words = {{"cat", 1, {{{-2, 1}}, {{3, 1}}, {{2, 2}}}},
               {"dog", 2, {{{3, 1}}, {{-1, 1}}, {}}},
               {"CAT", 3, {{{1, 1}}, {{2, 1}}, {}}}};
    RecordingChannels channels;
    const LoadedOvrin loaded = Load(BuildFile({}, v), channels);
    ASSERT_EQ(loaded.errNo, kErrNone);
    const clsVocab& vocab = loaded.ovrin->colVocab();
    EXPECT_EQ(vocab.lWordsCount(), 2);
    EXPECT_EQ(vocab.colVocabWords().Count(), 2);
    EXPECT_EQ(vocab.lOrdOccsCount(), 4);  // the dropped record's two link weights
    EXPECT_EQ(vocab.lConOccsCount(), 2);
    const clsWord* cat = vocab.Find("cat");
    EXPECT_EQ(cat->strWord(), "cat");
    EXPECT_EQ(vocab.Resolve(3), cat);  // links naming the second number reach the first word
    EXPECT_EQ(vocab.Resolve(1), cat);
    EXPECT_THAT(channels.addedWords, ElementsAre(-1, -2, 1, 2));
    EXPECT_GE(vocab.mlNextObjNo(), 4);
}

TEST(OvnReader, BytesAfterTheLastRecordAreIgnored) {
    const LoadedOvrin loaded = Load(BuildFile({}, OneWord()) + "trailing junk", Channels::None());
    EXPECT_EQ(loaded.errNo, kErrNone);
}

TEST(OvnReader, LinkToANumberNotInTheFileIsKept) {
    VocabRecord v = OneWord();
    v.words[0].lists[ldContextual] = {{99, 2}};
    v.lConOccsCount = 2;
    const LoadedOvrin loaded = Load(BuildFile({}, v), Channels::None());
    ASSERT_EQ(loaded.errNo, kErrNone);
    EXPECT_THAT(LinksOf(loaded.ovrin->colVocab().Resolve(1)->colConLinks()),
                ElementsAre(Pair(99, 2)));
    EXPECT_EQ(loaded.ovrin->colVocab().Resolve(99), nullptr);
}

TEST(OvnReader, NewNumbersNeverRepeatOnesTheFileUses) {
    VocabRecord v = OneWord();
    v.mlNextObjNo = 1;  // damaged: word 1 is in the file
    const LoadedOvrin loaded = Load(BuildFile({}, v), Channels::None());
    ASSERT_EQ(loaded.errNo, kErrNone);
    EXPECT_EQ(loaded.ovrin->colVocab().Add("new")->nNoNo(), 2);
}

// ---- Damaged and hostile files ----

TEST(OvnReader, EveryFileCutShortFails) {
    clsOvrin original(Channels::None());
    Fill(original);
    const std::string file = Saved(original);
    for (std::size_t size = 0; size < file.size(); ++size) {
        SCOPED_TRACE(size);
        const LoadedOvrin loaded = Load(file.substr(0, size), Channels::None());
        EXPECT_NE(loaded.errNo, kErrNone);
        EXPECT_EQ(loaded.ovrin, nullptr);
        // Where reading stopped: at a field the file holds only part of, or none.
        EXPECT_GE(loaded.lFailedAt, 0);
        EXPECT_LE(loaded.lFailedAt, static_cast<std::int64_t>(size));
    }
}

TEST(OvnReader, OlderFilesCutShortFail) {
    for (const std::int16_t revision : {3, 6, 9}) {
        HeaderRecord header;
        header.minor = 1;
        header.revision = revision;
        const std::string file = BuildFile(header, OneWord());
        for (std::size_t size = 0; size < file.size(); ++size) {
            EXPECT_NE(Load(file.substr(0, size), Channels::None()).errNo, kErrNone) << size;
        }
    }
}

// Counts and lengths that no file of this size can hold fail before anything is made for them.
TEST(OvnReader, ImpossibleCountsAndLengthsFail) {
    const std::string file = BuildFile({}, OneWord());
    const std::size_t nameLength = 10;
    const std::size_t wordsCount = 42 + 9 - 3;  // "Anonymous" instead of "Bob"
    const std::size_t hi = file.size() - 40;
    struct Case {
        const char* what;
        std::size_t offset;
        std::int32_t value;
        bool i16;
    };
    const Case cases[] = {
        {"huge name", nameLength, 0x7FFFFFFF, false},
        {"negative name", nameLength, -1, false},
        {"huge log path", 39, 0x40000000, false},
        {"huge word count", wordsCount, 0x7FFFFFFF, false},
        {"negative word count", wordsCount, -5, false},
        {"negative text length", hi, -1, true},
        {"long text length", hi, 0x7FFF, true},
        {"huge link count", hi + 8, 0x7FFFFFFF, false},
        {"negative link count", hi + 12, -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string damaged = file;
        if (c.i16) {
            const auto value = static_cast<std::int16_t>(c.value);
            std::memcpy(&damaged[c.offset], &value, 2);
        } else {
            std::memcpy(&damaged[c.offset], &c.value, 4);
        }
        const LoadedOvrin loaded = Load(damaged, Channels::None());
        EXPECT_EQ(loaded.errNo, kErrInputPastEnd);
        EXPECT_EQ(loaded.ovrin, nullptr);
    }
}

// A device that fails part way is not a damaged file: no offset in it is to blame.
TEST(OvnReader, AFailedReadIsNotTakenForDamage) {
    class FailingSupply final : public ovn::ByteSupply {
    public:
        explicit FailingSupply(std::string bytes) : mBytes(std::move(bytes)) {}
        std::ptrdiff_t Read(char* into, std::size_t room) override {
            if (mGiven) {
                return -1;
            }
            mGiven = true;
            const std::size_t count = std::min(room, mBytes.size() / 2);
            std::memcpy(into, mBytes.data(), count);
            return static_cast<std::ptrdiff_t>(count);
        }

    private:
        std::string mBytes;
        bool mGiven = false;
    };
    clsOvrin original(Channels::None());
    Fill(original);
    FailingSupply supply(Saved(original));
    const LoadedOvrin loaded = LoadOvrin(supply, 0, Channels::None(), nullptr, 64);
    EXPECT_EQ(loaded.errNo, kErrInputPastEnd);
    EXPECT_EQ(loaded.lFailedAt, -1);
    EXPECT_EQ(loaded.ovrin, nullptr);
}

// A file of a few thousand words, enough for many batches of records on a second thread.
const std::string& ManyWordsFile() {
    static const std::string file = [] {
        clsOvrin original(Channels::None());
        Learn(original, bench::GenerateCorpus(40'000, {.distinctWords = 5'000}));
        return Saved(original);
    }();
    return file;
}

// Where each ordinary word record of a file of this version starts, and where the last ends.
std::vector<std::size_t> OrdinaryRecordStarts(const std::string& file) {
    std::size_t at = 0;
    const auto field = [&](std::size_t size) {
        std::int32_t value = 0;
        std::memcpy(&value, file.data() + at, size);
        at += size;
        return static_cast<std::size_t>(value);
    };
    at = 5 * 2;                            // the version fields
    at += field(4);                        // the name
    at += 6 * 2 + 4;                       // the settings
    at += field(4);                        // the log's path
    at += field(4) + 1;                    // its title, and a check byte
    const std::size_t words = field(4);
    at += 3 * 4 + 1;                       // the totals, the counter, a check byte
    std::vector<std::size_t> starts;
    for (std::size_t k = 0; k < words + 2; ++k) {
        if (k >= 2) {  // after the control words
            starts.push_back(at);
        }
        at += field(2) + 4;                // the text and the number
        const std::size_t counts[3] = {field(4), field(4), field(4)};
        at += 1;
        for (const std::size_t count : counts) {
            at += count * ovn::kLinkRecordSize + 1;
        }
    }
    starts.push_back(at);
    return starts;
}

// A reading that fails part way, with an error or by throwing, or a file damaged part way,
// stops the load the same way whether the word records are read on this thread or a second
// one, wherever it happens: in records the second thread reads, in records it walks for this
// one to read, or where one ends; the second thread is stopped, and nothing is left over.
TEST(OvnReader, FailuresPartWayAreTheSameOnASecondThread) {
    // Hands out the bytes in odd sizes, and fails once it has handed out failAt of them.
    class BreakingSupply final : public ovn::ByteSupply {
    public:
        BreakingSupply(const std::string& bytes, std::size_t failAt, bool throws)
            : mBytes(bytes), mFailAt(failAt), mThrows(throws) {}
        std::ptrdiff_t Read(char* into, std::size_t room) override {
            const std::ptrdiff_t count = ReadAt(into, room, mAt, mReads);
            mAt += static_cast<std::size_t>(std::max<std::ptrdiff_t>(count, 0));
            return count;
        }
        bool ReadsAt() const override { return true; }
        std::ptrdiff_t ReadAt(char* into, std::size_t room, std::size_t offset) override {
            return ReadAt(into, room, offset, mReadsAt);
        }

    private:
        // The reads of each thread count apart.
        std::ptrdiff_t ReadAt(char* into, std::size_t room, std::size_t at, std::size_t& reads) {
            if (at >= mFailAt && at < mBytes.size()) {
                if (mThrows) {
                    throw std::bad_alloc();
                }
                return -1;
            }
            static constexpr std::size_t kSizes[] = {1, 7, 300, 4096, 13, 65536, 2};
            const std::size_t count =
                std::min({room, kSizes[reads++ % std::size(kSizes)],
                          mBytes.size() - std::min(at, mBytes.size()),
                          mFailAt > at ? mFailAt - at : mBytes.size()});
            std::memcpy(into, mBytes.data() + at, count);
            return static_cast<std::ptrdiff_t>(count);
        }

        const std::string& mBytes;
        std::size_t mFailAt;
        bool mThrows;
        std::size_t mAt = 0;
        std::size_t mReads = 0;
        std::size_t mReadsAt = 0;
    };
    const std::string& file = ManyWordsFile();
    const std::size_t size = file.size();
    // A check byte two thirds into the file: one before the field a load of the file cut
    // short there stops at, when that field is a list or a record.
    std::string damaged = file;
    for (std::size_t cut = size * 2 / 3; damaged == file; cut += 97) {
        ASSERT_LT(cut, size);
        const LoadedOvrin loaded =
            LoadOvrin(std::span<const char>(file.data(), cut), Channels::None(), nullptr);
        const auto check = static_cast<std::size_t>(loaded.lFailedAt) - 1;
        if (static_cast<std::uint8_t>(file[check]) == ovn::kCheckByte) {
            damaged[check] = 0x65;
        }
    }
    // Taking turns at every record, the second thread walks the records counted even from
    // the first ordinary one (walked) and reads the odd ones (read).
    const std::vector<std::size_t> starts = OrdinaryRecordStarts(file);
    ASSERT_EQ(starts.back(), size);
    const std::size_t walked = starts.size() / 2 & ~std::size_t{1};
    const std::size_t read = walked + 1;
    const auto countsOf = [&](std::size_t record) {  // after the text and the number
        std::int16_t length = 0;
        std::memcpy(&length, file.data() + starts[record], sizeof length);
        return starts[record] + 2 + static_cast<std::size_t>(length) + 4;
    };
    const auto checkByteOf = [&](std::size_t record) { return countsOf(record) + 12; };
    for (const std::size_t record : {walked, read}) {
        std::int32_t previous = 0;
        std::memcpy(&previous, file.data() + countsOf(record), sizeof previous);
        ASSERT_GT(previous, 0) << "the damaged weight must be a link's";
    }
    const auto damagedAt = [&](std::size_t offset, char value) {
        std::string bytes = file;
        bytes[offset] = value;
        return bytes;
    };
    const std::string checkWalked = damagedAt(checkByteOf(walked), 0x65);
    const std::string checkRead = damagedAt(checkByteOf(read), 0x65);
    // The weight of the first link of the first list, which is not empty in these files.
    const std::string weightWalked = damagedAt(checkByteOf(walked) + 1 + 4, 0);
    const std::string weightRead = damagedAt(checkByteOf(read) + 1 + 4, 0);
    const std::string cutInWalked = file.substr(0, starts[walked] + 9);
    const std::string cutAtEdge = file.substr(0, starts[read]);
    struct Case {
        const char* what;
        const std::string& bytes;
        std::size_t failAt;
        bool throws;
        ErrNo errNo;
    };
    const Case cases[] = {
        {"check byte in a record walked", checkWalked, size, false, kErrBadCheckByte},
        {"check byte in a record read", checkRead, size, false, kErrBadCheckByte},
        {"weight 0 in a record walked", weightWalked, size, false, kErrInputPastEnd},
        {"weight 0 in a record read", weightRead, size, false, kErrInputPastEnd},
        {"cut short in a record walked", cutInWalked, size, false, kErrInputPastEnd},
        {"cut short where a walked record ends", cutAtEdge, size, false, kErrInputPastEnd},
        {"fails in a record walked", file, starts[walked] + 9, false, kErrInputPastEnd},
        {"fails where a walked record ends", file, starts[read], false, kErrInputPastEnd},
        {"fails where a read record ends", file, starts[read + 1], false, kErrInputPastEnd},
        {"throws in a record walked", file, starts[walked] + 9, true, kErrOutOfMemory},
        {"throws in a record read", file, starts[read] + 9, true, kErrOutOfMemory},
        {"no bytes", file, 0, false, kErrInputPastEnd},
        {"in the header", file, 30, false, kErrInputPastEnd},
        {"in the first records", file, 2'000, false, kErrInputPastEnd},
        {"half way", file, size / 2, false, kErrInputPastEnd},
        {"at the last byte", file, size - 1, false, kErrInputPastEnd},
        {"throws in the first records", file, 2'000, true, kErrOutOfMemory},
        {"throws half way", file, size / 2, true, kErrOutOfMemory},
        {"none", file, size, false, kErrNone},
        {"damaged two thirds in", damaged, size, false, kErrBadCheckByte},
        {"damaged, then fails", damaged, size * 5 / 6, false, kErrBadCheckByte},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LoadedOvrin results[std::size(kReadings)];
        std::vector<test::LogCall> logs[std::size(kReadings)];
        for (std::size_t i = 0; i < std::size(kReadings); ++i) {
            RecordingChannels channels;
            BreakingSupply supply(c.bytes, c.failAt, c.throws);
            results[i] = LoadOvrin(supply, size, channels, nullptr, 4096, kReadings[i].second);
            logs[i] = channels.logs;
        }
        EXPECT_EQ(results[0].errNo, c.errNo);
        for (std::size_t i = 1; i < std::size(kReadings); ++i) {
            SCOPED_TRACE(kReadings[i].first);
            EXPECT_EQ(results[i].errNo, results[0].errNo);
            EXPECT_EQ(results[i].lFailedAt, results[0].lFailedAt);
            EXPECT_EQ(logs[i], logs[0]);
            EXPECT_EQ(results[i].ovrin == nullptr, c.errNo != kErrNone);
            if (c.errNo == kErrNone) {
                EXPECT_EQ(Saved(*results[i].ovrin), file);
            }
        }
    }
}

TEST(OvnReader, StreamEntryPointReadsWhatIsLeft) {
    std::istringstream in(BuildFile({}, OneWord()));
    const LoadedOvrin loaded = LoadOvrin(in, Channels::None(), nullptr);
    EXPECT_EQ(loaded.errNo, kErrNone);
}

}  // namespace
}  // namespace ovrin
