#include "persistence/ovn_writer.h"

#include <limits>
#include <sstream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/ovrin.h"
#include "engine/sentence.h"
#include "persistence/ovn_files.h"
#include "persistence/ovn_reader.h"
#include "support/recording_channels.h"

namespace ovrin {
namespace {

using test::LogCall;
using test::RecordingChannels;
using ::testing::ElementsAre;

std::string Saved(clsOvrin& ovrin, Channels& channels) {
    std::ostringstream out;
    EXPECT_EQ(SaveOvrin(ovrin, out, channels), kErrNone);
    return out.str();
}

void Learn(clsOvrin& ovrin, std::string_view text) {
    while (!text.empty()) {
        ovrin.AddOrdLinks(GetSentenceTokens(text));
    }
}

std::string Hex(const std::string& bytes) {
    static const char* digits = "0123456789ABCDEF";
    std::string text;
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        text += digits[byte >> 4];
        text += digits[byte & 15];
        text += ' ';
    }
    return text;
}

TEST(OvnWriter, NewOvrinBobIs141BytesExactly) {
    RecordingChannels channels;
    clsOvrin bob(channels);
    bob.strName("Bob");
    bob.bChangedFlag(true);
    const std::string expected =
        // ovrin header
        "02 00 00 00 02 00 02 00 00 00 03 00 00 00 42 6F 62 FF FF 05 00 FF FF FF FF FF FF 06 00 "
        "CD CC CC 3D 00 00 00 00 00 00 00 00 66 "
        // vocabulary header
        "00 00 00 00 00 00 00 00 00 00 00 00 01 00 00 00 66 "
        // << Sentence Start >>
        "14 00 " + Hex("<< Sentence Start >>") +
        "FE FF FF FF 00 00 00 00 00 00 00 00 00 00 00 00 66 66 66 66 "
        // << Sentence End >>
        "12 00 " + Hex("<< Sentence End >>") +
        "FF FF FF FF 00 00 00 00 00 00 00 00 00 00 00 00 66 66 66 66 ";
    const std::string file = Saved(bob, channels);
    EXPECT_EQ(file.size(), 141u);
    EXPECT_EQ(Hex(file), expected);
    EXPECT_FALSE(bob.bChangedFlag());
    EXPECT_TRUE(channels.logs.empty());
}

TEST(OvnWriter, WordRecordsHoldTheirListsInOrderWithCountsAndChecks) {
    RecordingChannels channels;
    clsOvrin ovrin(channels);
    Learn(ovrin, "hi hi");
    ovrin.colVocab().Resolve(1)->AddConLink(7, 3);
    const std::string file = Saved(ovrin, channels);
    // "hi" (1): previous itself then -2, next -1 then itself (the last word is linked first),
    // contextual 7 x 3.
    const std::string hi = "02 00 " + Hex("hi") +
                           "01 00 00 00 02 00 00 00 02 00 00 00 01 00 00 00 66 "
                           "01 00 00 00 01 00 00 00 FE FF FF FF 01 00 00 00 66 "
                           "FF FF FF FF 01 00 00 00 01 00 00 00 01 00 00 00 66 "
                           "07 00 00 00 03 00 00 00 66 ";
    const std::size_t size = hi.size() / 3;
    ASSERT_GE(file.size(), size);
    EXPECT_EQ(Hex(file.substr(file.size() - size)), hi);
}

TEST(OvnWriter, TooLongWordFailsWithOverflowAndKeepsTheOvrinChanged) {
    RecordingChannels channels;
    clsOvrin ovrin(channels);
    const std::string longWord(32768, 'a');
    ovrin.colVocab().Add(longWord);
    ovrin.bChangedFlag(true);
    std::ostringstream out;
    EXPECT_EQ(SaveOvrin(ovrin, out, channels), kErrOverflow);
    EXPECT_TRUE(ovrin.bChangedFlag());
    EXPECT_THAT(channels.logs, ElementsAre(LogCall{"Problem saving word: " + longWord, ltPlain},
                                           LogCall{"Vocabulary failed to save in Ovrin", ltError}));
    // Nothing of the word's record was written: the file ends after the control words.
    EXPECT_EQ(out.str().size(), 141u - 3u + 9u);
}

TEST(OvnWriter, LongestWordRoundTrips) {
    RecordingChannels channels;
    clsOvrin ovrin(channels);
    const std::string longest(32767, 'b');
    Learn(ovrin, longest);
    const std::string file = Saved(ovrin, channels);
    const LoadedOvrin loaded = LoadOvrin(std::span<const char>(file), channels, nullptr);
    ASSERT_EQ(loaded.errNo, kErrNone);
    EXPECT_EQ(loaded.ovrin->colVocab().Resolve(1)->strWord(), longest);
}

// A stream that refuses bytes after some point: the save fails, the ovrin stays changed, and
// the log names the part that failed.
TEST(OvnWriter, FailingStreamFailsTheSave) {
    struct Case {
        std::size_t limit;
        std::vector<std::string> logs;
    };
    const std::vector<std::string> wordFailed = {"Vocabulary failed to save in Ovrin"};
    const Case cases[] = {
        {0, {}},
        {20, {}},
        {41, {}},  // the header's check byte
        {42, wordFailed},
        {140, wordFailed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.limit);
        RecordingChannels channels;
        clsOvrin ovrin(channels);
        ovrin.strName("Bob");
        ovrin.bChangedFlag(true);
        test::FailAfter buffer(c.limit);
        std::ostream out(&buffer);
        EXPECT_NE(SaveOvrin(ovrin, out, channels), kErrNone);
        EXPECT_TRUE(ovrin.bChangedFlag());
        EXPECT_EQ(buffer.written.size(), c.limit);
        std::vector<std::string> logs;
        for (const LogCall& log : channels.logs) logs.push_back(log.entry);
        EXPECT_EQ(logs, c.logs);
    }
}

TEST(OvnWriter, FailureInsideALargeVocabularyNamesTheWord) {
    RecordingChannels channels;
    clsOvrin ovrin(channels);
    for (int i = 0; i < 20000; ++i) {
        ovrin.colVocab().Add("word" + std::to_string(i));
    }
    test::FailAfter buffer(100'000);
    std::ostream out(&buffer);
    EXPECT_EQ(SaveOvrin(ovrin, out, channels), kErrDiskFull);
    ASSERT_EQ(channels.logs.size(), 2u);
    EXPECT_THAT(channels.logs[0].entry, ::testing::StartsWith("Problem saving word: word"));
    EXPECT_EQ(channels.logs[0].type, ltPlain);
    EXPECT_EQ(channels.logs[1], (LogCall{"Vocabulary failed to save in Ovrin", ltError}));
}

// A list longer than the writer's buffer goes out in pieces: a failure in the middle of it
// still names the list and its word.
TEST(OvnWriter, FailureInsideALongListNamesTheListAndTheWord) {
    RecordingChannels channels;
    clsOvrin ovrin(channels);
    for (int i = 0; i < 40000; ++i) {
        // "wN hub" (tokens come last first): hub's previous links take 320,000 bytes.
        ovrin.AddOrdLinks({"hub", "w" + std::to_string(i)});
    }
    std::ostringstream whole;
    ASSERT_EQ(SaveOvrin(ovrin, whole, channels), kErrNone);
    ovrin.bChangedFlag(true);
    // Well inside hub's previous links, further from their end than a buffer's worth.
    test::FailAfter buffer(whole.str().find("hub") + 100'000);
    std::ostream out(&buffer);
    EXPECT_EQ(SaveOvrin(ovrin, out, channels), kErrDiskFull);
    std::vector<std::string> logs;
    for (const LogCall& log : channels.logs) logs.push_back(log.entry);
    EXPECT_THAT(logs, ElementsAre("Save failed for prevlinks in hub", "Problem saving word: hub",
                                  "Vocabulary failed to save in Ovrin"));
}

// A large vocabulary is written to the stream on a second thread. Whether the stream fails in
// the header, in a word, in the middle of a long list, in the last bytes or not at all, the
// save leaves the same stream, result, log and changed flag as one that writes as it goes.
TEST(OvnWriter, WritingBehindLeavesWhatWritingAsItGoesLeaves) {
    struct Outcome {
        ErrNo result;
        std::string written;
        std::vector<LogCall> logs;
        bool changed;
    };
    const auto save = [](std::size_t limit, std::int32_t writeBehindFromWords) {
        RecordingChannels channels;
        clsOvrin ovrin(channels);
        for (int i = 0; i < 3000; ++i) {
            ovrin.AddOrdLinks({"hub", "w" + std::to_string(i)});
            ovrin.AddOrdLinks({"w" + std::to_string(i), "w" + std::to_string(i / 2)});
        }
        ovrin.bChangedFlag(true);
        test::FailAfter buffer(limit);
        std::ostream out(&buffer);
        const ErrNo result = SaveOvrin(ovrin, out, channels, writeBehindFromWords);
        return Outcome{result, buffer.written, channels.logs, ovrin.bChangedFlag()};
    };
    constexpr std::int32_t kNever = std::numeric_limits<std::int32_t>::max();
    const std::string whole = save(std::numeric_limits<std::size_t>::max(), kNever).written;
    const std::size_t hub = whole.find("hub");
    ASSERT_NE(hub, std::string::npos);
    for (const std::size_t limit :
         {std::size_t{0}, std::size_t{41}, std::size_t{42}, std::size_t{20'000}, hub + 10,
          hub + 24'000, whole.size() / 2, whole.size() - 1, whole.size()}) {
        SCOPED_TRACE(limit);
        const Outcome asItGoes = save(limit, kNever);
        const Outcome behind = save(limit, 0);
        EXPECT_EQ(behind.result, asItGoes.result);
        EXPECT_EQ(behind.written, asItGoes.written);
        EXPECT_EQ(behind.logs, asItGoes.logs);
        EXPECT_EQ(behind.changed, asItGoes.changed);
        EXPECT_EQ(asItGoes.result == kErrNone, limit == whole.size());
    }
}

TEST(OvnWriter, WritingBehindReportsATooLongWordAsWritingAsItGoesDoes) {
    for (const std::int32_t writeBehindFromWords : {std::numeric_limits<std::int32_t>::max(), 0}) {
        SCOPED_TRACE(writeBehindFromWords);
        RecordingChannels channels;
        clsOvrin ovrin(channels);
        Learn(ovrin, "a few words before it");
        const std::string longWord(32768, 'a');
        ovrin.colVocab().Add(longWord);
        Learn(ovrin, "and a few after it");
        ovrin.bChangedFlag(true);
        std::ostringstream out;
        EXPECT_EQ(SaveOvrin(ovrin, out, channels, writeBehindFromWords), kErrOverflow);
        EXPECT_TRUE(ovrin.bChangedFlag());
        EXPECT_THAT(channels.logs,
                    ElementsAre(LogCall{"Problem saving word: " + longWord, ltPlain},
                                LogCall{"Vocabulary failed to save in Ovrin", ltError}));
        // The words before the long one are written, and nothing after it.
        EXPECT_NE(out.str().find("before"), std::string::npos);
        EXPECT_EQ(out.str().find("after"), std::string::npos);
    }
}

}  // namespace
}  // namespace ovrin
