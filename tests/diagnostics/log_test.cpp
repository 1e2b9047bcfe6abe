/*
 * Exercises clsLog. Oublier opens a file and records its folder, name, mode and debug flag. Log
 * writes each entry as one CRLF line, prefixed by type. FlushBuffer reopens the file it opened,
 * and Ferme closes it. The recorded folder and name change only when an opening succeeds. A count
 * of entries survives closing and reopening and triggers a reopen at every kLogEntriesPerFlush
 * entries. OublierStored adds checks on the file's name and kind. Each test works in a fresh
 * temporary folder.
 */
#include "diagnostics/log.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "diagnostics/levels.h"

namespace ovrin {
namespace {

namespace fs = std::filesystem;

// Each test gets a fresh folder of its own, removed afterwards.
class LogTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "ovrin-log-XXXXXX").string();
        // mkdtemp fills in the XXXXXX in place, so the pattern then holds the created folder. A
        // null result stops the test.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        mFolder = pattern;
    }
    void TearDown() override {
        // Errors are swallowed so that cleanup can never fail a test.
        std::error_code ignored;
        fs::remove_all(mFolder, ignored);
    }

    std::string PathOf(const std::string& name) const { return (mFolder / name).string(); }

    static std::string ReadFile(const std::string& path) {
        // Binary mode lets the tests compare CRLF endings byte for byte.
        std::ifstream in(path, std::ios::binary);
        std::ostringstream content;
        content << in.rdbuf();
        return content.str();
    }

    static void WriteFile(const std::string& path, const std::string& content) {
        // The temporary stream is flushed and closed at the end of the statement, before the file
        // is used.
        std::ofstream(path, std::ios::binary) << content;
    }

    fs::path mFolder;
};

TEST_F(LogTest, ClosedLogRefusesEverythingAndWritesNothing) {
    clsLog log;
    EXPECT_FALSE(log.mbLogStatus());
    EXPECT_EQ(log.Log("entry", ltInfo), kErrLogNotOpen);
    EXPECT_EQ(log.Ferme(), kErrLogNotOpen);
    EXPECT_EQ(log.FlushBuffer(), kErrLogNotOpen);

    const std::string path = PathOf("conv.txt");
    ASSERT_EQ(log.Oublier(path, kLogAppend, false), kErrNone);
    ASSERT_EQ(log.Log("while open", ltPlain), kErrNone);
    ASSERT_EQ(log.Ferme(), kErrNone);
    EXPECT_FALSE(log.mbLogStatus());
    EXPECT_EQ(log.Log("after closing", ltPlain), kErrLogNotOpen);
    EXPECT_EQ(log.Ferme(), kErrLogNotOpen);
    EXPECT_EQ(log.FlushBuffer(), kErrLogNotOpen);  // reopens no file behind a closed log
    // Only the entry written while the log was open reached the file.
    EXPECT_EQ(ReadFile(path), "while open\r\n");
}

TEST_F(LogTest, OublierRecordsFolderNameModeAndDebugFlagWhichOutliveFerme) {
    clsLog log;
    const std::string path = PathOf("conv.txt");
    ASSERT_EQ(log.Oublier(path, kLogAppend, true), kErrNone);
    EXPECT_TRUE(log.mbLogStatus());
    EXPECT_EQ(log.mstrLogPath, mFolder.string() + "/");
    EXPECT_EQ(log.mstrLogTitle, "conv.txt");
    EXPECT_EQ(log.meAppend(), kLogAppend);
    EXPECT_TRUE(log.mbDebug());

    ASSERT_EQ(log.Ferme(), kErrNone);
    EXPECT_EQ(log.mstrLogPath + log.mstrLogTitle, path);

    // The object opens again any number of times.
    ASSERT_EQ(log.Oublier(path, 0, false), kErrNone);
    EXPECT_EQ(log.meAppend(), 0);
    EXPECT_FALSE(log.mbDebug());
}

TEST_F(LogTest, EachEntryIsOneCrLfLineWithTheTypesPrefix) {
    clsLog log;
    const std::string path = PathOf("Ovrin.log");
    ASSERT_EQ(log.Oublier(path, 0, true), kErrNone);
    // The expected output shows that 1 gives "ERROR: ", 2 gives "Warn: ", 4 gives "Info: " and 8
    // gives nothing. 3, 0 and -1 get no prefix, so 3 is not read as 1 plus 2: only an exact value
    // picks a prefix.
    for (std::int32_t type : {std::int32_t{ltError}, std::int32_t{ltWarn}, std::int32_t{ltInfo},
                              std::int32_t{ltPlain}, 3, 0, -1}) {
        ASSERT_EQ(log.Log("entry " + std::to_string(type), type), kErrNone);
    }
    // An empty entry still writes its CRLF.
    ASSERT_EQ(log.Log("", ltPlain), kErrNone);
    ASSERT_EQ(log.Log("caf\xE9", ltInfo), kErrNone);  // code-page bytes go out unchanged
    ASSERT_EQ(log.Ferme(), kErrNone);
    EXPECT_EQ(ReadFile(path),
              "ERROR: entry 1\r\nWarn: entry 2\r\nInfo: entry 4\r\nentry 8\r\nentry 3\r\n"
              "entry 0\r\nentry -1\r\n\r\nInfo: caf\xE9\r\n");
}

