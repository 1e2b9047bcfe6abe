// Recovery copies of unsaved changes, start-up's offer to recover them, and Undo Import, over
// scripted views and a real recovery folder.
#include <gmock/gmock.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

#include "engine/ovrin.h"
#include "engine/sentence.h"
#include "graph/channels.h"
#include "persistence/ovn_reader.h"
#include "persistence/ovrin_snapshot.h"
#include "shell/browser_fixture.h"
#include "shell/main_window.h"
#include "shell/recovery.h"

namespace ovrin::test {
namespace {

// Builds a scripted file dialog answer from the full path and the bare file name.
FileDialogChoice Choice(const std::filesystem::path& path) {
    return {path.string(), path.filename().string()};
}

// The id of a process that has ended.
std::int64_t EndedProcess() {
    // The child exits at once, and waitpid reaps it, so the returned id no longer belongs to a
    // live process.
    const pid_t child = ::fork();
    if (child == 0) {
        ::_exit(0);
    }
    ::waitpid(child, nullptr, 0);
    return child;
}

class RecoveryTest : public BrowserTest {
  protected:
    std::filesystem::path recovery() const { return folder / "recovery"; }

    // The application is built with a recovery folder under the test folder. The fake timer is
    // installed before Start so that recovery uses it.
    Application& StartRecovering() {
        ShellViews views{mainView, monitorView, dialogs, help};
        views.vocab = &vocabView;
        views.settings = &settings;
        views.forms = &forms;
        ProgramFolders folders{folder.string(), {}};
        folders.strRecovery = recovery().string();
        app = std::make_unique<Application>(views, std::move(folders));
        app->main().RecoveryTimer(&timer);
        app->Start();
        return *app;
    }

    // Expiry is played out as a one-shot timer would do it: the timer must be running, it is
    // stopped, the handler runs, and Flush makes the writes finish before any file is read.
    void TimerRunsOut() {
        ASSERT_TRUE(timer.running);
        timer.running = false;
        app->main().tmrRecovery_Timer();
        app->main().Recovery()->Flush();
    }

    // Serialises an ovrin through quiet channels. Comparing these bytes is how the tests decide
    // that two states are the same.
    std::string Bytes(clsOvrin& ovrin) {
        std::string bytes;
        EXPECT_EQ(OvrinBytes(ovrin, quiet, bytes), kErrNone);
        return bytes;
    }

