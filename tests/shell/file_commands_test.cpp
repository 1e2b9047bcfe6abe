// The main window's file commands over scripted views and real files: start-up with a command
// line, New, Open, Save and Save As with their prompts and messages, and closing the window.
#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ovrin.h"
#include "engine/sentence.h"
#include "graph/channels.h"
#include "persistence/ovn_files.h"
#include "persistence/ovn_reader.h"
#include "persistence/ovn_writer.h"
#include "shell/main_window.h"
#include "shell/shell_fixture.h"
#include "text/paths.h"

namespace ovrin::test {
namespace {

// The line of 92 dashes and a line break. Tests see it at the head of the conversation at start-up
// and again on each New.
const std::string kSeparator = std::string(92, '-') + "\r\n";
// Pairs of label and pattern, separated by '|', as the file dialogs get them.
const std::string kOvrinFilter = "Ovrin (*.ovn)|*.ovn|All Files (*.*)|*.*";

// Mode 0444 gives read permission only; the call's result is not checked.
void MakeReadOnly(const std::filesystem::path& path) {
    ::chmod(path.c_str(), 0444);
}

// Writes an ovrin called name that has learnt the text, and names a conversation log when
// logFile is given.
void WriteOvrin(const std::filesystem::path& path, const std::string& name, const std::string& text,
                const std::string& logFile = "") {
    // A stand-alone ovrin with no channels, used only to write the file.
    clsOvrin ovrin(Channels::None());
    std::string_view rest = text;
    // The loop ends because each call to GetSentenceTokens shortens rest by the sentence it
    // returns.
    while (!rest.empty()) {
        ovrin.Analyze(GetSentenceTokens(rest));
    }
    ovrin.strName(name);
    // The full log file name is split into the folder and file-title parts the ovrin keeps.
    if (!logFile.empty()) {
        ovrin.strLogPath(GetFilePath(logFile));
        ovrin.strLogFileTitle(GetFileTitle(logFile));
    }
    ASSERT_EQ(SaveOvrin(ovrin, path, Channels::None()), kErrNone);
    ovrin.TearDown();
}

// Gives the full path and the bare file name, as a file dialog would.
FileDialogChoice Choice(const std::filesystem::path& path) {
    return {path.string(), path.filename().string()};
}

// A failed load becomes the string "error N", so a mismatch shows the error code in the test
// output.
std::string LoadedName(const std::filesystem::path& path) {
    LoadedOvrin loaded = LoadOvrin(path, Channels::None(), nullptr);
    if (loaded.errNo != kErrNone) {
        return "error " + std::to_string(loaded.errNo);
    }
    std::string name = loaded.ovrin->strName();
    loaded.ovrin->TearDown();
    return name;
}

class FileCommandsTest : public ShellTest {
  protected:
    // The program log is buffered, so it is flushed before reading, to put everything logged so
    // far in the file.
    std::string ProgramLog() {
        app->globals().gobjLog.FlushBuffer();
        return ReadFile(folder / "Ovrin.log");
    }
    // Teaches the current ovrin something, so that it has unsaved changes.
    void Change() { Say("The cat sat on the mat."); }
    // The monitor's lines that tell of the conversation log stopping.
    int StopLines() {
        // Starts each search one past the last match, so every occurrence is counted once.
        int count = 0;
        for (std::size_t at = monitorView.text.find("Stopped logging conversation to ");
             at != std::string::npos;
             at = monitorView.text.find("Stopped logging conversation to ", at + 1)) {
            ++count;
        }
        return count;
    }
};

using StartUpCommandLineTest = FileCommandsTest;

// The path has a space in it, so both the quoted and the unquoted command line must name the same
// file. "The cat sat. The dog ran." gives five words: the, cat, sat, dog and ran.
TEST_F(StartUpCommandLineTest, APathWithSpacesOpensWithAndWithoutQuotes) {
    std::filesystem::create_directory(folder / "my ovrins");
    const auto path = folder / "my ovrins" / "bob.ovn";
    WriteOvrin(path, "Bob", "The cat sat. The dog ran.");
    for (const std::string& commandLine : {"\"" + path.string() + "\"", path.string()}) {
        SCOPED_TRACE(commandLine);
        mainView.conversation.clear();
        Start(commandLine);
        EXPECT_TRUE(dialogs.msgBoxes.empty());
        EXPECT_EQ(ovrin().strName(), "Bob");
        EXPECT_EQ(mainView.caption, "Ovrin - Bob");
        EXPECT_EQ(mainView.panels[1], "Words: 5");
        EXPECT_EQ(app->main().mstrOvrinFileTitle, "bob.ovn");
        // The folder is kept with a trailing '/' apart from the file title.
        EXPECT_EQ(app->main().mstrOvrinPath, (folder / "my ovrins").string() + "/");
        // Speaking on load is on by default: the ovrin's line, and no separator.
        EXPECT_EQ(mainView.conversation.substr(0, 5), "Bob: ");
        EXPECT_EQ(mainView.conversation.find(kSeparator), std::string::npos);
        // Destroying the application lets the next Start build a new one.
        app.reset();
    }
}

// A missing file and a lone quote both fail. The message names the file title, which is empty for
// the lone quote, and no file is created.
TEST_F(StartUpCommandLineTest, APathThatCannotBeOpenedIsReportedAndMakesNothing) {
    struct Case {
        std::string commandLine, fileTitle;
    };
    const auto missing = folder / "missing.ovn";
    for (const Case& c : {Case{missing.string(), "missing.ovn"}, Case{"\"", ""}}) {
        SCOPED_TRACE(c.commandLine);
        dialogs.msgBoxes.clear();
        mainView.conversation.clear();
        Start(c.commandLine);
        ASSERT_EQ(dialogs.msgBoxes.size(), 1u);
        EXPECT_EQ(dialogs.msgBoxes[0].text,
                  c.fileTitle +
                      " could not be loaded.  The file may be corrupted or not a type Ovrin "
                      "file.\n\nSee logfile for more details.");
        EXPECT_EQ(dialogs.msgBoxes[0].style, mbError);
        EXPECT_EQ(dialogs.msgBoxes[0].title, "Loading Error");
        EXPECT_FALSE(std::filesystem::exists(missing));
        // A new ovrin takes the failed one's place.
        EXPECT_EQ(mainView.conversation, kSeparator);
        EXPECT_EQ(mainView.caption, "Ovrin - Anonymous");
        EXPECT_EQ(ovrin().colVocab().lWordsCount(), 0);
        EXPECT_TRUE(app->main().mstrOvrinFileTitle.empty());
        app.reset();
    }
}

// The exclusion list is read from rules/exclude.txt under the program folder; Item is looked up by
// the upper-case word and returns its lower-case form.
TEST_F(StartUpCommandLineTest, ReadsTheExclusionFileOrSaysItCannot) {
    Start();
    EXPECT_EQ(app->globals().gobjExclusions.Count(), 2u);
    EXPECT_EQ(app->globals().gobjExclusions.Item("THE"), "the");
    EXPECT_TRUE(dialogs.msgBoxes.empty());
    app.reset();

    // Without the file the list is empty and a message says so, but start-up still goes on to a
    // new ovrin.
    std::filesystem::remove(folder / "rules" / "exclude.txt");
    Start();
    EXPECT_EQ(app->globals().gobjExclusions.Count(), 0u);
    ASSERT_EQ(dialogs.msgBoxes.size(), 1u);
    EXPECT_EQ(dialogs.msgBoxes[0].text, "Couldn't open " + folder.string() +
                                            "/rules/exclude.txt to parse as an excluded words "
                                            "file!");
    EXPECT_EQ(mainView.caption, "Ovrin - Anonymous");
}

using NewTest = FileCommandsTest;

// With no changes, New asks nothing, makes a new ovrin object, and adds a second separator to the
// conversation.
TEST_F(NewTest, WithoutChangesAsksNothingStopsTheLogAndMakesANewOvrin) {
    Start();
    const clsOvrin* before = &ovrin();
    app->main().Vocab_New_Click();
    EXPECT_TRUE(dialogs.msgBoxes.empty());
    EXPECT_NE(&ovrin(), before);
    EXPECT_EQ(mainView.conversation, kSeparator + kSeparator);
    EXPECT_EQ(mainView.caption, "Ovrin - Anonymous");
    // Nothing was recording, and the monitor says it stopped all the same.
    EXPECT_EQ(monitorView.text, "Stopped logging conversation to \r\n");
}

// Cancel keeps the same ovrin and stops no log. No replaces it without any save dialog.
TEST_F(NewTest, ThePromptsAnswersDecideWhatHappens) {
    Start();
    Change();
    const clsOvrin* before = &ovrin();

    dialogs.nextAnswers = {mrCancel};
    app->main().Vocab_New_Click();
    ASSERT_EQ(dialogs.msgBoxes.size(), 1u);
    EXPECT_EQ(dialogs.msgBoxes[0].text,
              "Anonymous has changed since the last save.  Do you want to save the changes?");
    EXPECT_EQ(dialogs.msgBoxes[0].style, mbYesNoCancelWarning);
    EXPECT_EQ(dialogs.msgBoxes[0].title, "Anonymous");
    EXPECT_EQ(&ovrin(), before);
    EXPECT_EQ(StopLines(), 0);

    dialogs.nextAnswers = {mrNo};
    app->main().Vocab_New_Click();
    EXPECT_NE(&ovrin(), before);
    EXPECT_EQ(ovrin().colVocab().lWordsCount(), 0);
    EXPECT_TRUE(dialogs.fileRequests.empty());
}

// Yes runs Save (Save As for an ovrin without a file); when nothing gets saved, because the
// dialog was cancelled or the save failed, New, Open and closing stop and the ovrin stays
// with its unsaved mark.
TEST_F(NewTest, YesWithoutASaveStopsTheCommandAndKeepsTheOvrin) {
    Start();
    Change();
    const clsOvrin* before = &ovrin();
    // Checks that the same ovrin object is still current, still marked changed with '*' in the
    // caption, and that no conversation log was stopped.
    const auto stopsAndKeeps = [&](const char* command) {
        SCOPED_TRACE(command);
        EXPECT_EQ(&ovrin(), before);
        EXPECT_TRUE(ovrin().bChangedFlag());
        EXPECT_EQ(mainView.caption, "Ovrin - Anonymous*");
        EXPECT_EQ(StopLines(), 0);
    };
    dialogs.nextAnswers = {mrYes};
    app->main().Vocab_New_Click();
    // Yes on an ovrin with no file opens Save As; nextFiles is empty, so that dialog is cancelled.
    ASSERT_EQ(dialogs.fileRequests.size(), 1u);
    EXPECT_EQ(dialogs.fileRequests[0].strTitle, "Save Ovrin As");
    stopsAndKeeps("New");

    dialogs.nextAnswers = {mrYes};
    app->main().Vocab_Open_Click();
    // The Save As dialog only: no file was asked for to open.
    EXPECT_EQ(dialogs.fileRequests.size(), 2u);
    stopsAndKeeps("Open");

    dialogs.nextAnswers = {mrYes};
    bool cancel = false;
    // Closing ends up with cancel set, so the window stays open.
    app->main().Form_QueryUnload(cancel, kUnloadByUser);
    EXPECT_TRUE(cancel);
    stopsAndKeeps("closing");

    // A save that fails: the ovrin's file has become read-only.
    const auto path = folder / "kept.ovn";
    dialogs.nextFiles = {Choice(path)};
    app->main().Vocab_Save_As_Click();
    Say("Another sentence here.");
    MakeReadOnly(path);
    dialogs.msgBoxes.clear();
    dialogs.nextAnswers = {mrYes};
    app->main().Vocab_New_Click();
    // The first box is the save prompt and the second the read-only warning from the save that Yes
    // started.
    ASSERT_EQ(dialogs.msgBoxes.size(), 2u);
    EXPECT_EQ(dialogs.msgBoxes[1].title, "Ovrin file is set to read-only!");
    EXPECT_EQ(&ovrin(), before);
    EXPECT_TRUE(ovrin().bChangedFlag());
    EXPECT_NE(ovrin().colVocab().Find("another"), nullptr);
}

// The ovrin has a file, so Yes saves to it without a dialog. The saved file then holds the later
// sentence, and New goes on to a new anonymous ovrin.
TEST_F(NewTest, YesSavesToTheOvrinsFileBeforeGoingOn) {
    Start();
    Change();
    const auto path = folder / "kit.ovn";
    dialogs.nextFiles = {Choice(path)};
    app->main().Vocab_Save_As_Click();
    Say("Another sentence here.");
    dialogs.nextAnswers = {mrYes};
    app->main().Vocab_New_Click();
    LoadedOvrin loaded = LoadOvrin(path, Channels::None(), nullptr);
    ASSERT_EQ(loaded.errNo, kErrNone);
    EXPECT_NE(loaded.ovrin->colVocab().Find("another"), nullptr);
    loaded.ovrin->TearDown();
    EXPECT_EQ(ovrin().strName(), "Anonymous");
}

using SaveTest = FileCommandsTest;

// Save on an ovrin with no file goes to Save As, and the anonymous ovrin takes the file's name
// without its extension. The program log gets start and end markers for the save.
TEST_F(SaveTest, SaveAsNamesAnAnonymousOvrinAfterItsFileAndSaveUsesThatFile) {
    Start();
    Change();
    const auto path = folder / "Bob.ovn";
    dialogs.nextFiles = {Choice(path)};
    app->main().Vocab_Save_Click();
    ASSERT_EQ(dialogs.fileRequests.size(), 1u);
    const FileDialogRequest& request = dialogs.fileRequests[0];
    EXPECT_EQ(request.strTitle, "Save Ovrin As");
    EXPECT_EQ(request.strFilter, kOvrinFilter);
    EXPECT_EQ(request.lFlags, 2054);
    EXPECT_EQ(request.strInitDir, "");
    EXPECT_EQ(request.strFileName, "Anonymous.ovn");
    EXPECT_EQ(request.strDefaultExt, "ovn");

    EXPECT_EQ(ovrin().strName(), "Bob");
    EXPECT_EQ(mainView.caption, "Ovrin - Bob");
    EXPECT_EQ(LoadedName(path), "Bob");
    EXPECT_EQ(app->main().mstrOvrinFileTitle, "Bob.ovn");
    EXPECT_EQ(app->main().mstrOvrinPath, folder.string() + "/");
    EXPECT_NE(ProgramLog().find("Info: <start save>\r\nInfo: <end save>\r\n"), std::string::npos);

    // Save now writes the same file without a dialog; the next Save As offers its name.
    Say("The dog ran.");
    // The ovrin now has a file, so Save asks for no dialog and no new request is recorded.
    app->main().Vocab_Save_Click();
    EXPECT_EQ(dialogs.fileRequests.size(), 1u);
    EXPECT_EQ(mainView.caption, "Ovrin - Bob");
    app->main().Vocab_Save_As_Click();
    EXPECT_EQ(dialogs.fileRequests[1].strFileName, "Bob.ovn");
    EXPECT_EQ(dialogs.fileRequests[1].strInitDir, folder.string() + "/");
}

// The extension is removed from the title whatever its case, and a title with no extension is used
// whole. A successful save clears the changed mark.
TEST_F(SaveTest, TheNameComesFromTheTitleWithoutItsExtensionInAnyCase) {
    struct Case {
        std::string file, name;
    };
    for (const Case& c : {Case{"BOB.OVN", "BOB"}, Case{"bob", "bob"}, Case{"Sue.Ovn", "Sue"}}) {
        SCOPED_TRACE(c.file);
        Start();
        Change();
        dialogs.nextFiles = {Choice(folder / c.file)};
        app->main().Vocab_Save_As_Click();
        EXPECT_EQ(ovrin().strName(), c.name);
        EXPECT_EQ(LoadedName(folder / c.file), c.name);
        EXPECT_FALSE(ovrin().bChangedFlag());
        app.reset();
    }
}

// Save As refuses the read-only file but still records it as the ovrin's file, so the Save that
// follows tries it again without a dialog and is refused in the same way. The old bytes stay and
// no save markers are logged.
TEST_F(SaveTest, AReadOnlyTargetIsRefusedByBothSaveAsAndTheFollowingSave) {
    const auto path = folder / "locked.ovn";
    WriteFile(path, "old bytes");
    MakeReadOnly(path);
    Start();
    Change();
    dialogs.nextFiles = {Choice(path)};
    app->main().Vocab_Save_As_Click();
    app->main().Vocab_Save_Click();
    ASSERT_EQ(dialogs.msgBoxes.size(), 2u);
    for (const MsgBoxShown& box : dialogs.msgBoxes) {
        EXPECT_EQ(box.text,
                  "locked.ovn is set to read-only.  Please choose another file or clear the "
                  "read-only attribute.");
        EXPECT_EQ(box.style, mbWarning);
        EXPECT_EQ(box.title, "Ovrin file is set to read-only!");
    }
    EXPECT_EQ(dialogs.fileRequests.size(), 1u);
    EXPECT_EQ(ReadFile(path), "old bytes");
    EXPECT_EQ(app->main().mstrOvrinFileTitle, "locked.ovn");
    EXPECT_EQ(mainView.caption, "Ovrin - Anonymous*");
    EXPECT_EQ(ProgramLog().find("save>"), std::string::npos);
}

// The folder does not exist, so the save fails after the ovrin has already taken the name "x" from
// the title, which the message and the program log both use.
TEST_F(SaveTest, AFailedSaveSaysSoAndKeepsTheUnsavedState) {
    Start();
    Change();
    dialogs.nextFiles = {Choice(folder / "no such folder" / "x.ovn")};
    app->main().Vocab_Save_As_Click();
    ASSERT_EQ(dialogs.msgBoxes.size(), 1u);
    EXPECT_EQ(dialogs.msgBoxes[0].text,
              "An error occurred while trying to save x!  See logfile for more details.");
    EXPECT_EQ(dialogs.msgBoxes[0].style, mbWarning);
    EXPECT_EQ(dialogs.msgBoxes[0].title, "Error");
    EXPECT_TRUE(ovrin().bChangedFlag());
    EXPECT_EQ(mainView.caption, "Ovrin - Anonymous*");
    EXPECT_NE(ProgramLog().find("ERROR: Could not save Ovrin: x to " + folder.string() +
                                "/no such folder/x.ovn"),
              std::string::npos);
}

// nextFiles is empty, so the Save As dialog comes back cancelled.
TEST_F(SaveTest, ACancelledSaveAsChangesNothing) {
    Start();
    Change();
    app->main().Vocab_Save_As_Click();
    EXPECT_TRUE(app->main().mstrOvrinFileTitle.empty());
    EXPECT_EQ(mainView.caption, "Ovrin - Anonymous*");
    EXPECT_TRUE(dialogs.msgBoxes.empty());
}

// A file another program replaced or changed since this one opened or last saved it is only
// overwritten when the user says so; No keeps the ovrin unsaved and the other program's file.
TEST_F(SaveTest, AFileChangedByAnotherProgramIsOverwrittenOnlyWhenTheUserSaysSo) {
    const auto path = folder / "kit.ovn";
    WriteOvrin(path, "Kit", "The cat sat.");
    Start(path.string());
    const std::string question =
        "kit.ovn has been changed by another program since it was opened. Overwrite it?";
    // Saving without a change elsewhere asks nothing.
    Change();
    app->main().Vocab_Save_Click();
    EXPECT_TRUE(dialogs.msgBoxes.empty());

    const struct {
        const char* what;
        std::function<void()> changeElsewhere;
    } cases[] = {
        {"replaced", [&] { WriteOvrin(path, "Other", "A dog ran."); }},
        {"touched", [&] {
             // Only the modification time moves forward and the bytes stay the same, so the
             // question must come from the file's time changing too.
             std::filesystem::last_write_time(
                 path, std::filesystem::last_write_time(path) + std::chrono::seconds(5));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Say("Another sentence here.");
        // The ovrin is changed first so that Save has something to write.
        c.changeElsewhere();
        const std::string before = ReadFile(path);
        dialogs.msgBoxes.clear();
        dialogs.nextAnswers = {mrNo};
        app->main().Vocab_Save_Click();
        ASSERT_EQ(dialogs.msgBoxes.size(), 1u);
        EXPECT_EQ(dialogs.msgBoxes[0].text, question);
        EXPECT_EQ(dialogs.msgBoxes[0].style, mbYesNoWarning);
        EXPECT_EQ(ReadFile(path), before);
        EXPECT_EQ(mainView.caption, "Ovrin - Kit*");

        // Closing asks to save; Yes, then No to overwriting, keeps the program running.
        dialogs.nextAnswers = {mrYes, mrNo};
        bool cancel = false;
        app->main().Form_QueryUnload(cancel, kUnloadByUser);
        EXPECT_TRUE(cancel);
        EXPECT_EQ(ReadFile(path), before);

        dialogs.nextAnswers = {mrYes};
        app->main().Vocab_Save_Click();
        EXPECT_EQ(LoadedName(path), "Kit");
        EXPECT_EQ(mainView.caption, "Ovrin - Kit");
        // The file just saved is the one the program knows now.
        Say("More words.");
        dialogs.msgBoxes.clear();
        app->main().Vocab_Save_Click();
        EXPECT_TRUE(dialogs.msgBoxes.empty());
    }
}

using OpenTest = FileCommandsTest;

// Opening reads only, so a read-only file opens. Closing the old ovrin stops its conversation log
// once, and the new ovrin's spoken line follows the start-up separator.
TEST_F(OpenTest, OpensTheChosenFileAndTheOvrinSpeaks) {
    const auto path = folder / "bob.ovn";
    WriteOvrin(path, "Bob", "The cat sat. The dog ran.");
    MakeReadOnly(path);  // opening only reads
    Start();
    dialogs.nextFiles = {Choice(path)};
    app->main().Vocab_Open_Click();
    ASSERT_EQ(dialogs.fileRequests.size(), 1u);
    const FileDialogRequest& request = dialogs.fileRequests[0];
    EXPECT_EQ(request.strTitle, "Open Ovrin");
    EXPECT_EQ(request.strFilter, kOvrinFilter);
    EXPECT_EQ(request.lFlags, 4100);
    EXPECT_EQ(request.strFileName, "");
    EXPECT_TRUE(dialogs.msgBoxes.empty());
    EXPECT_EQ(mainView.caption, "Ovrin - Bob");
    EXPECT_EQ(mainView.panels[1], "Words: 5");
    EXPECT_EQ(StopLines(), 1);
    // The reply follows the start-up separator directly.
    EXPECT_EQ(mainView.conversation.substr(0, kSeparator.size() + 5), kSeparator + "Bob: ");
    EXPECT_EQ(app->main().mstrOvrinFileTitle, "bob.ovn");

    // With speak-on-load off, a second Open adds nothing to the conversation, not even a
    // separator. The dialog now starts in the folder of the last file.
    app->globals().gobjOptions.gbSpeakOnLoad = false;
    const std::string before = mainView.conversation;
    dialogs.nextFiles = {Choice(path)};
    app->main().Vocab_Open_Click();
    EXPECT_EQ(mainView.conversation, before);
    EXPECT_EQ(dialogs.fileRequests[1].strInitDir, folder.string() + "/");
}

// No to the save prompt leads to the file dialog, which comes back cancelled because nextFiles is
// empty; the ovrin stays, with the five words of its sentence.
TEST_F(OpenTest, ACancelledDialogLeavesTheCurrentOvrinAsItWas) {
    Start();
    Change();
    const clsOvrin* before = &ovrin();
    dialogs.nextAnswers = {mrNo};
    app->main().Vocab_Open_Click();
    EXPECT_EQ(dialogs.fileRequests.size(), 1u);
    EXPECT_EQ(&ovrin(), before);
    EXPECT_EQ(ovrin().colVocab().lWordsCount(), 5);
    EXPECT_EQ(StopLines(), 0);
    // The ovrin is whole: it still learns and replies.
    Say("The mat sat on the cat.");
    EXPECT_EQ(mainView.caption, "Ovrin - Anonymous*");
}

TEST_F(OpenTest, FilesThatCannotBeLoadedAreReportedAndGiveANewOvrin) {
    const auto newer = folder / "newer.ovn";
    HeaderRecord header;
    header.revision = 1;  // version 0.2.1
    WriteFile(newer, BuildFile(header, {}));
    const auto damaged = folder / "damaged.ovn";
    std::string bytes = BuildFile({}, {});
    // The check byte after the ovrin's settings.
    const std::size_t check = 10 + 4 + 9 + 3 * 2 + 3 * 2 + 4 + 2 * 4;
    ASSERT_EQ(bytes[check], 0x66);
    bytes[check] = 0x00;
    WriteFile(damaged, bytes);

    struct Case {
        std::filesystem::path path;
        std::string text;
    };
    const std::vector<Case> cases = {
        {newer,
         "newer.ovn could not be loaded. It was created by an Ovrin of version 21, but this "
         "program is version 20\r\nPlease look at Help->About to find out where to get the "
         "latest version of this program."},
        {damaged,
         "damaged.ovn could not be loaded.  The file may be corrupted or not a type Ovrin "
         "file.\n\nSee logfile for more details."},
        {folder / "gone.ovn",
         "gone.ovn could not be loaded.  The file may be corrupted or not a type Ovrin "
         "file.\n\nSee logfile for more details."},
    };
    Start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.string());
        dialogs.msgBoxes.clear();
        mainView.conversation.clear();
        dialogs.nextFiles = {Choice(c.path)};
        app->main().Vocab_Open_Click();
        ASSERT_EQ(dialogs.msgBoxes.size(), 1u);
        EXPECT_EQ(dialogs.msgBoxes[0].text, c.text);
        EXPECT_EQ(dialogs.msgBoxes[0].style, mbError);
        EXPECT_EQ(dialogs.msgBoxes[0].title, "Loading Error");
        // A new ovrin takes the failed one's place, and as with start-up it says nothing.
        EXPECT_EQ(mainView.conversation, kSeparator);
        EXPECT_EQ(mainView.caption, "Ovrin - Anonymous");
        EXPECT_TRUE(app->main().mstrOvrinFileTitle.empty());
        // The file title is cleared while the path still names the folder that was chosen from.
        EXPECT_EQ(app->main().mstrOvrinPath, folder.string() + "/");
    }
    EXPECT_FALSE(std::filesystem::exists(folder / "gone.ovn"));
    // The program log has reached the disk with the reader's account of the damage, and what
    // failed where.
    const std::string log = ReadFile(folder / "Ovrin.log");
    EXPECT_NE(log.find("ERROR: Load file loses integrity loading clsOvrin variables\r\n"),
              std::string::npos);
    for (const std::string& line :
         {"ERROR: Could not load " + newer.string() +
              ": the file was made by a newer version of Ovrin (error -2147220736) at byte 10",
          "ERROR: Could not load " + damaged.string() +
              ": the file is damaged (a check byte is wrong) (error -2147220864) at byte " +
              std::to_string(check),
          "ERROR: Could not load " + (folder / "gone.ovn").string() +
              ": file not found (error 53)"}) {
        EXPECT_NE(log.find(line + "\r\n"), std::string::npos) << line << "\n" << log;
    }
}

// The ovrin file names talk.txt as its conversation log, and the file already has a line in it,
// which must be kept.
TEST_F(OpenTest, AutomaticLoggingStartsBeforeTheSpokenReply) {
    const auto logFile = folder / "talk.txt";
    const auto path = folder / "bob.ovn";
    WriteOvrin(path, "Bob", "The cat sat. The dog ran.", logFile.string());
    WriteFile(logFile, "Earlier line\r\n");
    Start();
    app->globals().gobjOptions.gbAutoLog = true;
    dialogs.nextFiles = {Choice(path)};
    app->main().Vocab_Open_Click();
    // While recording, Record is disabled and Stop is enabled.
    EXPECT_FALSE(mainView.buttons["btnRecord"].enabled);
    EXPECT_TRUE(mainView.buttons["btnStop"].enabled);
    EXPECT_NE(monitorView.text.find("Started logging conversation to " + logFile.string()),
              std::string::npos);
    // The ovrin's file is unchanged by it: recording does not mark the ovrin changed.
    EXPECT_EQ(mainView.caption, "Ovrin - Bob");
    ovrin().mobjLog().Ferme();
    const std::string log = ReadFile(logFile);
    EXPECT_EQ(log.substr(0, 19), "Earlier line\r\nBob: ");
    // The log keeps the earlier line and then holds the whole conversation after the start-up
    // separator, which shows that logging began before the ovrin spoke.
    EXPECT_EQ(log, "Earlier line\r\n" + mainView.conversation.substr(kSeparator.size()));
}

// A conversation log named by an ovrin file starts automatically only on a text or log file
// that is not a symbolic link; otherwise the monitor and the program log say why, and the file
// is left alone. The user may still choose such a file for recording.
TEST_F(OpenTest, AutomaticLoggingRefusesAFileAnOvrinFileShouldNotWrite) {
    WriteFile(folder / ".profile", "keep\r\n");
    WriteFile(folder / "notes.txt", "keep\r\n");
    // link.txt points at notes.txt, so notes.txt is the file that must not be written through the
    // link.
    std::filesystem::create_symlink(folder / "notes.txt", folder / "link.txt");
    const struct {
        const char* name;
        const char* reason;
    } cases[] = {{".profile", "its name does not end in .txt or .log"},
                 {"link.txt", "it is a symbolic link"}};
    // Each case writes an ovrin file naming the refused log file, opens it with auto-log on, and
    // expects the reason in both the monitor and the program log, with no message box.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string logFile = (folder / c.name).string();
        const auto path = folder / "crafted.ovn";
        WriteOvrin(path, "Eve", "The cat sat.", logFile);
        Start();
        app->globals().gobjOptions.gbAutoLog = true;
        monitorView.text.clear();
        dialogs.nextFiles = {Choice(path)};
        app->main().Vocab_Open_Click();
        EXPECT_FALSE(ovrin().mobjLog().mbLogStatus());
        EXPECT_TRUE(mainView.buttons["btnRecord"].enabled);
        const std::string why =
            "Did not start logging conversation to " + logFile + ": " + c.reason + ".";
        EXPECT_NE(monitorView.text.find(why + "\r\n"), std::string::npos) << monitorView.text;
        EXPECT_NE(ProgramLog().find("Warn: " + why + "\r\n"), std::string::npos);
        EXPECT_TRUE(dialogs.msgBoxes.empty());
        EXPECT_EQ(ReadFile(folder / "notes.txt"), "keep\r\n");

        // Chosen by the user, the same file records.
        dialogs.nextFiles = {Choice(folder / c.name)};
        // The Record button takes its file from the dialog queue, and the same file is now
        // accepted.
        app->main().Toolbar1_ButtonClick("btnRecord");
        EXPECT_TRUE(ovrin().mobjLog().mbLogStatus());
        app.reset();
    }
    EXPECT_EQ(ReadFile(folder / ".profile"), "keep\r\n");
}

using ClosingTest = FileCommandsTest;

// Cancel keeps the conversation log, the program log and the monitor running. The same flag is
// reused, and No clears it so closing can go on.
TEST_F(ClosingTest, CancelInTheSavePromptKeepsEverythingRunning) {
    Start();
    const auto logFile = folder / "talk.txt";
    app->main().StartLog(logFile.string());
    Change();
    dialogs.nextAnswers = {mrCancel};
    bool cancel = false;
    app->main().Form_QueryUnload(cancel, kUnloadByUser);
    EXPECT_TRUE(cancel);
    EXPECT_TRUE(ovrin().mobjLog().mbLogStatus());
    EXPECT_TRUE(app->globals().gobjLog.mbLogStatus());
    EXPECT_FALSE(monitorView.unloaded);

    dialogs.nextAnswers = {mrNo};
    app->main().Form_QueryUnload(cancel, kUnloadByUser);
    EXPECT_FALSE(cancel);
    // Unloading stops both logs, and the monitor names the conversation log it stopped.
    app->main().Form_Unload();
    EXPECT_FALSE(ovrin().mobjLog().mbLogStatus());
    EXPECT_FALSE(app->globals().gobjLog.mbLogStatus());
    EXPECT_NE(monitorView.text.find("Stopped logging conversation to " + logFile.string()),
              std::string::npos);
}

// The toolbar keys run the same commands as the menus. Save names the anonymous ovrin after its
// file, New then asks nothing because that save cleared the changes, and Open loads the file back.
TEST_F(ClosingTest, ToolbarButtonsRunTheFileCommands) {
    Start();
    Change();
    const auto path = folder / "tool.ovn";
    dialogs.nextFiles = {Choice(path)};
    app->main().Toolbar1_ButtonClick("Save");
    EXPECT_EQ(LoadedName(path), "tool");
    app->main().Toolbar1_ButtonClick("New");
    EXPECT_EQ(mainView.caption, "Ovrin - Anonymous");
    dialogs.nextFiles = {Choice(path)};
    app->main().Toolbar1_ButtonClick("Open");
    EXPECT_EQ(mainView.caption, "Ovrin - tool");
}

}  // namespace
}  // namespace ovrin::test
