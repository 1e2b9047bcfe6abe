// Recording a conversation from the main window's toolbar, and the Import Text command with
// its progress window, over scripted views and real files.
#include <sys/stat.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/ovrin.h"
#include "shell/main_window.h"
#include "shell/shell_fixture.h"

namespace ovrin::test {
namespace {

// The dialog filter that both the Record and Import dialogs are expected to pass, given as
// description and pattern pairs separated by "|".
const std::string kTextFilter = "Text Files (*.txt)|*.txt|All Files (*.*)|*.*";

// Builds a scripted file dialog answer from the full path and the bare file name.
FileDialogChoice Choice(const std::filesystem::path& path) {
    return {path.string(), path.filename().string()};
}

class RecordingTest : public ShellTest {
  protected:
    // Queues exactly one file choice and then presses Record, so the dialog takes this path.
    void Record(const std::filesystem::path& path) {
        dialogs.nextFiles = {Choice(path)};
        app->main().Toolbar1_ButtonClick("btnRecord");
    }
    bool RecordEnabled() { return mainView.buttons["btnRecord"].enabled; }
    bool StopEnabled() { return mainView.buttons["btnStop"].enabled; }
};

TEST_F(RecordingTest, RecordThenStopWritesTheTranscriptAndSwitchesTheButtons) {
    Start();
    Say("Not recorded.");
    const auto log = folder / "talk.txt";
    // Cleared so that only the message from starting to record is checked.
    monitorView.text.clear();
    Record(log);
    ASSERT_EQ(dialogs.fileRequests.size(), 1u);
    const FileDialogRequest& request = dialogs.fileRequests[0];
    EXPECT_EQ(request.strTitle, "Choose Log File");
    EXPECT_EQ(request.strFilter, kTextFilter);
    EXPECT_EQ(request.lFlags, 4);
    EXPECT_FALSE(RecordEnabled());
    EXPECT_TRUE(StopEnabled());
    EXPECT_EQ(monitorView.text, "Started logging conversation to " + log.string() + "\r\n");

    // The length before the recorded turn lets substr(before) isolate what was said while
    // recording. The log must hold exactly that and nothing said earlier.
    const std::size_t before = mainView.conversation.size();
    Say("Recorded.");
    app->main().Toolbar1_ButtonClick("btnStop");
    EXPECT_TRUE(RecordEnabled());
    EXPECT_FALSE(StopEnabled());
    EXPECT_EQ(ReadFile(log), mainView.conversation.substr(before));
    EXPECT_EQ(monitorView.text.substr(monitorView.text.rfind("Stopped")),
              "Stopped logging conversation to " + log.string() + "\r\n");
    // Recording moved the log's place without marking the ovrin changed; the next dialog
    // starts there.
    EXPECT_EQ(ovrin().strLogFileTitle(), "talk.txt");
    // The second dialog opens in the folder of the last log, with a trailing "/", and offers that
    // log's name.
    Record(folder / "other.txt");
    EXPECT_EQ(dialogs.fileRequests[1].strInitDir, folder.string() + "/");
    EXPECT_EQ(dialogs.fileRequests[1].strFileName, "talk.txt");
}

// Only a chosen name that has no extension and no existing file gets ".txt" added. The existing
// "notes" is used as it is, and ".talk" counts as having no extension. The last check confirms no
// bare "talk" file was made.
TEST_F(RecordingTest, ANewLogNamedWithoutAnExtensionBecomesATextFile) {
    Start();
    WriteFile(folder / "notes", "kept\r\n");
    const struct {
        const char* chosen;
        const char* recorded;
    } cases[] = {{"talk", "talk.txt"}, {"talk.log", "talk.log"}, {"notes", "notes"},
                 {".talk", ".talk.txt"}};
    for (const auto& c : cases) {
        Record(folder / c.chosen);
        EXPECT_EQ(ovrin().strLogFileTitle(), c.recorded) << c.chosen;
        app->main().Toolbar1_ButtonClick("btnStop");
    }
    EXPECT_FALSE(std::filesystem::exists(folder / "talk"));
}

TEST_F(RecordingTest, ACancelledDialogStartsNothing) {
    Start();
    // With no log recorded yet, the dialog starts from the default path and title in the options.
    app->globals().gobjOptions.gstrDefLogPath = "/default/";
    app->globals().gobjOptions.gstrDefLogTitle = "Log.txt";
    monitorView.text.clear();
    const bool record = RecordEnabled(), stop = StopEnabled();
    // Nothing is queued, so the dialog comes back cancelled.
    app->main().Toolbar1_ButtonClick("btnRecord");
    ASSERT_EQ(dialogs.fileRequests.size(), 1u);
    EXPECT_EQ(dialogs.fileRequests[0].strInitDir, "/default/");
    EXPECT_EQ(dialogs.fileRequests[0].strFileName, "Log.txt");
    EXPECT_EQ(RecordEnabled(), record);
    EXPECT_EQ(StopEnabled(), stop);
    EXPECT_EQ(monitorView.text, "");
    EXPECT_FALSE(ovrin().mobjLog().mbLogStatus());
}

TEST_F(RecordingTest, AnExistingLogIsAppendedToOrReplacedAsTheOptionSays) {
    struct Case {
        std::int32_t mode;
        bool keepsOld;
    };
    // Mode -1 appends to the old content and mode 0 replaces it.
    for (const Case& c : {Case{-1, true}, Case{0, false}}) {
        SCOPED_TRACE(c.mode);
        const auto log = folder / "talk.txt";
        WriteFile(log, "old line\r\n");
        // Each case writes the old file before starting and resets the application at the end, so
        // both cases begin alike.
        Start();
        app->globals().gobjOptions.geAppendLog = c.mode;
        Record(log);
        // An empty turn gives "User: " with no text, followed by the ovrin's prompt, which is the
        // whole expected transcript.
        Say("");
        // Stopping closes the log so its content can be read below.
        app->main().StopLog();
        const std::string expected = (c.keepsOld ? std::string("old line\r\n") : std::string()) +
                                     "User: \r\nAnonymous: Please say something!\r\n";
        EXPECT_EQ(ReadFile(log), expected);
        app.reset();
    }
}

TEST_F(RecordingTest, FailuresToStartShowTheirBoxesAndChangeNoButton) {
    const auto locked = folder / "locked.txt";
    WriteFile(locked, "kept\r\n");
    ::chmod(locked.c_str(), 0444);
    Start();
    monitorView.text.clear();
    // The locked file raises the read-only box. StartLog with an empty name raises the second box.
    // Neither enables Stop, writes to the monitor, touches the file or sets a log title.
    Record(locked);
    app->main().StartLog("");
    ASSERT_EQ(dialogs.msgBoxes.size(), 2u);
    EXPECT_EQ(dialogs.msgBoxes[0].text,
              "locked.txt is set to read-only.  To continue logging, please clear the read-only "
              "attribute and press record or choose another log file.");
    EXPECT_EQ(dialogs.msgBoxes[0].style, mbWarning);
    EXPECT_EQ(dialogs.msgBoxes[0].title, "LogFile is set to read-only!");
    EXPECT_EQ(dialogs.msgBoxes[1].text, "Tried to frmMain:StartLog without a logfile name!");
    EXPECT_EQ(dialogs.msgBoxes[1].style, mbWarning);
    EXPECT_EQ(dialogs.msgBoxes[1].title, "Error");
    EXPECT_TRUE(RecordEnabled());
    EXPECT_EQ(monitorView.text, "");
    EXPECT_EQ(ReadFile(locked), "kept\r\n");
    EXPECT_TRUE(ovrin().strLogFileTitle().empty());

    // Starting again while recording shows nothing and keeps the open file.
    Record(folder / "a.txt");
    // Record disabled the button. Enabling it by hand allows a second press while a.txt is still
    // open, and that press is ignored without a box.
    mainView.buttons["btnRecord"].enabled = true;
    Record(folder / "b.txt");
    EXPECT_EQ(dialogs.msgBoxes.size(), 2u);
    EXPECT_EQ(ovrin().strLogFileTitle(), "a.txt");
}

// A log file that cannot be opened is named in a box with the system's reason; the buttons,
// the monitor and the log's place stay as they were, so a later New does not report it.
TEST_F(RecordingTest, AFileThatCannotBeOpenedIsReportedWithItsReason) {
    Start();
    monitorView.text.clear();
    const bool record = RecordEnabled(), stop = StopEnabled();
    const auto log = folder / "missing" / "talk.txt";
    // The parent folder does not exist, so opening fails and the reason is given in the box.
    Record(log);
    ASSERT_EQ(dialogs.msgBoxes.size(), 1u);
    EXPECT_EQ(dialogs.msgBoxes[0].text, "Could not start logging the conversation to " +
                                            log.string() + ": the folder does not exist.");
    EXPECT_EQ(dialogs.msgBoxes[0].style, mbWarning);
    EXPECT_EQ(dialogs.msgBoxes[0].title, "Error");
    EXPECT_EQ(RecordEnabled(), record);
    EXPECT_EQ(StopEnabled(), stop);
    EXPECT_EQ(monitorView.text, "");
    EXPECT_EQ(ovrin().strLogFileTitle(), "");

    std::filesystem::create_directory(folder / "folder.txt");
    // A folder carrying a text file's name gives its own reason.
    Record(folder / "folder.txt");
    ASSERT_EQ(dialogs.msgBoxes.size(), 2u);
    EXPECT_EQ(dialogs.msgBoxes[1].text, "Could not start logging the conversation to " +
                                            (folder / "folder.txt").string() +
                                            ": it is a folder.");

    // Low level so the stop report shows. It names an empty path because neither failed attempt
    // set the log's place.
    app->globals().gobjOptions.meRepLevel = rlLow;
    app->main().Vocab_New_Click();
    EXPECT_EQ(monitorView.text, "Stopped logging conversation to \r\n");
}

TEST_F(RecordingTest, NewWhileNothingRecordsStillReportsTheOldLogStopping) {
    Start();
    const auto log = folder / "talk.txt";
    Record(log);
    // After Stop the log's place is kept, so New still names it.
    app->main().StopLog();
    monitorView.text.clear();
    app->globals().gobjOptions.meRepLevel = rlLow;
    app->main().Vocab_New_Click();
    EXPECT_EQ(monitorView.text, "Stopped logging conversation to " + log.string() + "\r\n");
    EXPECT_TRUE(RecordEnabled());
    EXPECT_FALSE(StopEnabled());
}

class ImportTest : public ShellTest {
  protected:
    // Queues one file choice and runs Import Text.
    void Import(const std::filesystem::path& path) {
        dialogs.nextFiles = {Choice(path)};
        app->main().Import_Text_Click();
    }
    std::string ProgramLog() {
        // Buffered program-log entries are flushed first so that they are in Ovrin.log when it is
        // read.
        app->globals().gobjLog.FlushBuffer();
        return ReadFile(folder / "Ovrin.log");
    }
};

TEST_F(ImportTest, LearnsTheFileLogsTheStartAndRefreshesTheStatus) {
    const auto text = folder / "story.txt";
    WriteFile(text, "The cat sat.\r\nThe dog ran. A bird sang!\r\n");
    Start();
    // The preset path becomes the dialog's starting folder, and a null progress view means no
    // progress window.
    app->main().mstrImportPath = "/somewhere/";
    app->main().ImportProgressView(nullptr);
    monitorView.text.clear();
    Import(text);
    ASSERT_EQ(dialogs.fileRequests.size(), 1u);
    const FileDialogRequest& request = dialogs.fileRequests[0];
    EXPECT_EQ(request.strTitle, "Import");
    EXPECT_EQ(request.strFilter, kTextFilter);
    EXPECT_EQ(request.lFlags, 4100);
    EXPECT_EQ(request.strInitDir, "/somewhere/");
    EXPECT_EQ(request.strFileName, "");

    EXPECT_EQ(app->main().mstrImportFileTitle, "story.txt");
    // After an import, the path and title move to the chosen file and become the next dialog's
    // defaults, as the second import checks.
    EXPECT_EQ(app->main().mstrImportPath, folder.string() + "/");
    EXPECT_NE(ProgramLog().find("Info: <start import>\r\n"), std::string::npos);
    // The count is three although the file has two text lines, because the second line holds two
    // sentences.
    EXPECT_NE(monitorView.text.find("<3 lines imported>\r\n"), std::string::npos);
    // Eight distinct words: the, cat, sat, dog, ran, a, bird, sang, with the repeated "The"
    // counted once.
    EXPECT_EQ(mainView.panels[1], "Words: 8");
    EXPECT_EQ(mainView.caption, "Ovrin - Anonymous*");
    // No reply to an import.
    EXPECT_EQ(mainView.conversation, std::string(92, '-') + "\r\n");

    Import(text);
    EXPECT_EQ(dialogs.fileRequests[1].strFileName, "story.txt");
    EXPECT_EQ(dialogs.fileRequests[1].strInitDir, folder.string() + "/");
}

TEST_F(ImportTest, ACancelledDialogOrAFileThatCannotBeOpenedLearnsNothing) {
    Start();
    // No file is queued, so the cancelled dialog logs no start.
    app->main().Import_Text_Click();
    EXPECT_EQ(ProgramLog().find("<start import>"), std::string::npos);

    // A file that does not exist still logs the start, but it shows no box, learns no word and
    // leaves the caption unmarked.
    Import(folder / "vanished.txt");
    EXPECT_NE(ProgramLog().find("<start import>"), std::string::npos);
    EXPECT_TRUE(dialogs.msgBoxes.empty());
    EXPECT_EQ(ovrin().colVocab().lWordsCount(), 0);
    EXPECT_EQ(mainView.caption, "Ovrin - Anonymous");
}

TEST_F(ImportTest, ALongImportShowsProgressAndItsCancelKeepsWhatWasLearned) {
    std::string lines;
    // Two hundred lines make the import long enough to be cancelled partway.
    for (int i = 0; i < 200; ++i) {
        lines += "Sentence number " + std::to_string(i) + " is here.\r\n";
    }
    const auto text = folder / "long.txt";
    WriteFile(text, lines);
    Start();
    FakeProgress progress;
    progress.cancelAtStep = 50;
    app->main().ImportProgressView(&progress);
    // A zero interval puts the progress window up at once.
    app->main().mImportProgressInterval = std::chrono::milliseconds(0);
    Import(text);
    EXPECT_EQ(progress.starts, 1);
    EXPECT_EQ(progress.ends, 1);
    EXPECT_EQ(progress.steps, 50);
    EXPECT_EQ(progress.title, "Import");
    EXPECT_EQ(progress.text, "Importing long.txt");
    // Progress is measured in bytes, so the total is the file's size. A done count strictly
    // between 0 and that size shows the cancel came partway through.
    EXPECT_EQ(progress.lastTotal, lines.size());
    EXPECT_GT(progress.lastDone, 0u);
    EXPECT_LT(progress.lastDone, lines.size());
    // Fifty lines learnt, each with its number, and the count reported.
    EXPECT_NE(ovrin().colVocab().Find("49"), nullptr);
    EXPECT_EQ(ovrin().colVocab().Find("50"), nullptr);
    EXPECT_NE(monitorView.text.find("<50 lines imported>"), std::string::npos);
    EXPECT_EQ(mainView.panels[1], "Words: " + std::to_string(ovrin().colVocab().lWordsCount()));

    // A file read within a moment puts no window up.
    FakeProgress quick;
    app->main().ImportProgressView(&quick);
    // A sixty-second interval is never reached, so no window appears and the import runs to the
    // last line.
    app->main().mImportProgressInterval = std::chrono::seconds(60);
    Import(text);
    EXPECT_EQ(quick.starts, 0);
    EXPECT_EQ(quick.ends, 0);
    EXPECT_NE(ovrin().colVocab().Find("199"), nullptr);
}

}  // namespace
}  // namespace ovrin::test