TEST_F(LogTest, AppendModeKeepsOldLinesAndEveryOtherModeReplacesThem) {
    struct Case {
        std::int32_t mode;
        bool fileExists;
        const char* expected;
    };
    // Only kLogAppend keeps existing lines. Modes 0, 1 and -2 replace them, and a missing file is
    // created in either case.
    const Case cases[] = {
        {kLogAppend, true, "old\r\nnew\r\n"},
        {kLogAppend, false, "new\r\n"},
        {0, true, "new\r\n"},
        {1, true, "new\r\n"},
        {-2, true, "new\r\n"},
        {0, false, "new\r\n"},
    };
    int fileNo = 0;
    for (const Case& c : cases) {
        // Each case gets its own file so cases cannot see each other's lines.
        const std::string path = PathOf("log" + std::to_string(++fileNo) + ".txt");
        if (c.fileExists) {
            WriteFile(path, "old\r\n");
        }
        clsLog log;
        ASSERT_EQ(log.Oublier(path, c.mode, false), kErrNone) << c.mode;
        ASSERT_EQ(log.Log("new", ltPlain), kErrNone);
        ASSERT_EQ(log.Ferme(), kErrNone);
        EXPECT_EQ(ReadFile(path), c.expected) << "mode " << c.mode;
    }
}

TEST_F(LogTest, AnotherProgramReadsEveryEntryWhileTheLogIsOpen) {
    clsLog log;
    const std::string path = PathOf("conv.txt");
    ASSERT_EQ(log.Oublier(path, kLogAppend, false), kErrNone);
    ASSERT_EQ(log.Log("User: hello", ltPlain), kErrNone);
    // Read without Ferme or FlushBuffer, so every entry is on disk by the time Log returns.
    EXPECT_EQ(ReadFile(path), "User: hello\r\n");
    ASSERT_EQ(log.Log("Anonymous: hi", ltPlain), kErrNone);
    EXPECT_EQ(ReadFile(path), "User: hello\r\nAnonymous: hi\r\n");
}

// ---- Failures of Oublier ----

TEST_F(LogTest, OublierOnAnOpenLogFailsAndLeavesTheOpenFileAlone) {
    clsLog log;
    const std::string path = PathOf("first.txt");
    const std::string other = PathOf("second.txt");
    ASSERT_EQ(log.Oublier(path, kLogAppend, false), kErrNone);
    ASSERT_EQ(log.Log("one", ltPlain), kErrNone);

    // An empty name also gets kErrLogAlreadyOpen rather than kErrLogNotNamed, so the open-log
    // check comes first.
    EXPECT_EQ(log.Oublier(other, 0, true), kErrLogAlreadyOpen);
    EXPECT_EQ(log.Oublier("", 0, true), kErrLogAlreadyOpen);
    EXPECT_EQ(log.mstrLogTitle, "first.txt");
    // The debug flag from the refused call is not taken.
    EXPECT_FALSE(log.mbDebug());
    EXPECT_FALSE(fs::exists(other));

    ASSERT_EQ(log.Log("two", ltPlain), kErrNone);
    ASSERT_EQ(log.Ferme(), kErrNone);
    EXPECT_EQ(ReadFile(path), "one\r\ntwo\r\n");
}

TEST_F(LogTest, OublierRefusesAReadOnlyFileAndKeepsTheFormerFolderAndName) {
    clsLog log;
    // Earlier values are set by hand to show that a failed opening leaves them.
    log.mstrLogPath = "/former/";
    log.mstrLogTitle = "former.txt";
    const std::string path = PathOf("locked.txt");
    WriteFile(path, "kept\r\n");
    // No write bit for anyone: read-only for every user, the administrator included.
    fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);

    for (std::int32_t mode : {0, kLogAppend}) {
        EXPECT_EQ(log.Oublier(path, mode, false), kErrFileReadOnly);
    }
    EXPECT_FALSE(log.mbLogStatus());
    EXPECT_EQ(log.mstrLogPath, "/former/");
    EXPECT_EQ(log.mstrLogTitle, "former.txt");
    EXPECT_EQ(ReadFile(path), "kept\r\n");
}