    // The folder's file names, sorted, or none if the folder does not exist yet.
    std::vector<std::string> RecoveryFiles() const {
        std::vector<std::string> names;
        if (std::filesystem::exists(recovery())) {
            for (const auto& entry : std::filesystem::directory_iterator(recovery())) {
                names.push_back(entry.path().filename().string());
            }
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    // The files a run leaves behind when it ends without closing.
    void LeaveCopy(const std::string& id, const std::string& bytes, const RecoveryInfo& info) {
        // The folder may not exist before the first copy is left in it.
        std::filesystem::create_directories(recovery());
        WriteFile(recovery() / (id + ".ovn"), bytes);
        WriteFile(recovery() / (id + ".info"), info.Text());
    }

    // An ovrin called Bob that knows one sentence, as bytes.
    std::string BobBytes() {
        // Uses a separate ovrin, outside the application, and tears it down after taking its
        // bytes.
        clsOvrin bob(quiet);
        bob.strName("Bob");
        std::string_view text = "Bob likes long walks.";
        bob.Analyze(GetSentenceTokens(text));
        std::string bytes = Bytes(bob);
        bob.TearDown();
        return bytes;
    }

    // Queues the answer to the save question. Closing with mode 0 must not be cancelled before
    // Form_Unload runs.
    void Close(MsgBoxResult answer) {
        dialogs.nextAnswers = {answer};
        bool cancel = false;
        app->main().Form_QueryUnload(cancel, 0);
        ASSERT_FALSE(cancel);
        app->main().Form_Unload();
    }

    Channels quiet;
    FakeTimer timer;
};

TEST_F(RecoveryTest, CopyIsWrittenWhenTheTimerRunsOutAfterAChangeAndNotBefore) {
    StartRecovering();
    EXPECT_FALSE(timer.running);
    // The first change starts the timer with the default 60 seconds, and no copy is written yet.
    Say("The cat sat on the mat.");
    ASSERT_TRUE(timer.running);
    EXPECT_EQ(timer.interval, std::chrono::seconds(60));
    EXPECT_TRUE(RecoveryFiles().empty());
    // A later change does not put the copy off.
    Say("The dog sat on the rug.");
    EXPECT_EQ(timer.starts, 1);

    TimerRunsOut();
    RecoveryFolder& copies = *app->main().Recovery();
    // The copy matches the current state, but writing it leaves the ovrin marked as changed.
    EXPECT_EQ(ReadFile(copies.CopyFile()), Bytes(ovrin()));
    EXPECT_TRUE(ovrin().bChangedFlag());
    EXPECT_EQ(mainView.caption, "Ovrin - Anonymous*");
    const auto info = RecoveryInfo::FromText(ReadFile(copies.InfoFile()));
    ASSERT_TRUE(info);
    EXPECT_EQ(info->strName, "Anonymous");
    // An unsaved ovrin has no file path, and the description records this process and a time
    // within a minute of now.
    EXPECT_EQ(info->strFilePath, "");
    EXPECT_EQ(info->lPid, ::getpid());
    EXPECT_NEAR(static_cast<double>(info->lTime), static_cast<double>(std::time(nullptr)), 60);
    // Only the owner may read a copy of the conversation.
    EXPECT_EQ(std::filesystem::status(copies.CopyFile()).permissions() &
                  (std::filesystem::perms::group_all | std::filesystem::perms::others_all),
              std::filesystem::perms::none);

    // The next change starts the timer again.
    Say("And then it rained.");
    EXPECT_TRUE(timer.running);
    EXPECT_EQ(timer.starts, 2);
    EXPECT_TRUE(dialogs.msgBoxes.empty());
}

TEST_F(RecoveryTest, SavingReplacingOrClosingWithNoRemovesTheCopy) {
    const std::pair<const char*, std::function<void()>> endings[] = {
        {"Save As",
         [&] {
             dialogs.nextFiles = {Choice(folder / "bob.ovn")};
             app->main().Vocab_Save_As_Click();
         }},
        {"New, not saving",
         [&] {
             dialogs.nextAnswers = {mrNo};
             app->main().Vocab_New_Click();
         }},
        {"closing, not saving", [&] { Close(mrNo); }},
    };
    for (const auto& [name, end] : endings) {
        SCOPED_TRACE(name);
        StartRecovering();
        Say("The cat sat on the mat.");
        TimerRunsOut();
        // A recovery copy, its description and its lock file are expected.
        ASSERT_EQ(RecoveryFiles().size(), 3u);  // the copy, its description, its lock
        end();
        EXPECT_TRUE(RecoveryFiles().empty());
        EXPECT_FALSE(timer.running);
        // Resetting the application per case makes each ending start from a fresh run.
        app.reset();
    }
}

TEST_F(RecoveryTest, AFailedSaveWhileClosingKeepsTheCopy) {
    StartRecovering();
    Say("The cat sat on the mat.");
    TimerRunsOut();
    // Yes, then a save that fails: the window stays open and the copy stays.
    dialogs.nextAnswers = {mrYes};
    // The folder does not exist, so the save after Yes fails and QueryUnload cancels the close.
    dialogs.nextFiles = {Choice(folder / "missing" / "bob.ovn")};
    bool cancel = false;
    app->main().Form_QueryUnload(cancel, 0);
    EXPECT_TRUE(cancel);
    EXPECT_TRUE(std::filesystem::exists(app->main().Recovery()->CopyFile()));
    // Should the program end all the same, the copy is brought up to date and stays.
    Say("Said after the copy.");
    // Unloading anyway rewrites the copy with the state that includes the later turn.
    app->main().Form_Unload();
    EXPECT_EQ(ReadFile(app->main().Recovery()->CopyFile()), Bytes(ovrin()));
}

TEST_F(RecoveryTest, RecoverySecondsSetsTheDelayAndABadValueKeepsTheDefault) {
    // "0" turns the timer off, while text that is not a number, a negative value or an empty value
    // falls back to 60.
    const std::pair<const char*, std::int64_t> cases[] = {
        {"15", 15}, {"0", 0}, {"abc", 60}, {"-3", 60}, {"", 60}};
    for (const auto& [text, seconds] : cases) {
        SCOPED_TRACE(text);
        settings.SaveSetting("Ovrin", "Options", "RecoverySeconds", text);
        // A fresh timer keeps the previous case's running state and interval from carrying over.
        timer = FakeTimer();
        StartRecovering();
        Say("The cat sat on the mat.");
        EXPECT_EQ(timer.running, seconds != 0);
        if (seconds != 0) {
            EXPECT_EQ(timer.interval, std::chrono::seconds(seconds));
        }
        EXPECT_TRUE(dialogs.msgBoxes.empty());
        app.reset();
    }
}

TEST_F(RecoveryTest, YesMakesTheCopyCurrentUnsavedAndBoundToItsFile) {
    const std::string bob = BobBytes();
    // The copy belongs to an ended process and records the file path of bob.ovn.
    LeaveCopy("1-ended", bob, {"Bob", (folder / "bob.ovn").string(), 1700000000, EndedProcess()});
    dialogs.nextAnswers = {mrYes};
    StartRecovering();
    app->main().OfferRecovery();

    ASSERT_EQ(dialogs.msgBoxes.size(), 1u);
    const MsgBoxShown& question = dialogs.msgBoxes[0];
    EXPECT_THAT(question.text, ::testing::StartsWith("Ovrin was not closed properly. Recover the "
                                                     "unsaved changes of Bob from 2023-11-1"));
    EXPECT_THAT(question.text, ::testing::EndsWith("?"));
    EXPECT_EQ(question.style, mbYesNoQuestion);
    // The loaded state matches the copy byte for byte, stays unsaved, and fills the vocabulary
    // view.
    EXPECT_EQ(Bytes(ovrin()), bob);
    EXPECT_EQ(mainView.caption, "Ovrin - Bob*");
    EXPECT_NE(vocabView.words.WithText("walks"), nullptr);
    // This run has taken the copy over.
    EXPECT_FALSE(std::filesystem::exists(recovery() / "1-ended.info"));
    EXPECT_EQ(ReadFile(app->main().Recovery()->CopyFile()), bob);

    // Save writes to the ovrin's own file without asking, and the copy goes.
    app->main().Vocab_Save_Click();
    EXPECT_TRUE(dialogs.fileRequests.empty());
    EXPECT_EQ(ReadFile(folder / "bob.ovn"), bob);
    EXPECT_TRUE(RecoveryFiles().empty());
}

TEST_F(RecoveryTest, NoDeletesACopyAndCopiesOfRunningProgramsAreNotOffered) {
    // Another program running now, with a copy of its own.
    RecoveryFolder running(recovery());
    // This process writes a copy and holds its lock, so the copy counts as belonging to a running
    // program.
    running.Write(BobBytes(), {"Running", "", 1700000300, ::getpid()});
    running.Flush();
    // A run that ended, and one whose process id a new process has since taken: it holds no
    // lock on its copy.
    LeaveCopy("1-ended", BobBytes(), {"Ended", "", 1700000200, EndedProcess()});
    // The recorded id is this process's, yet no lock is held on the copy, so it is offered like
    // the ended one.
    LeaveCopy("2-reused", BobBytes(), {"Reused", "", 1700000100, ::getpid()});
    dialogs.nextAnswers = {mrNo, mrNo};
    StartRecovering();
    app->main().OfferRecovery();

    ASSERT_EQ(dialogs.msgBoxes.size(), 2u);
    EXPECT_THAT(dialogs.msgBoxes[0].text, ::testing::HasSubstr(" of Ended from "));
    EXPECT_THAT(dialogs.msgBoxes[1].text, ::testing::HasSubstr(" of Reused from "));
    EXPECT_EQ(mainView.caption, "Ovrin - Anonymous");
    EXPECT_FALSE(std::filesystem::exists(recovery() / "1-ended.ovn"));
    EXPECT_FALSE(std::filesystem::exists(recovery() / "2-reused.ovn"));
    EXPECT_TRUE(std::filesystem::exists(running.CopyFile()));
    // Removing the running copy's files leaves the folder empty.
    running.Remove();
    EXPECT_TRUE(RecoveryFiles().empty());
}

TEST_F(RecoveryTest, AnUnansweredQuestionKeepsTheCopyForTheNextStart) {
    LeaveCopy("1-ended", BobBytes(), {"Bob", "", 1700000000, EndedProcess()});
    // Cancel answers neither Yes nor No, so the copy stays and is still listed as an orphan.
    dialogs.nextAnswers = {mrCancel};
    StartRecovering();
    app->main().OfferRecovery();
    EXPECT_EQ(mainView.caption, "Ovrin - Anonymous");
    EXPECT_TRUE(std::filesystem::exists(recovery() / "1-ended.ovn"));
    EXPECT_EQ(RecoveryFolder(recovery()).Orphans().size(), 1u);
}

TEST_F(RecoveryTest, DamagedCopyIsReportedAndKept) {
    // The copy's bytes are not an ovrin, so after Yes a loading error follows and the copy is
    // kept.
    LeaveCopy("1-ended", "not an ovrin", {"Bob", "", 1700000000, EndedProcess()});
    dialogs.nextAnswers = {mrYes};
    StartRecovering();
    app->main().OfferRecovery();
    ASSERT_EQ(dialogs.msgBoxes.size(), 2u);
    EXPECT_EQ(dialogs.msgBoxes[1].title, "Loading Error");
    EXPECT_EQ(mainView.caption, "Ovrin - Anonymous");
    EXPECT_TRUE(std::filesystem::exists(recovery() / "1-ended.ovn"));
}

class UndoImportTest : public RecoveryTest {
  protected:
    void Import(const std::string& text) {
        const auto path = folder / "import.txt";
        WriteFile(path, text);
        dialogs.nextFiles = {Choice(path)};
        app->main().Import_Text_Click();
    }
    // The menu entry's value is whether Undo Import is enabled.
    bool UndoEnabled() { return mainView.menus["mnuTools_UndoImport"]; }
};

TEST_F(UndoImportTest, UndoImportRestoresTheOvrinExactlyWithItsConversationMemory) {
    StartAll();
    Say("The quick brown fox jumps over the lazy dog.");
    Say("Foxes and dogs are friends.");
    // The serialised bytes, the conversation memory, the panels and the row count are captured
    // before the import to compare after Undo.
    const std::string before = Bytes(ovrin());
    const clsOvrin::ConversationNumbers memory = ovrin().ConversationMemory();
    const auto panels = mainView.panels;
    const std::size_t rows = vocabView.words.rows.size();

    Import("Elephants remember everything.\nGiraffes reach the highest leaves.\n");
    ASSERT_NE(Bytes(ovrin()), before);
    EXPECT_TRUE(UndoEnabled());
    EXPECT_NE(vocabView.words.WithText("elephants"), nullptr);

    app->main().mnuTools_UndoImport_Click();
    EXPECT_EQ(Bytes(ovrin()), before);
    const clsOvrin::ConversationNumbers restored = ovrin().ConversationMemory();
    EXPECT_EQ(restored.prevReplyCon, memory.prevReplyCon);
    EXPECT_EQ(restored.lastReplyCon, memory.lastReplyCon);
    EXPECT_EQ(restored.lastSentenceCon, memory.lastSentenceCon);
    // The last sentence's memory is set, so the equality above compares real values.
    ASSERT_TRUE(restored.lastSentenceCon);
    EXPECT_EQ(mainView.panels, panels);
    EXPECT_EQ(mainView.caption, "Ovrin - Anonymous*");
    EXPECT_EQ(vocabView.words.rows.size(), rows);
    EXPECT_EQ(vocabView.words.WithText("elephants"), nullptr);
    EXPECT_FALSE(UndoEnabled());
}

TEST_F(UndoImportTest, UndoKeepsContextualLinksOfWordsExcludedAfterTheyWereLearned) {
    StartAll();
    // A minimum size of 1 with exclusion off lets "the" form contextual links during the first
    // import.
    ovrin().nMinConSize(1);
    ovrin().bExclude(false);
    Import("the cat.\nthe dog.\n");
    // "the" is in the exclusion list; links it made before stay until the ovrin is reopened.
    ovrin().bExclude(true);
    ASSERT_GT(ovrin().colVocab().Find("the")->colConLinks().Count(), 0);
    const std::string before = Bytes(ovrin());
    Import("a bird.\n");
    app->main().mnuTools_UndoImport_Click();
    // Undo must restore those links exactly, even though "the" is now excluded.
    EXPECT_EQ(Bytes(ovrin()), before);
}

TEST_F(UndoImportTest, ATurnNewOrOpenEndsUndoImport) {
    const auto file = folder / "saved.ovn";
    WriteFile(file, BobBytes());
    const std::pair<const char*, std::function<void()>> enders[] = {
        {"a turn", [&] { Say("Hello there."); }},
        {"New",
         [&] {
             dialogs.nextAnswers = {mrNo};
             app->main().Vocab_New_Click();
         }},
        {"Open",
         [&] {
             dialogs.nextAnswers = {mrNo};
             dialogs.nextFiles = {Choice(file)};
             app->main().Vocab_Open_Click();
         }},
    };
    // Each action ends Undo Import, and a later Undo click changes nothing.
    for (const auto& [name, end] : enders) {
        SCOPED_TRACE(name);
        StartAll();
        Import("Elephants remember everything.\n");
        ASSERT_TRUE(UndoEnabled());
        end();
        EXPECT_FALSE(UndoEnabled());
        const std::string after = Bytes(ovrin());
        app->main().mnuTools_UndoImport_Click();
        EXPECT_EQ(Bytes(ovrin()), after);
        app.reset();
    }
}

TEST_F(UndoImportTest, UndoAfterASaveLeavesTheOvrinUnsavedAndRecordingGoesOn) {
    StartAll();
    const auto talk = folder / "talk.txt";
    dialogs.nextFiles = {Choice(talk)};
    // Recording is started before the save so the test can check that Undo leaves it running.
    app->main().Toolbar1_ButtonClick("btnRecord");
    Say("The cat sat on the mat.");
    dialogs.nextFiles = {Choice(folder / "cat.ovn")};
    app->main().Vocab_Save_As_Click();
    // Save As clears the changed flag, so this state matches the file.
    ASSERT_FALSE(ovrin().bChangedFlag());
    const std::string before = Bytes(ovrin());

    Import("Elephants remember everything.\n");
    app->main().Vocab_Save_Click();
    app->main().mnuTools_UndoImport_Click();
    // The bytes return to the saved state, while the file now holds the import.
    EXPECT_EQ(Bytes(ovrin()), before);
    // The file holds the import: the ovrin in memory now differs from it.
    EXPECT_TRUE(ovrin().bChangedFlag());
    EXPECT_EQ(mainView.caption, "Ovrin - cat*");
    Say("Still recording.");
    EXPECT_THAT(ReadFile(talk), ::testing::HasSubstr("User: Still recording."));
    EXPECT_TRUE(mainView.buttons["btnStop"].enabled);
}

}  // namespace
}  // namespace ovrin::test
