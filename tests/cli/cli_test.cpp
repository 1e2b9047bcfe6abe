// ovrin-cli end to end: the built executable run on files in a temporary folder.
#include <signal.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <thread>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "cli/cli_runner.h"
#include "corpus.h"
#include "engine/program_version.h"
#include "persistence/file_lock.h"
#include "persistence/ovn_files.h"

namespace ovrin::test {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;

// The "key: value" lines of info.
std::map<std::string, std::string> InfoFields(const std::string& out) {
    std::map<std::string, std::string> fields;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) {
        // Only the first ": " splits the line, so a value may contain more of them. A line without
        // one is skipped, and a repeated key keeps its last value: "words: 5" becomes
        // fields["words"] = "5".
        if (const std::size_t colon = line.find(": "); colon != std::string::npos) {
            fields[line.substr(0, colon)] = line.substr(colon + 2);
        }
    }
    return fields;
}

class CliTest : public ::testing::Test {
  protected:
    std::map<std::string, std::string> Info(const std::string& file) {
        // EXPECT rather than ASSERT, so a failed info still hands back whatever fields it printed.
        const CliResult result = cli.Run({"info", file});
        EXPECT_EQ(result.status, 0) << result.err;
        return InfoFields(result.out);
    }
    // An ovrin file that has learned a generated text.
    void MakeLearnedOvrin(const std::string& file) {
        cli.Write("corpus.txt", bench::GenerateCorpus(3000));
        // An ASSERT inside a helper ends only the helper; the calling test goes on.
        ASSERT_EQ(cli.Run({"import", file, "corpus.txt"}).status, 0);
    }