TEST_F(LogTest, OublierWithoutANameFailsAndKeepsTheFormerFolderAndName) {
    clsLog log;
    log.mstrLogTitle = "former.txt";
    // An empty path gives kErrLogNotNamed.
    EXPECT_EQ(log.Oublier("", kLogAppend, false), kErrLogNotNamed);
    EXPECT_FALSE(log.mbLogStatus());
    EXPECT_EQ(log.mstrLogTitle, "former.txt");
}

TEST_F(LogTest, AFileThatCannotBeOpenedGivesTheSystemsNumber) {
    clsLog log;
    const std::string path = PathOf("missing/conv.txt");
    log.mstrLogPath = "/former/";
    log.mstrLogTitle = "former.txt";
    // A missing parent folder gives the system's ENOENT unchanged.
    EXPECT_EQ(log.Oublier(path, kLogAppend, false), ENOENT);
    EXPECT_FALSE(log.mbLogStatus());
    // A log that never started keeps the place it had.
    EXPECT_EQ(log.mstrLogPath + log.mstrLogTitle, "/former/former.txt");
    EXPECT_EQ(log.Log("lost", ltPlain), kErrLogNotOpen);

    // Opening a folder gives EISDIR.
    EXPECT_EQ(log.Oublier(mFolder.string(), 0, false), EISDIR);
    // A name of length 3 with an embedded NUL gives EINVAL.
    EXPECT_EQ(log.Oublier(std::string("a\0b", 3), 0, false), EINVAL);
    EXPECT_FALSE(log.mbLogStatus());
}

// ---- Flushing ----

// The file is renamed away while the log is open: entries written before the next flush still
// reach the renamed file, and the flush's reopening creates a new file under the log's name.
TEST_F(LogTest, EveryFiveThousandthEntryIsFollowedByReopeningTheFile) {
    clsLog log;
    const std::string path = PathOf("conv.txt");
    ASSERT_EQ(log.Oublier(path, 0, false), kErrNone);
    // The first entry creates the file. After the rename, entries 2 to 5000 still go through the
    // open handle to first.txt.
    ASSERT_EQ(log.Log("entry", ltPlain), kErrNone);
    fs::rename(path, PathOf("first.txt"));
    for (int entry = 2; entry <= kLogEntriesPerFlush; ++entry) {
        ASSERT_EQ(log.Log("entry", ltPlain), kErrNone);
    }
    ASSERT_TRUE(fs::exists(path));  // reopened right after the 5000th entry
    // "entry\r\n" is 7 bytes, so 5000 entries make 35000 bytes. The reopening then creates an
    // empty conv.txt.
    EXPECT_EQ(fs::file_size(PathOf("first.txt")), 5000u * 7u);
    EXPECT_EQ(fs::file_size(path), 0u);

    // The count runs on. Entry 5001 goes to the new file, which is renamed, and entries 5002 to
    // 10000 follow it. "next\r\n" is 6 bytes, so 5000 entries make 30000 bytes, and the 10000th
    // entry reopens the log's name again.
    ASSERT_EQ(log.Log("next", ltPlain), kErrNone);
    fs::rename(path, PathOf("second.txt"));
    for (int entry = 2; entry <= kLogEntriesPerFlush; ++entry) {
        ASSERT_EQ(log.Log("next", ltPlain), kErrNone);
    }
    EXPECT_EQ(fs::file_size(PathOf("second.txt")), 5000u * 6u);
    EXPECT_TRUE(fs::exists(path));
}

TEST_F(LogTest, ClosingAndOpeningAgainDoesNotRestartTheFlushCount) {
    clsLog log;
    const std::string path = PathOf("conv.txt");
    ASSERT_EQ(log.Oublier(path, kLogAppend, false), kErrNone);
    // 3000 entries of "a\r\n", 3 bytes each.
    for (int entry = 1; entry <= 3000; ++entry) {
        ASSERT_EQ(log.Log("a", ltPlain), kErrNone);
    }
    ASSERT_EQ(log.Ferme(), kErrNone);
    ASSERT_EQ(log.Oublier(path, kLogAppend, false), kErrNone);
    fs::rename(path, PathOf("moved.txt"));
    // Entries 3001 to 5000 count on from before Ferme, so the 5000th reopens conv.txt. moved.txt
    // holds 9000 + 6000 = 15000 bytes, because append mode kept the first 3000 lines.
    for (int entry = 3001; entry <= 5000; ++entry) {
        ASSERT_EQ(log.Log("b", ltPlain), kErrNone);
    }
    EXPECT_TRUE(fs::exists(path));
    EXPECT_EQ(fs::file_size(PathOf("moved.txt")), 3000u * 3u + 2000u * 3u);
}

