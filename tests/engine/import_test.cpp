/*
 * Tests clsOvrin's text import and the two helpers it relies on, KeepPrintable and
 * ReadStreamBytes. The ImportTest fixture builds one ovrin over recording channels and an
 * exclusion list. Its Reported helper finds the last "lines imported" message among the recorded
 * outputs. Later tests compare whole outcomes: an import on one thread against one on two threads,
 * and, through ImportWith and the Learned snapshot, imports that gather links in batches against
 * one that does not, including imports stopped from the progress callback. The custom stream
 * buffers hand bytes to the reader a few at a time or make a read fail part-way.
 */
#include <algorithm>
#include <functional>
#include <limits>
#include <set>
#include <sstream>
#include <streambuf>
#include <tuple>
#include <utility>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/exclusions.h"
#include "engine/import.h"
#include "engine/ovrin.h"
#include "support/graph_checks.h"
#include "support/recording_channels.h"
#include "text/printable.h"

namespace ovrin {
namespace {

using test::InvariantsHold;
using test::LinksOf;
using test::MsgBoxCall;
using test::OutputCall;
using test::RecordingChannels;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Pair;

TEST(KeepPrintable, DropsControlsAndTheTypographicMarksButSingleQuotes) {
    // The explicit length on the fourth input keeps its NUL bytes, which the plain literal
    // constructor would stop at. In that case the NUL, 0x1F, 0x7F, 0x80, 0x90 and 0x9F bytes go
    // while 0xA0 and 0xFF stay; in the second case both marks around the word survive.
    const std::pair<std::string, std::string> cases[] = {
        {"a\tb", "ab"},
        {"\x91quoted\x92", "\x91quoted\x92"},
        {"\x93quoted\x94 \x96 \x97", "quoted  "},
        {std::string("x\0\x1F\x7F\x80\x90\x9F y\xA0\xFF", 12), "x y\xA0\xFF"},
        {"", ""},
    };
    // The form that writes to a buffer is handed the same buffer every time.
    std::string buffer = "left over";
    for (const auto& [text, kept] : cases) {
        EXPECT_EQ(KeepPrintable(text), kept);
        // The buffer starts with unrelated text and is reused, so a leftover from an earlier case
        // would show up in a later result.
        EXPECT_EQ(KeepPrintable(text, buffer), kept);
    }
}

// A stream that cannot seek and hands out its bytes a few at a time.
class TrickleBuffer : public std::streambuf {
public:
    // The get area points into mBytes, so the string is kept unchanged for the stream's lifetime.
    explicit TrickleBuffer(std::string bytes) : mBytes(std::move(bytes)) {}

protected:
    // Runs when the get area is used up: it points the get area at the next three bytes at most
    // and returns EOF once every byte is given. The 70004-byte test input arrives as 23334 chunks
    // of three and a last chunk of two. With no seekoff override, std::streambuf's default fails
    // every seek, which is what makes the stream unseekable.
    int_type underflow() override {
        if (mGiven == mBytes.size()) {
            return traits_type::eof();
        }
        const std::size_t n = std::min<std::size_t>(3, mBytes.size() - mGiven);
        // The first two pointers are equal, so there is no putback room before the current chunk.
        setg(mBytes.data() + mGiven, mBytes.data() + mGiven, mBytes.data() + mGiven + n);
        mGiven += n;
        return traits_type::to_int_type(*gptr());
    }

private:
    std::string mBytes;
    // Count of bytes already handed out, which is also where the next chunk starts.
    std::size_t mGiven = 0;
};

TEST(ReadStreamBytes, ReadsTheRestOfSeekableAndUnseekableStreams) {
    std::string bytes = "earlier contents";
    // Binary mode and the explicit length of 19 keep the CR LF and the embedded NUL. ignore(5)
    // consumes "skip ", so reading starts mid-stream.
    std::istringstream seekable(std::string("skip the rest\r\n\0end", 19), std::ios::binary);
    seekable.ignore(5);
    // Only the 14 bytes after the current position come back, and they replace what bytes held
    // before.
    ASSERT_TRUE(ReadStreamBytes(seekable, bytes));
    EXPECT_EQ(bytes, std::string("the rest\r\n\0end", 14));

    TrickleBuffer trickle(std::string(70000, 'x') + "tail");
    std::istream unseekable(&trickle);
    ASSERT_TRUE(ReadStreamBytes(unseekable, bytes));
    // The exact size shows that the 14 bytes from the first read were replaced, not kept in front.
    EXPECT_EQ(bytes.size(), 70004u);
    EXPECT_TRUE(bytes.ends_with("xtail"));
}

// channels and exclusions are declared before ovrin, so both exist when ovrin is built and outlive
// it when the fixture is destroyed.
class ImportTest : public ::testing::Test {
protected:
    RecordingChannels channels;
    clsExclusions exclusions;
    clsOvrin ovrin{channels};

