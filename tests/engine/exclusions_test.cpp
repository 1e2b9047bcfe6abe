/*
 * Tests reading text lines with any line ending, and the exclusion list built from them.
 * ReadTextLine and AtEndOfFile split a stream on LF, CR LF or a lone CR. clsExclusions.Load files
 * each line once regardless of case, and on a read failure reports it while keeping what it had
 * read. LoadExclusions finds the file under the rules folder and reports a missing one both as a
 * warning box and as a log line. The shipped list is checked for its form and for common words it
 * must hold.
 */
#include "engine/exclusions.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <streambuf>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/text_line.h"
#include "support/recording_channels.h"

namespace ovrin {
namespace {

using test::LogCall;
using test::MsgBoxCall;
using test::RecordingChannels;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

std::vector<std::string> Lines(const std::string& bytes) {
    std::istringstream file(bytes);
    std::vector<std::string> lines;
    // Reads until AtEndOfFile, line by line.
    while (!AtEndOfFile(file)) {
        lines.push_back(ReadTextLine(file));
    }
    return lines;
}

TEST(ReadTextLine, EveryLineEndingReadsTheSameLines) {
    const struct {
        const char* what;
        std::string bytes;
        std::vector<std::string> lines;
    } cases[] = {
        {"LF", "alpha\nbeta\n", {"alpha", "beta"}},
        {"CR LF", "alpha\r\nbeta\r\n", {"alpha", "beta"}},
        {"CR alone keeps the next character", "alpha\rbeta\r", {"alpha", "beta"}},
        {"no ending at the end", "alpha\nbeta", {"alpha", "beta"}},
        {"blank lines", "\n\r\nx\r\r\n", {"", "", "x", ""}},
        {"spaces stay", " a b \n", {" a b "}},
        {"empty file", "", {}},
        {"LF CR is two endings", "a\n\rb", {"a", "", "b"}},
    };
    // A lone CR ends a line without taking the next character, and LF followed by CR makes two
    // endings with an empty line between. A final line needs no ending, and an empty file gives no
    // lines.
    for (const auto& c : cases) {
        EXPECT_EQ(Lines(c.bytes), c.lines) << c.what;
    }
    // A 100000-character line must come back whole, with its CR LF stripped.
    std::string longLine(100000, 'x');
    EXPECT_THAT(Lines(longLine + "\r\n"), ElementsAre(longLine));
}

// A file whose reads fail after the given number of bytes.
class FailingBuffer : public std::streambuf {
public:
    FailingBuffer(std::string bytes, std::size_t failAfter)
        : mBytes(std::move(bytes)), mFailAfter(failAfter) {}

protected:
    int_type underflow() override {
        if (mPos >= mFailAfter) {
            // A read at or past the limit throws std::ios_base::failure.
            throw std::ios_base::failure("disk gone");
        }
        if (mPos >= mBytes.size()) {
            return traits_type::eof();
        }
        // One byte is handed out per call, so the failure comes after exactly failAfter bytes.
        setg(&mBytes[mPos], &mBytes[mPos], &mBytes[mPos] + 1);
        ++mPos;
        return traits_type::to_int_type(mBytes[mPos - 1]);
    }

private:
    std::string mBytes;
    std::size_t mFailAfter;
    std::size_t mPos = 0;
};

TEST(Exclusions, LoadFilesEveryLineAndIgnoresRepeats) {
    clsExclusions exclusions;
    std::istringstream file("about\r\nABOUT\r\nWhich\r\n\r\nthere \r\n");
    EXPECT_EQ(exclusions.Load(file), kErrNone);
    // about and ABOUT count once and the blank line not at all, leaving about, Which and 'there '.
    EXPECT_EQ(exclusions.Dbug(), 3);
    EXPECT_EQ(exclusions.Item("About"), "about");  // the first stays
    EXPECT_EQ(exclusions.Item("WHICH"), "Which");
    // Item returns the stored form or an empty string; spaces are kept, so 'there' and 'there '
    // differ.
    EXPECT_EQ(exclusions.Item("there"), "");
    EXPECT_EQ(exclusions.Item("there "), "there ");
    // An empty query finds nothing, because the blank line was never filed.
    EXPECT_EQ(exclusions.Item(""), "");
}

TEST(Exclusions, AFailedReadKeepsTheEntriesReadBeforeIt) {
    clsExclusions exclusions;
    // Fails after 8 bytes, 'alpha\nbe', so alpha was filed and gamma was never read.
    FailingBuffer buffer("alpha\nbeta\ngamma\n", 8);
    std::istream file(&buffer);
    EXPECT_EQ(exclusions.Load(file), kErrDeviceIO);
    EXPECT_EQ(exclusions.Item("alpha"), "alpha");
    EXPECT_EQ(exclusions.Item("gamma"), "");
}

class LoadExclusionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "ovrin-excl-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    std::filesystem::path folder;
    RecordingChannels channels;
    clsExclusions exclusions;
};

TEST_F(LoadExclusionsTest, ReadsTheRulesFileBesideTheProgram) {
    const std::string rules = ExclusionsFolder(folder.string());
    // The rules folder is the given folder with '/rules/' appended.
    EXPECT_EQ(rules, folder.string() + "/rules/");
    std::filesystem::create_directory(rules);
    std::ofstream(rules + "mine.txt") << "because\nwhich\n";
    // LoadExclusions returns false on success; the next test shows it returns true on failure.
    EXPECT_FALSE(LoadExclusions(exclusions, rules, "mine.txt", channels));
    EXPECT_EQ(exclusions.Dbug(), 2);
    EXPECT_THAT(channels.msgBoxes, IsEmpty());
    EXPECT_THAT(channels.logs, IsEmpty());
}

TEST_F(LoadExclusionsTest, AMissingFileIsReportedAndLeavesTheListEmpty) {
    const std::string rules = ExclusionsFolder(folder.string() + "/");
    for (const char* title : {kDefaultExclFileTitle, ""}) {
        channels.msgBoxes.clear();
        channels.logs.clear();
        // A missing file, including an empty title that names only the folder, is reported once as
        // a warning box and once as a warning log line with the same text.
        EXPECT_TRUE(LoadExclusions(exclusions, rules, title, channels));
        const std::string text =
            "Couldn't open " + rules + title + " to parse as an excluded words file!";
        EXPECT_THAT(channels.msgBoxes, ElementsAre(MsgBoxCall{text, mbWarning}));
        EXPECT_THAT(channels.logs, ElementsAre(LogCall{text, ltWarn}));
    }
    // Failed loads file nothing.
    EXPECT_EQ(exclusions.Dbug(), 0);
}

// The list the program ships: bare words of five letters or more, one a line.
TEST(ShippedExclusions, HoldsBareCommonWords) {
    // Read in binary so that any CR left in a line shows up in the checks below.
    std::ifstream file(std::string(OVRIN_DATA_DIR) + "/rules/exclude.txt", std::ios::binary);
    ASSERT_TRUE(file.is_open());
    std::vector<std::string> lines;
    while (!AtEndOfFile(file)) {
        lines.push_back(ReadTextLine(file));
    }
    EXPECT_GE(lines.size(), 100u);
    EXPECT_LE(lines.size(), 400u);
    for (const std::string& line : lines) {
        EXPECT_GE(line.size(), 5u) << line;
        // No spaces, tabs or CRs, so each line is a bare word.
        EXPECT_EQ(line.find_first_of(" \t\r"), std::string::npos) << "[" << line << "]";
    }
    clsExclusions exclusions;
    std::ifstream again(std::string(OVRIN_DATA_DIR) + "/rules/exclude.txt", std::ios::binary);
    // Read a second time through Load, which must then hold each of these common words.
    ASSERT_EQ(exclusions.Load(again), kErrNone);
    for (const char* word : {"about", "after", "again", "their", "there", "these", "those",
                             "which", "while", "would", "could", "should", "being", "every",
                             "never", "other", "still", "where", "because", "through"}) {
        EXPECT_EQ(exclusions.Item(word), word);
    }
}

}  // namespace
}  // namespace ovrin