TEST_F(LogTest, FlushBufferReopensTheFileItOpenedWhateverTheOwnerRenamedSince) {
    clsLog log;
    const std::string path = PathOf("conv.txt");
    ASSERT_EQ(log.Oublier(path, 0, false), kErrNone);
    ASSERT_EQ(log.Log("one", ltPlain), kErrNone);
    // These fields are changed behind the open log, and FlushBuffer ignores them.
    log.mstrLogPath = PathOf("elsewhere/");
    log.mstrLogTitle = "other.txt";
    ASSERT_EQ(log.FlushBuffer(), kErrNone);
    EXPECT_TRUE(log.mbLogStatus());
    ASSERT_EQ(log.Log("two", ltPlain), kErrNone);
    // The first opening was mode 0, yet the reopening appends and keeps "one".
    EXPECT_EQ(ReadFile(path), "one\r\ntwo\r\n");  // appended, not replaced
}

TEST_F(LogTest, AFailedReopeningIsReportedAndTheLogStillCloses) {
    clsLog log;
    fs::create_directory(PathOf("sub"));
    const std::string path = PathOf("sub/conv.txt");
    ASSERT_EQ(log.Oublier(path, 0, false), kErrNone);
    // The folder is removed while the log is open, so the reopening has nowhere to create the
    // file.
    fs::remove_all(PathOf("sub"));

    // The failed reopening reports ENOENT, but the log still counts as open, so Log fails while
    // Ferme succeeds.
    EXPECT_EQ(log.FlushBuffer(), ENOENT);
    EXPECT_TRUE(log.mbLogStatus());
    EXPECT_NE(log.Log("lost", ltPlain), kErrNone);
    EXPECT_EQ(log.Ferme(), kErrNone);
    EXPECT_FALSE(log.mbLogStatus());
}

// ---- Write failures ----

TEST_F(LogTest, AFullDiskIsReportedByTheEntryThatFailed) {
    if (!fs::exists("/dev/full")) {
        GTEST_SKIP() << "no /dev/full on this system";
    }
    clsLog log;
    // Opening /dev/full succeeds. Every write then fails with ENOSPC, even an empty entry, since
    // its CRLF is still written.
    ASSERT_EQ(log.Oublier("/dev/full", 0, false), kErrNone);
    EXPECT_EQ(log.Log("entry", ltInfo), ENOSPC);
    EXPECT_EQ(log.Log("", ltPlain), ENOSPC);
    EXPECT_EQ(log.Ferme(), kErrNone);  // nothing is left over to fail again
}

// A log started from a path stored in a file, not chosen by the user, writes only a regular
// file (or a new one) whose name ends in ".txt" or ".log", and never through a symbolic link.
TEST_F(LogTest, AStoredPathOpensOnlyATextOrLogFile) {
    // Names ending in ".txt" or ".log" pass in any letter case, as "old.LOG" and "Talk.Txt" show.
    // ".profile", "notes.txt.sh" and a bare "txt" do not.
    WriteFile(PathOf("old.LOG"), "old\r\n");
    WriteFile(PathOf(".profile"), "keep\r\n");
    WriteFile(PathOf("target.txt"), "keep\r\n");
    fs::create_symlink(PathOf("target.txt"), PathOf("link.txt"));
    fs::create_symlink(PathOf("nowhere.txt"), PathOf("dangling.txt"));
    fs::create_directory(PathOf("folder.log"));
    ASSERT_EQ(::mkfifo(PathOf("pipe.txt").c_str(), 0600), 0);
    const struct {
        const char* name;
        ErrNo result;
    } cases[] = {
        {"new.txt", kErrNone},
        {"old.LOG", kErrNone},
        {"Talk.Txt", kErrNone},
        {".profile", kErrNotLogFileName},
        {"notes.txt.sh", kErrNotLogFileName},
        {"txt", kErrNotLogFileName},
        {"link.txt", kErrSymbolicLink},
        {"dangling.txt", kErrSymbolicLink},
        {"folder.log", kErrNotRegularFile},
        {"pipe.txt", kErrNotRegularFile},  // with no reader, opening it would wait for ever
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        clsLog log;
        // A refused opening keeps the former name.
        log.mstrLogTitle = "former.txt";
        EXPECT_EQ(log.OublierStored(PathOf(c.name), kLogAppend, false), c.result);
        EXPECT_EQ(log.mbLogStatus(), c.result == kErrNone);
        if (c.result == kErrNone) {
            EXPECT_EQ(log.mstrLogTitle, c.name);
            EXPECT_EQ(log.Log("line", ltPlain), kErrNone);
        } else {
            EXPECT_EQ(log.mstrLogTitle, "former.txt");
        }
    }
    // Append mode kept the old line and added one entry.
    EXPECT_EQ(ReadFile(PathOf("old.LOG")), "old\r\nline\r\n");
    EXPECT_EQ(ReadFile(PathOf(".profile")), "keep\r\n");
    EXPECT_EQ(ReadFile(PathOf("target.txt")), "keep\r\n");
    EXPECT_FALSE(fs::exists(PathOf("nowhere.txt")));
}

}  // namespace
}  // namespace ovrin