    // Waits until the running command says on stderr that it waits for the lock.
    bool SaysItWaits(const RunningCli& running) {
        // Up to 600 looks, 50 ms apart: about 30 seconds before giving up.
        for (int i = 0; i < 600; ++i) {
            if (cli.ErrSoFar(running).find("which another program is using") !=
                std::string::npos) {
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    }
    // The names in the folder, but the runner's own files.
    std::vector<std::string> Files() const {
        std::vector<std::string> names;
        // directory_iterator leaves out "." and "..", but it lists names beginning with a dot. The
        // names are sorted so that ElementsAre can compare them in order.
        for (const auto& entry : std::filesystem::directory_iterator(cli.Path("."))) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    CliRunner cli;
};

TEST_F(CliTest, ImportLearnsEveryFileAndDumpShowsTheGraphInFileOrder) {
    // Two sentences on one line; the dump below shows "A" stored as "a".
    cli.Write("a.txt", "A b. A c.\n");
    cli.Write("b.txt",
              "\xEF\xBB\xBF"
              "Caf\xC3\xA9 b!\r\n");  // UTF-8 with a byte-order mark
    const CliResult import = cli.Run({"import", "Bob.OVN", "a.txt", "b.txt", "--seed", "1"});
    ASSERT_EQ(import.status, 0) << import.err;
    EXPECT_EQ(import.out, "a.txt: 2 sentences learned\nb.txt: 1 sentences learned\n");
    EXPECT_EQ(import.err, "");

    const CliResult dump = cli.Run({"dump", "Bob.OVN"});
    ASSERT_EQ(dump.status, 0) << dump.err;
    // Words are numbered last word first; "café" came as UTF-8 and goes out as UTF-8.
    EXPECT_EQ(dump.out,
              "ObjNo\tWord\tPrevious\tNext\tContextual\n"
              "-2\t<< Sentence Start >>\t\t2:2 5:1\t\n"
              "-1\t<< Sentence End >>\t1:1 3:1 4:1\t\t\n"
              "1\tb\t2:1\t-1:1\t\n"
              "2\ta\t-2:2\t1:1 3:1\t\n"
              "3\tc\t2:1\t-1:1\t\n"
              "4\tb!\t5:1\t-1:1\t\n"
              "5\tcaf\xC3\xA9\t-2:1\t4:1\t\n");

    auto info = Info("Bob.OVN");
    EXPECT_EQ(info["name"], "Bob");  // named after its file, extension in any case dropped
    EXPECT_EQ(info["saved with version"], "0.2.0 (20)");
    EXPECT_EQ(info["words"], "5");
    // Counts the entries in the Previous and Next lists of the five words, leaving out the start
    // and end rows: a has 2+2, and b, c, b! and café have 1+1 each, giving 12. The next object
    // number is the five words plus one.
    EXPECT_EQ(info["ordinary link occurrences"], "12");
    EXPECT_EQ(info["next object number"], "6");
    EXPECT_EQ(info["invariants"], "hold");

    // Importing into the existing file adds to what it knows and keeps its name.
    ASSERT_EQ(cli.Run({"import", "Bob.OVN", "a.txt"}).status, 0);
    info = Info("Bob.OVN");
    // a.txt again adds its 2 sentences: a gains 2 previous and 2 next, and b and c gain 1 each
    // way, so 12 + 8 = 20.
    EXPECT_EQ(info["ordinary link occurrences"], "20");
    EXPECT_EQ(info["name"], "Bob");
}

TEST_F(CliTest, AnOvrinIsNamedAfterItsFileUnlessItHasAName) {
    struct Case {
        std::vector<std::string> args;
        std::string file;
        std::string name;
    };
    // Only the last extension is dropped, in any letter case; --name overrides the file name and
    // arrives as UTF-8.
    const Case cases[] = {
        {{"new", "plain"}, "plain", "plain"},
        {{"new", "alice.ovn"}, "alice.ovn", "alice"},
        {{"new", "two.ovn.Ovn"}, "two.ovn.Ovn", "two.ovn"},
        {{"new", "z.ovn", "--name", "Zo\xC3\xAB"}, "z.ovn", "Zo\xC3\xAB"},
    };
    for (const Case& c : cases) {
        const CliResult result = cli.Run(c.args);
        ASSERT_EQ(result.status, 0) << result.err;
        auto info = Info(c.file);
        EXPECT_EQ(info["name"], c.name) << c.file;
        // A new ovrin has learned nothing and hands out object number 1 first.
        EXPECT_EQ(info["words"], "0");
        EXPECT_EQ(info["next object number"], "1");
    }
}

TEST_F(CliTest, ChatAnswersEveryLineAndSavesANewFileOnlyWhenItLearned) {
    // An empty line gets the standard prompt and, with nothing learned, no file is made.
    const CliResult quiet = cli.Run({"chat", "quiet.ovn"}, "\n");
    ASSERT_EQ(quiet.status, 0) << quiet.err;
    EXPECT_EQ(quiet.out, "Anonymous: Please say something!\n");
    EXPECT_FALSE(cli.Exists("quiet.ovn"));

    // Three input lines, the first ending in CRLF and the second empty, give three replies.
    const CliResult chat = cli.Run({"chat", "tom.ovn", "--seed", "3"},
                                   "The cat sat.\r\n\nThe cat sat. The cat sat.\n");
    ASSERT_EQ(chat.status, 0) << chat.err;
    // "User: " is not echoed; a new ovrin keeps its name until it is saved.
    EXPECT_EQ(Lines(chat.out), std::vector<std::string>(3, "Anonymous: The cat sat."));
    auto info = Info("tom.ovn");
    EXPECT_EQ(info["name"], "tom");
    EXPECT_EQ(info["ordinary link occurrences"], "18");  // 3 sentences, 3 words, 2 links each

    // A file that learns nothing is not written again.
    const std::string before = cli.Read("tom.ovn");
    // After the save the ovrin speaks as tom, the name info showed above.
    EXPECT_EQ(Lines(cli.Run({"chat", "tom.ovn"}, "\n").out),
              std::vector<std::string>{"tom: The cat sat."});
    EXPECT_EQ(cli.Read("tom.ovn"), before);

    // Without a file the ovrin is forgotten at the end.
    EXPECT_EQ(cli.Run({"chat"}, "Hello.\n").out, "Anonymous: Hello.\n");
}

TEST_F(CliTest, TheSameSeedFileAndInputGiveTheSameReplies) {
    MakeLearnedOvrin("f.ovn");
    const std::string learned = cli.Read("f.ovn");
    // g.ovn starts as a byte-for-byte copy of f.ovn, so the two chats below begin from the same
    // state.
    cli.Write("g.ovn", learned);

    const CliResult first = cli.Run({"reply", "f.ovn", "-n", "20", "--seed", "42"});
    ASSERT_EQ(first.status, 0) << first.err;
    EXPECT_EQ(Lines(first.out).size(), 20u);
    EXPECT_EQ(cli.Run({"reply", "f.ovn", "-n", "20", "--seed", "42"}).out, first.out);
    // Another seed gives other replies here for this corpus.
    EXPECT_NE(cli.Run({"reply", "f.ovn", "-n", "20", "--seed", "43"}).out, first.out);
    EXPECT_EQ(cli.Read("f.ovn"), learned);  // reply writes nothing

    const std::string input = "What do you think of the weather?\nTell me more.\n\nWhy?\n";
    const CliResult chatF = cli.Run({"chat", "f.ovn", "--seed=9"}, input);
    // "--seed=9" and "--seed 9" mean the same, and options may stand before the command.
    const CliResult chatG = cli.Run({"--seed", "9", "chat", "g.ovn"}, input);
    ASSERT_EQ(chatF.status, 0) << chatF.err;
    // Four input lines, one of them empty, give four replies.
    EXPECT_EQ(Lines(chatF.out).size(), 4u);
    EXPECT_EQ(chatG.out, chatF.out);
    // The same seed and input make both files learn the same, so they end identical.
    EXPECT_EQ(cli.Read("g.ovn"), cli.Read("f.ovn"));
    EXPECT_NE(cli.Read("f.ovn"), learned);
}

TEST_F(CliTest, SetChangesSettingsThroughTheOvrinsRules) {
    ASSERT_EQ(cli.Run({"new", "s.ovn"}).status, 0);
    const CliResult set =
        cli.Run({"set", "s.ovn", "name=Sam Spade", "contextual=no", "minconsize=3.5", "exclude=OFF",
                 "backward=0", "limreply=false", "maxreply=12", "threshold=0.25"});
    ASSERT_EQ(set.status, 0) << set.err;
    auto info = Info("s.ovn");
    EXPECT_EQ(info["name"], "Sam Spade");
    EXPECT_EQ(info["contextual"], "false");
    // 3.5 lies halfway between 3 and 4 and goes to the even one.
    EXPECT_EQ(info["minconsize"], "4");  // rounded as the dialog rounds: halves to even
    EXPECT_EQ(info["exclude"], "false");
    EXPECT_EQ(info["backward"], "false");
    EXPECT_EQ(info["limreply"], "false");
    EXPECT_EQ(info["maxreply"], "12");
    EXPECT_EQ(info["threshold"], "0.25");

    ASSERT_EQ(cli.Run({"set", "s.ovn", "contextual=on", "limreply=yes", "threshold=1"}).status, 0);
    info = Info("s.ovn");
    EXPECT_EQ(info["contextual"], "true");
    EXPECT_EQ(info["limreply"], "true");
    EXPECT_EQ(info["threshold"], "1");

    // Minus zero is zero: the file holds the same bytes as for 0.
    ASSERT_EQ(cli.Run({"set", "s.ovn", "threshold=0"}).status, 0);
    const std::string zero = cli.Read("s.ovn");
    ASSERT_EQ(cli.Run({"set", "s.ovn", "threshold=-0"}).status, 0);
    EXPECT_EQ(Info("s.ovn")["threshold"], "0");
    EXPECT_EQ(cli.Read("s.ovn"), zero);
}

TEST_F(CliTest, ANameIsRefusedWithTheReasonWhy) {
    ASSERT_EQ(cli.Run({"new", "s.ovn"}).status, 0);
    const std::pair<const char*, const char*> cases[] = {
        {"name=", "must not be empty"},
        {"name=Two\nlines", "control characters"},
        {"name=\xE4\xB8\xAD\xE6\x96\x87", "none of its characters can be kept"},
    };
    // Each refusal gives its reason on stderr: an empty name, a name with a line break, and a name
    // none of whose characters the code page holds.
    for (const auto& [setting, says] : cases) {
        EXPECT_THAT(cli.Run({"set", "s.ovn", setting}).err, HasSubstr(says)) << setting;
    }
    // -n is bounded: 2000000000 lies outside the allowed range of 0 to 1000000000.
    EXPECT_THAT(cli.Run({"reply", "s.ovn", "-n", "2000000000"}).err,
                HasSubstr("from 0 to 1000000000"));
}

TEST_F(CliTest, ABadSettingChangesNothing) {
    ASSERT_EQ(cli.Run({"new", "s.ovn"}).status, 0);
    const std::string before = cli.Read("s.ovn");
    const std::vector<std::string> bad = {
        "colour=red",     "contextual=maybe", "minconsize=0",   "minconsize=40000", "maxreply=x",
        "maxreply=2.5e9", "threshold=1.5",    "threshold=-0.1", "threshold=",       "name=",
        "justakey",       "name=Two\nlines", "name=tab\there", "name=\xE4\xB8\xAD\xE6\x96\x87",
    };
    // Every setting in the list is refused on its own grounds: an unknown key, a word that is
    // neither yes nor no, sizes out of range or not numbers, a threshold outside 0 to 1 or empty,
    // a setting without "=", and names the program refuses.
    for (const std::string& setting : bad) {
        // A good setting before the bad one is not kept either.
        const CliResult result = cli.Run({"set", "s.ovn", "maxreply=9", setting});
        EXPECT_EQ(result.status, 1) << setting;
        ASSERT_EQ(result.ErrLines().size(), 1u) << result.err;
        EXPECT_THAT(result.err, StartsWith("ovrin-cli: ")) << setting;
        // The file's bytes are unchanged, so maxreply=9 was not saved either: the settings of one
        // command are all kept or none are.
        EXPECT_EQ(cli.Read("s.ovn"), before) << setting;
    }
}

TEST_F(CliTest, FailuresSayWhatWentWrongAndLeaveEveryFileAsItWas) {
    MakeLearnedOvrin("good.ovn");
    const std::string good = cli.Read("good.ovn");
    cli.Write("cut.ovn", good.substr(0, good.size() / 2));
    cli.Write("junk.ovn", "this is not an ovrin file at all");
    HeaderRecord newer;
    newer.revision = 1;
    // A header with revision 1 makes the file claim a newer version than this program reads.
    cli.Write("newer.ovn", BuildFile(newer, VocabRecord{}));
    cli.Write("text.txt", "Some text to learn.\n");
    cli.Write("ro.ovn", good);
    ::chmod(cli.Path("ro.ovn").c_str(), 0444);
    std::filesystem::create_directory(cli.Path("folder"));

    struct Case {
        std::vector<std::string> args;
        int status;
        std::string says;
    };
    // Status 1 means the command failed on a file or value; 2 means the command line itself was
    // wrong.
    const Case cases[] = {
        {{"info", "missing.ovn"}, 1, "'missing.ovn' could not be opened"},
        {{"reply", "missing.ovn"}, 1, "could not be opened"},
        {{"dump", "missing.ovn"}, 1, "could not be opened"},
        {{"set", "missing.ovn", "maxreply=3"}, 1, "could not be opened"},
        {{"info", "folder"}, 1, "is a folder"},
        {{"info", "cut.ovn"}, 1, "cut short, damaged or not an Ovrin file"},
        {{"chat", "cut.ovn"}, 1, "'cut.ovn' could not be loaded"},
        {{"import", "junk.ovn", "text.txt"}, 1, "'junk.ovn' could not be loaded"},
        {{"reply", "newer.ovn"}, 1, "version 21, but this program is version 20"},
        {{"import", "good.ovn", "text.txt", "missing.txt"}, 1, "cannot read 'missing.txt'"},
        {{"import", "good.ovn", "folder"}, 1, "cannot read 'folder': it is a folder"},
        {{"import", "fresh.ovn", "missing.txt"}, 1, "cannot read 'missing.txt'"},
        {{"set", "ro.ovn", "maxreply=3"}, 1, "'ro.ovn' is read-only"},
        {{"new", "good.ovn"}, 1, "already exists"},
        {{"new", "nofolder/x.ovn"}, 1, "'nofolder/x.ovn' cannot be saved: the folder does not exist"},
        {{"import", "nofolder/x.ovn", "text.txt"}, 1, "the folder does not exist"},
        {{"info", "good.ovn", "--exclude", "missing.txt"}, 1, "Couldn't open missing.txt"},
        {{"info", "good.ovn", "--log", "folder"}, 1, "cannot open the log file 'folder'"},
        {{"info", "good.ovn", "--log", "folder"}, 1, "it is a folder"},
        {{"import", "good.ovn", "text.txt", "--log", "/dev/full"}, 1,
         "cannot write the log file '/dev/full': no space left on the device"},
        {{"info", "/dev/zero"}, 1, "'/dev/zero' could not be loaded: it is not a regular file"},
        {{"import", "good.ovn", "/dev/zero"}, 1, "cannot read '/dev/zero': it is not a regular file"},
        {{}, 2, "no command given"},
        {{"talk", "good.ovn"}, 2, "unknown command 'talk'"},
        {{"info"}, 2, "info: missing arguments"},
        {{"info", "good.ovn", "cut.ovn"}, 2, "info: too many arguments"},
        {{"info", "good.ovn", "--bogus", "1"}, 2, "unknown option --bogus"},
        {{"info", "good.ovn", "--level", "4"}, 2, "bad value '4' for --level"},
        {{"info", "good.ovn", "--seed", "-1"}, 2, "bad value '-1' for --seed"},
        {{"info", "good.ovn", "--seed"}, 2, "option --seed needs a value"},
        {{"reply", "good.ovn", "-n", "two"}, 2, "bad value 'two' for -n"},
        {{"info", "good.ovn", "-n", "2"}, 2, "-n is only for the reply and explain commands"},
        {{"set", "good.ovn", "--name", "x", "maxreply=2"}, 2, "--name is only for the new"},
    };
    for (const Case& c : cases) {
        // Standard input is given for the cases that read it.
        const CliResult result = cli.Run(c.args, "Learn this. And this.\n");
        std::string args;
        for (const std::string& arg : c.args) {
            args += arg + " ";
        }
        EXPECT_EQ(result.status, c.status) << args << result.err;
        // A failure prints nothing on stdout and exactly one line on stderr, prefixed with the
        // program's name and without "(error" in it.
        EXPECT_EQ(result.out, "") << args;
        ASSERT_EQ(result.ErrLines().size(), 1u) << args << result.err;
        EXPECT_THAT(result.err, StartsWith("ovrin-cli: ")) << args;
        EXPECT_THAT(result.err, HasSubstr(c.says)) << args;
        EXPECT_THAT(result.err, Not(HasSubstr("(error"))) << args;
        // No case may change good.ovn or ro.ovn, or leave fresh.ovn or missing.ovn behind, not
        // even the ones that fail after reading their input files.
        EXPECT_EQ(cli.Read("good.ovn"), good) << args;
        EXPECT_EQ(cli.Read("ro.ovn"), good) << args;
        EXPECT_FALSE(cli.Exists("fresh.ovn")) << args;
        EXPECT_FALSE(cli.Exists("missing.ovn")) << args;
    }
}

TEST_F(CliTest, OutputThatCannotBeWrittenFailsAndSaysWhetherAFileWasSaved) {
    MakeLearnedOvrin("good.ovn");
    const std::string good = cli.Read("good.ovn");
    cli.Write("text.txt", "Some text to learn.\n");
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string says;
        std::string written;  // the file the command saved, or ""
    };
    // Standard output goes to /dev/full, where every write fails. The status is 1 when nothing was
    // saved and 3 when a file was.
    const Case cases[] = {
        {{"--help"}, 1, "could not write the output", ""},
        {{"--version"}, 1, "could not write the output", ""},
        {{"info", "good.ovn"}, 1, "could not write the output", ""},
        {{"reply", "good.ovn"}, 1, "could not write the output", ""},
        // The file is saved: running the command again would learn the text twice.
        {{"import", "good.ovn", "text.txt"}, 3, "'good.ovn' was saved", "good.ovn"},
        {{"chat", "talk.ovn"}, 3, "'talk.ovn' was saved", "talk.ovn"},
    };
    for (const Case& c : cases) {
        // The import case rewrites good.ovn, so each case starts again from the learned copy.
        cli.Write("good.ovn", good);
        const CliResult result = cli.Run(c.args, "Hello there.\n", "/dev/full");
        EXPECT_EQ(result.status, c.status) << c.args[0] << ": " << result.err;
        EXPECT_THAT(result.err, HasSubstr(c.says)) << c.args[0];
        // Only a command that saved good.ovn may leave it different.
        if (c.written == "good.ovn") {
            EXPECT_NE(cli.Read("good.ovn"), good);
        } else {
            EXPECT_EQ(cli.Read("good.ovn"), good) << c.args[0];
        }
        if (!c.written.empty()) {
            // A command that saved still reports that its output failed after the file was
            // written.
            EXPECT_THAT(result.err, HasSubstr("the output could not be written"));
            EXPECT_TRUE(cli.Exists(c.written));
        }
    }
}

TEST_F(CliTest, CommandsOnOneFileTakeTurnsAndNoneLosesItsWork) {
    cli.Write("a.txt", bench::GenerateCorpus(2000));
    cli.Write("b.txt", "Quokkas smile. Wombats dig burrows.\n");
    ASSERT_EQ(cli.Run({"import", "alone.ovn", "a.txt", "b.txt"}).status, 0);
    // Importing both texts in one run gives the link count that two imports taking turns must
    // reach.
    const std::string bothLinks = Info("alone.ovn")["ordinary link occurrences"];
    // Removed so that the final folder listing holds only the texts and t.ovn.
    std::filesystem::remove(cli.Path("alone.ovn"));

    auto held = std::make_unique<OvrinFileLock>();  // another program, loading or saving
    ASSERT_EQ(held->Acquire(cli.Path("t.ovn"), OvrinFileLock::Wait::kNo), kErrNone);
    // While the test holds the lock on t.ovn, --no-wait makes the import give up at once and
    // create nothing.
    const CliResult refused = cli.Run({"import", "t.ovn", "a.txt", "--no-wait"});
    EXPECT_EQ(refused.status, 1);
    EXPECT_THAT(refused.err, HasSubstr("'t.ovn' is in use by another program"));
    EXPECT_FALSE(cli.Exists("t.ovn"));

    const RunningCli first = cli.Start({"import", "t.ovn", "a.txt"});
    const RunningCli second = cli.Start({"import", "t.ovn", "b.txt"});
    // Both commands must be waiting before the lock is released, so they then compete for it.
    ASSERT_TRUE(SaysItWaits(first));
    ASSERT_TRUE(SaysItWaits(second));
    held.reset();
    const CliResult firstDone = cli.Wait(first);
    const CliResult secondDone = cli.Wait(second);
    EXPECT_EQ(firstDone.status, 0) << firstDone.err;
    EXPECT_EQ(secondDone.status, 0) << secondDone.err;
    // The same count as the single import shows that neither save overwrote the other's learning.
    EXPECT_EQ(Info("t.ovn")["ordinary link occurrences"], bothLinks);
    // Nothing is left in the folder but the texts and the ovrin file.
    EXPECT_THAT(Files(), ::testing::ElementsAre("a.txt", "b.txt", "t.ovn"));
}

TEST_F(CliTest, OfTwoNewCommandsOnOneFileExactlyOneMakesIt) {
    auto held = std::make_unique<OvrinFileLock>();
    ASSERT_EQ(held->Acquire(cli.Path("x.ovn"), OvrinFileLock::Wait::kNo), kErrNone);
    const RunningCli one = cli.Start({"new", "x.ovn", "--name", "One"});
    const RunningCli two = cli.Start({"new", "x.ovn", "--name", "Two"});
    ASSERT_TRUE(SaysItWaits(one));
    ASSERT_TRUE(SaysItWaits(two));
    held.reset();
    const CliResult oneDone = cli.Wait(one);
    const CliResult twoDone = cli.Wait(two);
    // Statuses 0 and 1: one command made the file, and the other found it already there once it
    // got the lock.
    EXPECT_EQ(oneDone.status + twoDone.status, 1) << oneDone.err << twoDone.err;
    EXPECT_THAT(oneDone.err + twoDone.err, HasSubstr("'x.ovn' already exists"));
    const std::string name = Info("x.ovn")["name"];
    // The file carries the winner's name, so the loser wrote nothing.
    EXPECT_EQ(name, oneDone.status == 0 ? "One" : "Two");
    EXPECT_THAT(Files(), ::testing::ElementsAre("x.ovn"));
}

TEST_F(CliTest, SavingThroughASymbolicLinkWritesItsTargetAndKeepsTheLink) {
    std::filesystem::create_directory(cli.Path("real"));
    ASSERT_EQ(cli.Run({"new", "real/bob.ovn"}).status, 0);
    // A symlink target is taken relative to the link's own folder: link2.ovn points to link.ovn,
    // which points to real/bob.ovn.
    std::filesystem::create_symlink("real/bob.ovn", cli.Path("link.ovn"));
    std::filesystem::create_symlink("link.ovn", cli.Path("link2.ovn"));
    const CliResult result = cli.Run({"set", "link2.ovn", "maxreply=9"});
    ASSERT_EQ(result.status, 0) << result.err;
    // Saving replaced neither link with a plain file.
    EXPECT_TRUE(std::filesystem::is_symlink(cli.Path("link.ovn")));
    EXPECT_TRUE(std::filesystem::is_symlink(cli.Path("link2.ovn")));
    EXPECT_EQ(Info("real/bob.ovn")["maxreply"], "9");
    // Only top-level names are listed: bob.ovn sits inside real, and no temporary file is left.
    EXPECT_THAT(Files(), ::testing::ElementsAre("link.ovn", "link2.ovn", "real"));
}

TEST_F(CliTest, AFileNameAsLongAsTheSystemAllowsCanBeSaved) {
    cli.Write("text.txt", "Long names are fine.\n");
    for (const std::size_t length : {248u, 255u}) {
        // Total lengths of 248 and 255 characters, ".ovn" included.
        const std::string name = std::string(length - 4, 'n') + ".ovn";
        const CliResult result = cli.Run({"import", name, "text.txt"});
        EXPECT_EQ(result.status, 0) << length << ": " << result.err;
        // "Long names are fine." holds four words.
        EXPECT_EQ(Info(name)["words"], "4") << length;
    }
}

TEST_F(CliTest, ASaveKilledOnItsWayLeavesTheOldFileAndNothingElse) {
    cli.Write("corpus.txt", bench::GenerateCorpus(25000));
    ASSERT_EQ(cli.Run({"import", "big.ovn", "corpus.txt"}).status, 0);
    std::filesystem::remove(cli.Path("corpus.txt"));
    const std::string before = cli.Read("big.ovn");
    const auto start = std::chrono::steady_clock::now();
    // One whole set command is timed so the kills can be spread over its run.
    ASSERT_EQ(cli.Run({"set", "big.ovn", "maxreply=7"}).status, 0);
    const auto whole = std::chrono::steady_clock::now() - start;
    ASSERT_EQ(cli.Run({"set", "big.ovn", "maxreply=6"}).status, 0);
    // Setting maxreply back to 6 restores the exact bytes, so a file showing 6 is the old file.
    ASSERT_EQ(cli.Read("big.ovn"), before);

    // The save is the second half of the command: kill it at points spread over that half.
    for (int tenth = 5; tenth <= 10; ++tenth) {
        const RunningCli running = cli.Start({"set", "big.ovn", "maxreply=8"});
        // The kill comes at 50%, 60% and so on up to 100% of the measured time.
        std::this_thread::sleep_for(whole * tenth / 10);
        ::kill(running.pid, SIGKILL);
        cli.Wait(running);
        const std::string after = Info("big.ovn")["maxreply"];
        // A killed save leaves either the old value or the whole new one, and no leftover file.
        EXPECT_TRUE(after == "6" || after == "8") << after;
        EXPECT_THAT(Files(), ::testing::ElementsAre("big.ovn")) << tenth;
        // Back to 6 for the next round, so a later 8 can only come from that round's save.
        ASSERT_EQ(cli.Run({"set", "big.ovn", "maxreply=6"}).status, 0);
    }
}

TEST_F(CliTest, AWordTooLongForTheFileIsCutWhenLearned) {
    const std::string blob(40000, 'Q');
    // The blob is learned once through chat and again from the imported file below.
    const CliResult chat = cli.Run({"chat", "c.ovn"}, "see " + blob + " here\n");
    EXPECT_EQ(chat.status, 0) << chat.err;
    cli.Write("blob.txt", "A " + blob + ".\n" + blob + "\n");
    const CliResult import = cli.Run({"import", "c.ovn", "blob.txt"});
    EXPECT_EQ(import.status, 0) << import.err;
    const CliResult dump = cli.Run({"dump", "c.ovn"});
    // The dump holds a word of exactly 32767 Q's between tabs and no run of 32768, so every
    // learned copy was cut to that length.
    EXPECT_THAT(dump.out, HasSubstr("\t" + std::string(32767, 'Q') + "\t"));
    EXPECT_THAT(dump.out, Not(HasSubstr(std::string(32768, 'Q'))));
}

TEST_F(CliTest, AnOvrinOutOfObjectNumbersLearnsNoNewWordsAndKeepsWorking) {
    VocabRecord vocab;
    // The next object number already sits at the largest 32-bit signed value, so none is left for
    // a new word.
    vocab.mlNextObjNo = 2147483647;
    cli.Write("full.ovn", BuildFile(HeaderRecord{}, vocab));
    EXPECT_EQ(Info("full.ovn")["object numbers left"], "0");
    // The line appears once here; roomy.ovn below shows that a fresh file has no such line.
    EXPECT_EQ(Info("full.ovn").count("object numbers left"), 1u);
    const CliResult chat = cli.Run({"chat", "full.ovn"}, "Hello there.\nAnd again.\n");
    EXPECT_EQ(chat.status, 0) << chat.err;
    // Chat still answers both lines and warns on stderr, but it learns no word.
    EXPECT_EQ(Lines(chat.out).size(), 2u);
    EXPECT_THAT(chat.err, HasSubstr("used up its object numbers"));
    EXPECT_EQ(Info("full.ovn")["words"], "0");
    ASSERT_EQ(cli.Run({"new", "roomy.ovn"}).status, 0);
    EXPECT_EQ(Info("roomy.ovn").count("object numbers left"), 0u);
}

TEST_F(CliTest, InfoSaysWhichInvariantsABrokenFileBreaks) {
    VocabRecord vocab;
    vocab.lWordsCount = 1;
    vocab.lOrdOccsCount = 5;  // the word's lists hold 1
    vocab.mlNextObjNo = 2;
    // One word, "lonely", has a single Next entry to the end object (-1) that the end object's
    // Previous list does not mirror, and the total claims 5 against the 1 the lists hold.
    vocab.words.push_back({"lonely", 1, {{}, {{-1, 1}}, {}}});  // no mirror at the end word
    cli.Write("broken.ovn", BuildFile(HeaderRecord{}, vocab));
    const CliResult result = cli.Run({"info", "broken.ovn"});
    // info exits with 1 but still prints its report on stdout, naming each broken invariant.
    EXPECT_EQ(result.status, 1) << result.err;
    EXPECT_EQ(InfoFields(result.out)["invariants"], "broken");
    EXPECT_THAT(result.out, HasSubstr("no mirror"));
    EXPECT_THAT(result.out, HasSubstr("lOrdOccsCount is 5"));
}

TEST_F(CliTest, OptionsReachTheMonitorTheLogAndTheExclusionList) {
    cli.Write("text.txt", "Kittens sleep soundly. Kittens purr loudly.\n");
    // An empty exclusion list excludes nothing.
    cli.Write("none.txt", "");
    cli.Write("kittens.txt", "kittens\nsoundly\n");
    const CliResult monitored = cli.Run({"import", "a.ovn", "text.txt", "--exclude", "none.txt",
                                         "--level", "1", "--log", "run.log"});
    ASSERT_EQ(monitored.status, 0) << monitored.err;
    EXPECT_THAT(monitored.err, HasSubstr("<2 lines imported>"));
    EXPECT_THAT(monitored.err, Not(HasSubstr("AddConLinks")));
    // Level 3 shows every contextual link as it is made.
    const CliResult high =
        cli.Run({"import", "c.ovn", "text.txt", "--exclude", "none.txt", "--level", "3"});
    ASSERT_EQ(high.status, 0) << high.err;
    EXPECT_THAT(high.err, HasSubstr("AddConLinks: sleep => loudly\n"));
    // The log file ends its lines with CRLF.
    EXPECT_THAT(cli.Read("run.log"), HasSubstr("Info: <start import>\r\nInfo: <start save>\r\n"
                                               "Info: <end save>\r\n"));
    // kittens.txt names two words, one per line, to leave out of contextual links.
    ASSERT_EQ(cli.Run({"import", "b.ovn", "text.txt", "--exclude", "kittens.txt"}).status, 0);
    // Content words of 5 letters or more: "kittens", "sleep", "soundly" tied to "kittens",
    // "loudly", 3 x 2 pairs both ways; without the excluded words only "sleep" and "loudly".
    EXPECT_EQ(Info("a.ovn")["contextual link occurrences"], "12");
    EXPECT_EQ(Info("b.ovn")["contextual link occurrences"], "2");

    EXPECT_THAT(cli.Run({"--help"}).out, HasSubstr("threshold=F"));
    // --version is taken even after a command and prints only the version line.
    EXPECT_EQ(cli.Run({"info", "--version"}).out,
              std::string("ovrin-cli ") + kProgramVersion + "\n");
}

}  // namespace
}  // namespace ovrin::test
