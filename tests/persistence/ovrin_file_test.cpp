/*
 * Tests for saving and loading an ovrin file on disk. Each fixture test gets its own empty
 * temporary folder and an ovrin that has analyzed one sentence, so it has content and its changed
 * flag is set. The tests call SaveOvrinFile and check its error code, the log entries on the
 * recording channels, the bytes and mode of the target file, and which files remain in the folder.
 * They also check that an anonymous ovrin takes its name from the file title, and that a save
 * respects a lock on the target.
 */
#include "persistence/ovrin_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/ovrin.h"
#include "engine/sentence.h"
#include "persistence/file_lock.h"
#include "persistence/ovn_reader.h"
#include "support/recording_channels.h"

namespace ovrin {
namespace {

namespace fs = std::filesystem;
using test::LogCall;
using test::RecordingChannels;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

std::string ReadAll(const fs::path& path) {
    // Binary mode keeps the bytes unchanged, so the comparisons with the old text are exact.
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

class OvrinFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name make each test's folder distinct, so parallel runs and
        // separate tests never share one; remove_all first clears anything left by an earlier run.
        folder = fs::temp_directory_path() /
                 ("ovrin-file-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
        std::string_view text = "The cat sat.";
        // Analyzing three words gives the ovrin something to save and sets its changed flag, which
        // the failure tests expect to stay set.
        ovrin.Analyze(GetSentenceTokens(text));
    }
    void TearDown() override { fs::remove_all(folder); }

    // The folder's file names, to see that no temporary file was left behind.
    std::vector<std::string> Files() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder)) {
            names.push_back(entry.path().filename().string());
        }
        // Sorting makes the ElementsAre checks independent of the directory's listing order.
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path folder;
    RecordingChannels channels;
    // Declared after channels, so the channels already exist when the ovrin is built with them.
    clsOvrin ovrin{channels};
};

TEST(OvrinFileName, AnAnonymousOvrinIsNamedAfterItsFile) {
    // Only a trailing ".ovn", in any letter case, is stripped: "x.ovn.txt" keeps its whole title,
    // and ".ovn" alone is kept as is, not turned into an empty name.
    const std::pair<const char*, const char*> cases[] = {
        {"Bob.ovn", "Bob"},       {"BOB.OVN", "BOB"},          {"bob", "bob"},
        {"my.bot.Ovn", "my.bot"}, {"x.ovn.txt", "x.ovn.txt"}, {".ovn", ".ovn"},
    };
    for (const auto& [title, name] : cases) {
        EXPECT_EQ(OvrinNameFromFileTitle(title), name) << title;
    }
}

TEST_F(OvrinFileTest, SavesNamesAndLogsAndLoadsBack) {
    const std::string path = (folder / "Bob.OVN").string();
    // Saving to "Bob.OVN" names the anonymous ovrin "Bob" and clears its changed flag.
    EXPECT_EQ(SaveOvrinFile(ovrin, path, channels), kErrNone);
    EXPECT_EQ(ovrin.strName(), "Bob");
    EXPECT_FALSE(ovrin.bChangedFlag());
    EXPECT_THAT(channels.logs,
                ElementsAre(LogCall{"<start save>", ltInfo}, LogCall{"<end save>", ltInfo}));
    // Only the target remains, so no temporary file was left behind.
    EXPECT_THAT(Files(), ElementsAre("Bob.OVN"));

    RecordingChannels loadChannels;
    const LoadedOvrin loaded = LoadOvrin(fs::path(path), loadChannels, nullptr);
    ASSERT_EQ(loaded.errNo, kErrNone);
    EXPECT_EQ(loaded.ovrin->strName(), "Bob");
    // The three words are those of "The cat sat.", analyzed in SetUp.
    EXPECT_EQ(loaded.ovrin->colVocab().lWordsCount(), 3);
    loaded.ovrin->TearDown();
}

TEST_F(OvrinFileTest, AReadOnlyTargetIsRefusedBeforeAnythingHappens) {
    const fs::path path = folder / "kept.ovn";
    std::ofstream(path) << "old bytes";
    ::chmod(path.c_str(), 0444);
    // The refusal comes before any logging, renaming or writing: the old bytes, the changed flag
    // and the name "Anonymous" are all untouched.
    EXPECT_EQ(SaveOvrinFile(ovrin, path.string(), channels), kErrFileReadOnly);
    EXPECT_THAT(channels.logs, IsEmpty());
    EXPECT_EQ(ReadAll(path), "old bytes");
    EXPECT_TRUE(ovrin.bChangedFlag());
    EXPECT_EQ(ovrin.strName(), "Anonymous");
}