    void SetUp() override { ovrin.Initialise(&exclusions); }

    // Wraps the bytes in a string stream and hands back Import's result.
    std::int16_t Import(const std::string& bytes, const ImportProgress& progress = {}) {
        std::istringstream file(bytes);
        return ovrin.Import(file, progress);
    }

    // The count the last import reported.
    std::string Reported() const {
        // Searches from the newest output back, so a later import's count hides an earlier one.
        // Every count message must be at rlLow, and an empty result means no import reported a
        // count.
        for (auto it = channels.outputs.rbegin(); it != channels.outputs.rend(); ++it) {
            if (it->text.ends_with(" lines imported>")) {
                EXPECT_EQ(it->level, rlLow);
                return it->text;
            }
        }
        return "";
    }
};

TEST_F(ImportTest, CountsSentencesNotLines) {
    const struct {
        const char* what;
        std::string text;
        const char* reported;
        std::int64_t count;
    } cases[] = {
        {"three lines", "One here.\nTwo here.\r\nThree here.", "<3 lines imported>", 3},
        {"one line", "One here. Two here! Three here?", "<3 lines imported>", 3},
        {"empty file", "", "<0 lines imported>", 0},
        {"blank lines", "\n\n\r\nOne here.\n\n", "<1 lines imported>", 1},
    };
    // Each case uses a fresh, uninitialised ovrin that shares the fixture's channels, so Reported
    // sees that case's message. count starts at -1 to show Import writes it even when the count is
    // zero. For example, three sentences on one line count 3, and the blank-line case counts 1.
    for (const auto& c : cases) {
        clsOvrin fresh(channels);
        std::istringstream file(c.text);
        std::int64_t count = -1;
        EXPECT_EQ(fresh.Import(file, {}, &count), 0);
        EXPECT_EQ(Reported(), c.reported) << c.what;
        EXPECT_EQ(count, c.count) << c.what;
        fresh.TearDown();
    }
}

TEST_F(ImportTest, LinksConsecutiveSentencesAcrossLinesAndLeavesTheConversationAlone) {
    // The sentence spans a line break, so the expected contextual lists link words of both lines,
    // each with weight 1. "Purple" is stored lowered because it is the first word.
    Import("Purple elephants\nremember gracefully.");
    const clsVocab& vocab = ovrin.colVocab();
    const std::int32_t elephants = vocab.Find("elephants")->nNoNo();
    const std::int32_t gracefully = vocab.Find("gracefully")->nNoNo();
    const std::int32_t purple = vocab.Find("purple")->nNoNo();
    EXPECT_THAT(LinksOf(vocab.Find("remember")->colConLinks()),
                ElementsAre(Pair(elephants, 1), Pair(purple, 1)));
    EXPECT_THAT(LinksOf(vocab.Find("purple")->colConLinks()),
                ElementsAre(Pair(gracefully, 1), Pair(vocab.Find("remember")->nNoNo(), 1)));
    // The first two outputs recorded are the two AddConLinks notices, in this order.
    std::vector<std::string> firstMessages;
    for (std::size_t i = 0; i < 2; ++i) {
        firstMessages.push_back(channels.outputs[i].text);
    }
    EXPECT_THAT(firstMessages, ElementsAre("AddConLinks: Nothing to link with!",
                                           "AddConLinks: Nothing to link to!"));
    // The import sets the change flag but leaves no last conversation sentence.
    EXPECT_EQ(ovrin.LastSentenceCon(), nullptr);
    EXPECT_TRUE(ovrin.bChangedFlag());
    EXPECT_TRUE(InvariantsHold(vocab));
}

TEST_F(ImportTest, ImportingTwiceDoublesEveryOrdinaryWeight) {
    // The import drops the tab and the 0x96 byte. With no space around the latter, "dog" and "sat"
    // run together into one word.
    const std::string text = "The cat sat.\tThe dog\x96sat too.\nA cat and a dog.";
    Import(text);
    const clsWord* cat = ovrin.colVocab().Find("cat");
    const auto once = LinksOf(cat->colNextLinks());
    const std::int32_t total = ovrin.colVocab().lOrdOccsCount();
    Import(text);
    // The expected list after the second import is the first one with every weight doubled.
    auto twice = once;
    for (auto& [target, weight] : twice) {
        weight *= 2;
    }
    EXPECT_EQ(LinksOf(cat->colNextLinks()), twice);
    EXPECT_EQ(ovrin.colVocab().lOrdOccsCount(), 2 * total);
    EXPECT_NE(ovrin.colVocab().Find("dogsat"), nullptr);  // the dash went, the words joined
}

TEST_F(ImportTest, Utf8FilesAreConvertedToTheCodePage) {
    // Each two-byte sequence after the three leading bytes is expected to arrive as one byte, so
    // the first word is stored lowered as four bytes.
    Import("\xEF\xBB\xBF" "Caf\xC3\xA9 cr\xC3\xA8me.");
    EXPECT_NE(ovrin.colVocab().Find("caf\xE9"), nullptr);
    EXPECT_NE(ovrin.colVocab().Find("cr\xE8me"), nullptr);
    // The leading bytes add no word of their own, so there are exactly two words.
    EXPECT_EQ(ovrin.colVocab().lWordsCount(), 2);
}

TEST_F(ImportTest, LongLinesImportWhole) {
    std::string line;
    // 8000 copies of "word " make exactly 40000 bytes, which ends the loop.
    while (line.size() < 40000) {
        line += "word ";
    }
    Import(line + ". Next one.");
    EXPECT_EQ(Reported(), "<2 lines imported>");
    // In the 8000-word sentence, "word" follows itself 7999 times and is followed once by the
    // end-of-sentence link: 8000 occurrences in its next list.
    EXPECT_EQ(ovrin.colVocab().Find("word")->colNextLinks().lOccs(), 8000);
}

TEST_F(ImportTest, ProgressCanStopTheImportKeepingWhatWasLearned) {
    std::vector<std::pair<std::uint64_t, std::uint64_t>> reports;
    ImportProgress progress;
    // A zero interval lets a report come at every chance the import offers.
    progress.interval = std::chrono::milliseconds(0);
    progress.report = [&](std::uint64_t done, std::uint64_t total) {
        reports.emplace_back(done, total);
        // The first call returns true and the second false, which stops the import.
        return reports.size() < 2;
    };
    Import("first line\nsecond line\nthird line\n", progress);
    // Reports come after each full line: "first line\n" is 11 bytes and "second line\n" brings the
    // total to 23 of the 34-byte file. The second report stops the import, so the third line is
    // never learned while the first two stay.
    EXPECT_THAT(reports, ElementsAre(Pair(11u, 34u), Pair(23u, 34u)));
    EXPECT_EQ(Reported(), "<2 lines imported>");
    EXPECT_NE(ovrin.colVocab().Find("second"), nullptr);
    EXPECT_EQ(ovrin.colVocab().Find("third"), nullptr);
}

TEST_F(ImportTest, AOneLineBookReportsProgressAndCanBeStoppedInsideTheLine) {
    std::string line;
    // 10000 copies of "Go on. " give a 70000-byte file with no line break.
    for (int i = 0; i < 10000; ++i) {
        line += "Go on. ";
    }
    std::vector<std::uint64_t> done;
    ImportProgress progress;
    progress.interval = std::chrono::milliseconds(0);
    progress.report = [&](std::uint64_t bytesRead, std::uint64_t) {
        done.push_back(bytesRead);
        return done.size() < 2;
    };
    Import(line, progress);
    // Both reports fall inside the single line: the byte counts rise and stay below 70000, and the
    // stop leaves 8192 of the 10000 sentences counted.
    ASSERT_EQ(done.size(), 2u);
    EXPECT_LT(done[0], done[1]);
    EXPECT_LT(done[1], line.size());
    EXPECT_EQ(Reported(), "<8192 lines imported>");
}

// Channels that show nothing above Medium, so that an import may use its second thread.
struct QuietAboveMedium : RecordingChannels {
    bool WantsOutput(RepLevel level) const override { return level <= rlMedium; }
};

// A text of many lines and sentences whose content words repeat within and across sentences.
std::string ManySentences() {
    // Fourteen words, with "Garden" capitalised; the tests that use this text exclude "forest".
    const char* const words[] = {"apple", "river", "stone", "Garden", "light", "over", "the",
                                 "window", "silver", "a", "mountain", "and", "forest", "quiet"};
    std::string text;
    // A fixed seed and the multiply-add step make the same text on every run; the upper bits
    // (state >> 16) pick the lengths and the words.
    std::uint32_t state = 12345;
    for (int sentence = 0; sentence < 1500; ++sentence) {
        state = state * 1103515245u + 12345u;
        // Sentence lengths run from 1 to 9 words.
        const int length = 1 + static_cast<int>((state >> 16) % 9);
        for (int i = 0; i < length; ++i) {
            state = state * 1103515245u + 12345u;
            text += words[(state >> 16) % std::size(words)];
            text += ' ';
        }
        // Sentence numbers divisible by 7 end "!\n", others divisible by 3 end ".\r\n", and the
        // rest end ". ". So 0 and 21 take the first ending, and 3 and 6 the second.
        text += sentence % 7 == 0 ? "!\n" : sentence % 3 == 0 ? ".\r\n" : ". ";
    }
    return text;
}

TEST(ImportOnTwoThreadsTest, LearnsWhatOneThreadLearnsAndSaysTheSame) {
    const std::string text = ManySentences();
    clsExclusions exclusions;
    exclusions.Add("forest");
    // Each round runs once without stopping and once stopped at the third report.
    for (const int stopAfter : {0, 3}) {
        QuietAboveMedium oneChannels;
        QuietAboveMedium twoChannels;
        clsOvrin one{oneChannels};
        clsOvrin two{twoChannels};
        std::vector<std::uint64_t> oneReports;
        std::vector<std::uint64_t> twoReports;
        // one never reaches its second-thread threshold, which is the largest size, while two may
        // start a second thread from the first byte. Both get otherwise identical setup.
        for (auto [ovrin, reports, fromBytes] :
             {std::tuple{&one, &oneReports, std::numeric_limits<std::size_t>::max()},
              std::tuple{&two, &twoReports, std::size_t{0}}}) {
            ovrin->Initialise(&exclusions);
            // A list with a weight that is not positive: every add to it is warned about.
            clsVocab& vocab = ovrin->colVocab();
            // The setup uses Channels::None(), so it records nothing itself.
            vocab.Add("apple")->colConLinks().Add(vocab.Add("river")->nNoNo(), -2,
                                                   Channels::None());
            vocab.lConOccsCount(-2);
            ImportProgress progress;
            progress.secondThreadFromBytes = fromBytes;
            progress.interval = std::chrono::milliseconds(0);
            // A report sees everything learned so far: it may show the lists.
            progress.report = [ovrin, reports, stopAfter](std::uint64_t done, std::uint64_t) {
                reports->push_back(done);
                std::int64_t conTotal = ovrin->colVocab().lConOccsCount();
                for (const clsWord* word : ovrin->colVocab().colVocabWords()) {
                    conTotal += 1000 * word->colConLinks().lOccs();
                }
                reports->push_back(static_cast<std::uint64_t>(conTotal));
                return stopAfter == 0 || reports->size() < 2 * static_cast<std::size_t>(stopAfter);
            };
            std::istringstream file(text);
            std::int64_t count = 0;
            ovrin->Import(file, progress, &count);
            ovrin->Import(file, progress, &count);  // nothing left: a second, empty import
        }
        const clsVocab& expected = one.colVocab();
        const clsVocab& got = two.colVocab();
        // Word counts, every list in each direction with its total, the running totals, the
        // reports, the outputs and the message boxes must all match exactly.
        ASSERT_EQ(got.lWordsCount(), expected.lWordsCount());
        for (const clsWord* word : expected.colVocabWords()) {
            const clsWord* same = got.Find(word->strWord());
            ASSERT_NE(same, nullptr) << word->strWord();
            for (const LinkDirection direction : {ldPrevious, ldNext, ldContextual}) {
                EXPECT_EQ(LinksOf(same->Links(direction)), LinksOf(word->Links(direction)))
                    << word->strWord() << " " << direction;
                EXPECT_EQ(same->Links(direction).lOccs(), word->Links(direction).lOccs());
            }
        }
        EXPECT_EQ(got.lConOccsCount(), expected.lConOccsCount());
        EXPECT_EQ(got.lOrdOccsCount(), expected.lOrdOccsCount());
        EXPECT_EQ(twoReports, oneReports);
        EXPECT_EQ(twoChannels.outputs, oneChannels.outputs);
        // The negative weight from the setup must raise at least one box, or the box comparison
        // would prove nothing.
        EXPECT_FALSE(oneChannels.msgBoxes.empty());
        EXPECT_EQ(twoChannels.msgBoxes, oneChannels.msgBoxes);
        // The browser hears of the same words, though not in the same order.
        std::set<std::int32_t> oneUpdated(oneChannels.updatedWords.begin(),
                                          oneChannels.updatedWords.end());
        std::set<std::int32_t> twoUpdated(twoChannels.updatedWords.begin(),
                                          twoChannels.updatedWords.end());
        EXPECT_EQ(twoUpdated, oneUpdated);
        EXPECT_TRUE(InvariantsHold(got));
        one.TearDown();
        two.TearDown();
    }
}

// Everything an import leaves that the lists, totals and channels show.
struct Learned {
    std::vector<std::tuple<std::string, int, std::vector<std::pair<std::int32_t, std::int32_t>>,
                           std::int32_t>>
        lists;  // word, direction, links, running total
    std::int32_t words, ordinaryTotal, contextualTotal;
    // Three values per report: the bytes done, a check value over every list, and the ordinary
    // total.
    std::vector<std::uint64_t> reports;
    std::vector<OutputCall> outputs;
    std::vector<MsgBoxCall> boxes;    // sorted: warnings of a batch come a list at a time
    std::set<std::int32_t> updated;  // the browser merges its notices
    // The defaulted comparison lets one EXPECT_EQ compare a whole import's outcome, lists in
    // vocabulary order included.
    bool operator==(const Learned&) const = default;
};

// Imports text into a fresh ovrin prepared by prepare, gathering linksPerBatch additions at a
// time from the word numbered batchFromWord on, on threads threads, stopping at the
// stopAfter-th report (0: never).
Learned ImportWith(const std::string& text, const std::function<void(clsVocab&)>& prepare,
                   std::size_t linksPerBatch, std::int32_t batchFromWord, int threads,
                   int stopAfter) {
    // Channels, exclusions and ovrin are all local, so each call starts from nothing; "forest" is
    // excluded as in the two-thread test.
    QuietAboveMedium channels;
    clsExclusions exclusions;
    exclusions.Add("forest");
    clsOvrin ovrin{channels};
    ovrin.Initialise(&exclusions);
    // prepare runs after Initialise and before any import.
    prepare(ovrin.colVocab());
    Learned learned;
    ImportProgress progress;
    progress.linksPerBatch = linksPerBatch;
    progress.batchFromWord = batchFromWord;
    // With two threads a second thread may start from byte 0; with one, the threshold is out of
    // reach.
    progress.secondThreadFromBytes = threads == 2 ? 0 : std::numeric_limits<std::size_t>::max();
    progress.interval = std::chrono::milliseconds(0);
    // A report sees everything learned so far: it may show the lists.
    progress.report = [&](std::uint64_t done, std::uint64_t) {
        learned.reports.push_back(done);
        std::uint64_t seen = 0;
        for (const clsWord* word : ovrin.colVocab().colVocabWords()) {
            for (const LinkDirection direction : {ldPrevious, ldNext, ldContextual}) {
                seen = seen * 31 + static_cast<std::uint32_t>(word->Links(direction).lOccs());
            }
        }
        learned.reports.push_back(seen);
        learned.reports.push_back(static_cast<std::uint32_t>(ovrin.colVocab().lOrdOccsCount()));
        return stopAfter == 0 || learned.reports.size() < 3 * static_cast<std::size_t>(stopAfter);
    };
    std::istringstream file(text);
    ovrin.Import(file, progress);
    const clsVocab& vocab = ovrin.colVocab();
    // Control words first, then vocabulary words, each in all three directions.
    for (const clsWords* words : {&vocab.mcolCtrlWords(), &vocab.colVocabWords()}) {
        for (const clsWord* word : *words) {
            for (const LinkDirection direction : {ldPrevious, ldNext, ldContextual}) {
                learned.lists.emplace_back(word->strWord(), direction,
                                           LinksOf(word->Links(direction)),
                                           word->Links(direction).lOccs());
            }
        }
    }
    learned.words = vocab.lWordsCount();
    learned.ordinaryTotal = vocab.lOrdOccsCount();
    learned.contextualTotal = vocab.lConOccsCount();
    learned.outputs = channels.outputs;
    learned.boxes = channels.msgBoxes;
    // Sorted by text, so boxes compare equal whatever order they arrive in.
    std::sort(learned.boxes.begin(), learned.boxes.end(),
              [](const MsgBoxCall& a, const MsgBoxCall& b) { return a.text < b.text; });
    learned.updated = {channels.updatedWords.begin(), channels.updatedWords.end()};
    // TearDown runs before the local channels and exclusions go out of scope.
    ovrin.TearDown();
    return learned;
}

// ManySentences with blank lines and characters an import drops here and there.
std::string OddLines() {
    std::string text = ManySentences();
    // Every 97 bytes of the growing text: "\n\n" at even positions and "\x93", a byte
    // KeepPrintable drops, at odd ones. Positions 0, 97 and 194 get blank lines, the mark and
    // blank lines. Each insert pushes later text along, so positions count in the new text.
    for (std::size_t i = 0; i < text.size(); i += 97) {
        text.insert(i, i % 2 == 0 ? "\n\n" : "\x93");
    }
    return text;
}

TEST(ImportInBatchesTest, LeavesWhatAddingEachLinkAtOnceLeaves) {
    const auto nothing = [](clsVocab&) {};
    // Weights and totals a few adds short of the largest, and lists whose weights are not
    // positive (every add to them is warned about).
    const auto nearEdges = [](clsVocab& vocab) {
        clsWord* river = vocab.Add("river");
        clsWord* the = vocab.Add("the");
        clsWord* apple = vocab.Add("apple");
        // Weights of INT32_MAX - 3 and INT32_MAX - 2 leave room for only a few adds, and the two
        // totals are set just as close to the limit.
        river->colNextLinks().Add(the->nNoNo(), INT32_MAX - 3, Channels::None());
        river->colPrevLinks().Add(the->nNoNo(), -2, Channels::None());
        apple->colConLinks().Add(river->nNoNo(), INT32_MAX - 2, Channels::None());
        river->colConLinks().Add(apple->nNoNo(), -1, Channels::None());
        vocab.lOrdOccsCount(INT32_MAX - 5);
        vocab.lConOccsCount(INT32_MAX - 10);
    };
    const struct {
        const char* what;
        std::string text;
        std::function<void(clsVocab&)> prepare;
        int stopAfter;
    } cases[] = {
        {"sentences of one word", "Hello.\nWorld!\nHello\n", nothing, 0},
        {"repeated words", "the river and the river. River river river!\nthe the the river.",
         nothing, 0},
        {"many sentences", ManySentences(), nothing, 0},
        {"stopped at a report", ManySentences(), nothing, 3},
        {"odd lines", OddLines(), nothing, 0},
        {"odd lines stopped at a report", OddLines(), nothing, 700},
        {"weights near the edges", "the river apple. Apple river the river!\n" + ManySentences(),
         nearEdges, 0},
    };
    for (const auto& c : cases) {
        // The baseline uses a batch size of 0, starts from word 0 and runs on one thread. Each of
        // the twelve combinations below must leave exactly what it leaves.
        const Learned expected = ImportWith(c.text, c.prepare, 0, 0, 1, c.stopAfter);
        // Gathering from the first word, and from a word met in the course of the import.
        for (const std::int32_t fromWord : {0, 9}) {
            for (const std::size_t linksPerBatch : {std::size_t{1}, std::size_t{5}, std::size_t{1} << 20}) {
                for (const int threads : {1, 2}) {
                    EXPECT_EQ(ImportWith(c.text, c.prepare, linksPerBatch, fromWord, threads,
                                         c.stopAfter),
                              expected)
                        << c.what << ", " << linksPerBatch << " a batch from word " << fromWord
                        << ", " << threads << " threads";
                }
            }
        }
    }
}

// A file whose reads fail after its first bytes.
class BrokenBuffer : public std::streambuf {
protected:
    // The first call hands over the six bytes of "Hello."; every later call throws, so the read
    // fails after those bytes.
    int_type underflow() override {
        if (mGiven) {
            throw std::ios_base::failure("disk gone");
        }
        mGiven = true;
        setg(mBytes, mBytes, mBytes + 6);
        return traits_type::to_int_type(mBytes[0]);
    }

private:
    // Seven chars hold the six letters plus the literal's terminating NUL.
    char mBytes[7] = "Hello.";
    bool mGiven = false;
};

TEST_F(ImportTest, AFailedReadShowsTheErrorBox) {
    BrokenBuffer buffer;
    std::istream file(&buffer);
    // A failed read makes Import return 0 and show exactly one warning box. It reports no line
    // count, not even for the "Hello." it had read.
    EXPECT_EQ(ovrin.Import(file), 0);
    EXPECT_THAT(channels.msgBoxes, ElementsAre(MsgBoxCall{"Error importing text", mbWarning}));
    EXPECT_EQ(Reported(), "");
}

}  // namespace
}  // namespace ovrin