TEST_F(OvrinFileTest, AFailedSaveLeavesTheOldFileWhole) {
    const fs::path path = folder / "Bob.ovn";
    std::ofstream(path) << "the last good file";
    // A word too long for its 16-bit length field fails the writer part-way.
    ovrin.colVocab().Add(std::string(32768, 'x'));
    EXPECT_EQ(SaveOvrinFile(ovrin, path.string(), channels), kErrOverflow);
    EXPECT_EQ(ReadAll(path), "the last good file");
    // Neither a partial target nor a temporary file is left after the failure.
    EXPECT_THAT(Files(), ElementsAre("Bob.ovn"));
    EXPECT_TRUE(ovrin.bChangedFlag());
    ASSERT_FALSE(channels.logs.empty());
    // The error entry already uses the name taken from the file title.
    EXPECT_EQ(channels.logs.back(),
              (LogCall{"Could not save Ovrin: Bob to " + path.string(), ltError}));
}

TEST_F(OvrinFileTest, AFolderThatDoesNotExistFailsWithALogEntry) {
    const std::string path = (folder / "missing" / "Bob.ovn").string();
    // Any failure code passes; only the log entry and the absent file are checked exactly.
    EXPECT_NE(SaveOvrinFile(ovrin, path, channels), kErrNone);
    EXPECT_TRUE(ovrin.bChangedFlag());
    EXPECT_EQ(channels.logs.back(), (LogCall{"Could not save Ovrin: Bob to " + path, ltError}));
    EXPECT_FALSE(fs::exists(path));
}

TEST_F(OvrinFileTest, ReplacingKeepsTheFilesPermissions) {
    const fs::path path = folder / "shared.ovn";
    std::ofstream(path) << "old";
    ::chmod(path.c_str(), 0640);
    ASSERT_EQ(SaveOvrinFile(ovrin, path.string(), channels), kErrNone);
    struct stat info {};
    ::stat(path.c_str(), &info);
    EXPECT_EQ(info.st_mode & 0777, 0640u);
    EXPECT_NE(ReadAll(path), "old");
}

TEST_F(OvrinFileTest, LeftoversOfKilledSavesAreRemovedOnlyWhenADayOld) {
    const auto make = [this](const std::string& name, bool old) {
        std::ofstream(folder / name) << "x";
        if (old) {
            // The first entry leaves the access time alone through UTIME_OMIT; the second puts the
            // modification time two days back, past the one-day limit.
            const timespec times[2] = {{0, UTIME_OMIT}, {std::time(nullptr) - 2 * 24 * 3600, 0}};
            ::utimensat(AT_FDCWD, (folder / name).c_str(), times, 0);
        }
    };
    make(".ovrin-save-abc123", true);      // a killed save's temporary
    make(".ovrin-lock-0123456789abcdef", true);  // a killed command's lock file
    make(".ovrin-save-def456", false);     // perhaps another program's save under way
    make(".ovrin-save-other-name", true);  // not a name this program makes
    ASSERT_EQ(SaveOvrinFile(ovrin, (folder / "Bob.ovn").string(), channels), kErrNone);
    // The old save temporary and the old lock file are removed; the fresh temporary and the name
    // of another pattern stay, the latter although old.
    EXPECT_THAT(Files(), ElementsAre(".ovrin-save-def456", ".ovrin-save-other-name", "Bob.ovn"));
}

TEST_F(OvrinFileTest, ReplacingKeepsTheFilesOwnerWhereTheProcessMay) {
    // Giving a file to another user needs root privilege, so the test is skipped otherwise.
    if (::geteuid() != 0) {
        GTEST_SKIP() << "only the administrator may give a file away";
    }
    const fs::path path = folder / "theirs.ovn";
    std::ofstream(path) << "old";
    ASSERT_EQ(::chown(path.c_str(), 4321, 4321), 0);
    ASSERT_EQ(SaveOvrinFile(ovrin, path.string(), channels), kErrNone);
    struct stat info {};
    ::stat(path.c_str(), &info);
    EXPECT_EQ(info.st_uid, 4321u);
    EXPECT_EQ(info.st_gid, 4321u);
}

TEST_F(OvrinFileTest, ASaveWaitsBrieflyForAnotherProgramsLockThenGivesUp) {
    const std::string path = (folder / "Bob.ovn").string();
    std::ofstream(path) << "the last good file";
    OvrinFileLock other;
    // kNo takes the lock at once without waiting.
    ASSERT_EQ(other.Acquire(path, OvrinFileLock::Wait::kNo), kErrNone);
    // The same process's second lock conflicts as another program's would.
    EXPECT_EQ(SaveOvrinFile(ovrin, path, channels), kErrFileInUse);
    EXPECT_EQ(ReadAll(path), "the last good file");
    EXPECT_TRUE(ovrin.bChangedFlag());
    // The holder of the lock saves through it.
    EXPECT_EQ(SaveOvrinFile(ovrin, path, channels, &other), kErrNone);
    EXPECT_NE(ReadAll(path), "the last good file");
}

}  // namespace
}  // namespace ovrin
