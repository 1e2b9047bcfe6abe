/*
 * Tests for the shell's main window, driven through the ShellTest fixture. Start, or
 * Make(...).Start() with chosen folders, brings the application up, and Say feeds one conversation
 * turn. The fake views mainView, monitorView, dialogs and help record what the window, the
 * monitor, the message boxes and help would show. The cases cover start-up settings and where the
 * program log goes, a turn and its transcript, the caption and status panels, showing and hiding
 * the monitor, closing, the channels the engine talks through, and StripQuotes. Fixture state set
 * before Start, such as monitorView.visible, shapes start-up.
 */
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/ovrin.h"
#include "shell/general.h"
#include "shell/main_window.h"
#include "shell/shell_fixture.h"

namespace ovrin::test {
namespace {

// Ninety-two dashes and CRLF. Start-up writes one of these, and NewOvrin adds another, so every
// expected transcript is built on it.
const std::string kSeparator = std::string(92, '-') + "\r\n";

using StartUpTest = ShellTest;

TEST_F(StartUpTest, WithoutCommandLineShowsANewOvrinAndOneSeparator) {
    Start();
    EXPECT_EQ(mainView.conversation, kSeparator);
    EXPECT_EQ(mainView.caption, "Ovrin - Anonymous");
    EXPECT_EQ(mainView.panels[1], "Words: 0");
    EXPECT_EQ(mainView.panels[2], "Ordinary Links: 0");
    EXPECT_EQ(mainView.panels[3], "Contextual Links: 0");
    // The pointers are compared, so the new Ovrin must use the globals' exclusions object itself.
    EXPECT_EQ(ovrin().mcolExclusions(), &app->globals().gobjExclusions);
}

TEST_F(StartUpTest, OpensTheProgramLogAndAppliesTheDefaultSettings) {
    Start();
    const std::string programFolder = folder.string();
    EXPECT_TRUE(app->globals().gobjLog.mbLogStatus());
    EXPECT_EQ(app->globals().gobjLog.mstrLogPath, programFolder + "/");
    EXPECT_EQ(app->globals().gobjLog.mstrLogTitle, "Ovrin.log");
    EXPECT_TRUE(std::filesystem::exists(folder / "Ovrin.log"));
    EXPECT_EQ(help.helpFile, programFolder + "/Ovrin.hlp");

    const clsOptions& options = app->globals().gobjOptions;
    EXPECT_EQ(options.meRepLevel, rlHigh);
    EXPECT_EQ(options.geAppendLog, -1);
    EXPECT_FALSE(options.gbAutoLog);
    EXPECT_TRUE(options.gbSpeakOnLoad);
    EXPECT_EQ(app->main().mstrExclPath, programFolder + "/rules/");
    EXPECT_EQ(app->main().mstrExclFileTitle, "exclude.txt");
    EXPECT_EQ(mainView.left, 0);
    EXPECT_EQ(mainView.top, 1140);
    EXPECT_EQ(monitorView.left, 6825);
    EXPECT_EQ(monitorView.top, 6255);
    EXPECT_FALSE(monitorView.visible);
    EXPECT_FALSE(mainView.buttons["btnViewMonitor"].pressed);
}

TEST_F(StartUpTest, ProgramLogReplacesTheLastRunsLog) {
    // A log from an earlier run is seeded here. Afterwards the file holds only this run's line, so
    // start-up truncates rather than appends.
    std::ofstream(folder / "Ovrin.log") << "old run\r\n";
    Start();
    app->channels().Log("started", ltInfo);
    // The log is finished with Ferme before it is read, so the file holds everything written.
    app->globals().gobjLog.Ferme();
    // An ltInfo entry is written as "Info: " plus the text and CRLF.
    EXPECT_EQ(ReadFile(folder / "Ovrin.log"), "Info: started\r\n");
}

TEST_F(StartUpTest, ProgramLogGoesToTheUserDataFolderWhenTheProgramFolderFails) {
    const auto userData = folder / "data";
    std::filesystem::create_directory(userData);
    // The first folder does not exist, so the log cannot open there and falls back to the second
    // folder. The rules path still uses the first folder.
    Make({(folder / "missing").string(), userData.string()}).Start();
    EXPECT_TRUE(app->globals().gobjLog.mbLogStatus());
    EXPECT_TRUE(std::filesystem::exists(userData / "Ovrin.log"));
    // Nothing else moves: rules and help are still looked for in the program folder.
    EXPECT_EQ(app->main().mstrExclPath, (folder / "missing").string() + "/rules/");
}

TEST_F(StartUpTest, InstalledProgramLogsOnlyToTheUserDataFolder) {
    // An installation's program folder may be writable (by the administrator) but is the
    // system's: the log stays out of it.
    const auto userData = folder / "data";
    std::filesystem::create_directory(userData);
    // With the third value false, the log goes only to the user-data folder, even though the
    // program folder exists.
    Make({folder.string(), userData.string(), false}).Start();
    EXPECT_TRUE(std::filesystem::exists(userData / "Ovrin.log"));
    EXPECT_FALSE(std::filesystem::exists(folder / "Ovrin.log"));
    EXPECT_EQ(app->main().mstrExclPath, folder.string() + "/rules/");
}

using TurnTest = ShellTest;

TEST_F(TurnTest, EmptyInputGivesAUserLineAndAReplyLineAndLearnsNothing) {
    Start();
    // Empty input still echoes an empty "User: " line and gets the canned reply. Nothing is
    // learnt, so the caption stays without a star.
    Say("");
    EXPECT_EQ(mainView.conversation, kSeparator + "User: \r\nAnonymous: Please say something!\r\n");
    EXPECT_EQ(ovrin().colVocab().lWordsCount(), 0);
    EXPECT_EQ(mainView.caption, "Ovrin - Anonymous");
}

TEST_F(TurnTest, TwoSentencesAreLearntInOrderBeforeOneReply) {
    Start();
    // This gives six words: the, cat, sat, did, it and purr?. The sentence-ending period is not
    // kept on "sat", but the question mark stays on "purr?".
    Say("The cat sat. Did it purr?");
    const std::string said = kSeparator + "User: The cat sat. Did it purr?\r\nAnonymous: ";
    ASSERT_EQ(mainView.conversation.substr(0, said.size()), said);
    // The reply is made of what was learnt, on one line.
    const std::string reply = mainView.conversation.substr(said.size());
    // The reply is one line when its first CRLF is its last two characters.
    EXPECT_EQ(reply.find("\r\n"), reply.size() - 2);
    EXPECT_NE(reply, "Please say something!\r\n");
    EXPECT_TRUE(mainView.input.empty());
    const clsVocab& vocab = ovrin().colVocab();
    EXPECT_EQ(vocab.lWordsCount(), 6);
    // Each sentence's words are numbered last word first, the first sentence first.
    ASSERT_NE(vocab.Find("sat"), nullptr);
    // Numbering runs last word first: sat=1, cat=2, the=3, then purr?=4, it=5, did=6.
    EXPECT_EQ(vocab.Find("sat")->nNoNo(), 1);
    ASSERT_NE(vocab.Find("purr?"), nullptr);
    EXPECT_EQ(vocab.Find("purr?")->nNoNo(), 4);
    // Learning marks the Ovrin changed, so a star follows the name.
    EXPECT_EQ(mainView.caption, "Ovrin - Anonymous*");
    EXPECT_EQ(mainView.panels[1], "Words: 6");
    EXPECT_EQ(mainView.panels[2], "Ordinary Links: " + std::to_string(vocab.lOrdOccsCount()));
    EXPECT_GT(vocab.lOrdOccsCount(), 0);
}

TEST_F(TurnTest, LineBreakStaysInTheUserLineAndEndsASentence) {
    Start();
    // The CRLF ends the first sentence, giving hello, there, how, are and you, which makes five
    // words. "How" is lower-cased as a sentence start.
    Say("Hello there\r\nHow are you");
    const std::string said = kSeparator + "User: Hello there\r\nHow are you\r\nAnonymous: ";
    EXPECT_EQ(mainView.conversation.substr(0, said.size()), said);
    // Both sentences start with a lower-cased first word.
    EXPECT_NE(ovrin().colVocab().Find("hello"), nullptr);
    EXPECT_EQ(ovrin().colVocab().Find("how")->strWord(), "how");
    EXPECT_EQ(ovrin().colVocab().lWordsCount(), 5);
}

TEST_F(TurnTest, TranscriptLinesReachTheConversationLogOnlyWhileItRecords) {
    Start();
    Say("Not recorded.");
    const auto logPath = (folder / "talk.txt").string();
    // Recording starts only after the first turn, so "Not recorded." never reaches the file.
    ASSERT_EQ(ovrin().mobjLog().Oublier(logPath, 0, false), kErrNone);
    const std::size_t before = mainView.conversation.size();
    Say("Recorded.");
    ovrin().mobjLog().Ferme();
    // The file must equal exactly the transcript text added since recording began.
    EXPECT_EQ(ReadFile(logPath), mainView.conversation.substr(before));
    // The 28 characters are "User: " (6), "Recorded." (9), CRLF (2) and "Anonymous: " (11).
    EXPECT_EQ(ReadFile(logPath).substr(0, 28), "User: Recorded.\r\nAnonymous: ");
}

using StatusTest = ShellTest;

TEST_F(StatusTest, TitleShowsTheNameAndAStarOnlyWhileChanged) {
    Start();
    ovrin().strName("Bob");
    ovrin().bChangedFlag(true);
    // The caption changes only when UpdateStatus is called, so each flag change is followed by it.
    app->main().UpdateStatus();
    EXPECT_EQ(mainView.caption, "Ovrin - Bob*");
    ovrin().bChangedFlag(false);
    app->main().UpdateStatus();
    EXPECT_EQ(mainView.caption, "Ovrin - Bob");
}

TEST_F(StatusTest, ContextualPanelReadsNotApplicableWhenContextualIsOff) {
    Start();
    // This sets the contextual count directly to 7. Turning contextual off replaces the number
    // with N/A, even though the count is still held.
    ovrin().colVocab().lConOccsCount(7);
    app->main().UpdateStatus();
    EXPECT_EQ(mainView.panels[3], "Contextual Links: 7");
    ovrin().bContextual(false);
    app->main().UpdateStatus();
    EXPECT_EQ(mainView.panels[3], "Contextual Links: N/A");
}

TEST_F(StatusTest, NewOvrinReplacesTheCurrentOneAndAddsASeparator) {
    Start();
    Say("Something to forget.");
    const clsOvrin* before = &ovrin();
    // A new object replaces the old one, and its address differs. The transcript keeps the old
    // turn and ends with a fresh separator.
    app->main().NewOvrin(app->globals().gobjOvrin);
    EXPECT_NE(&ovrin(), before);
    EXPECT_EQ(ovrin().colVocab().lWordsCount(), 0);
    EXPECT_EQ(mainView.caption, "Ovrin - Anonymous");
    EXPECT_EQ(mainView.panels[1], "Words: 0");
    // The transcript keeps the whole run.
    const std::string said = kSeparator + "User: Something to forget.\r\nAnonymous: ";
    EXPECT_EQ(mainView.conversation.substr(0, said.size()), said);
    EXPECT_EQ(mainView.conversation.substr(mainView.conversation.size() - kSeparator.size()),
              kSeparator);
}

using WindowsTest = ShellTest;

TEST_F(WindowsTest, MonitorButtonShowsAndHidesTheMonitor) {
    Start();
    // ToggleButton flips the button's pressed state first. The click handler then shows or hides
    // the monitor to match it.
    mainView.ToggleButton("btnViewMonitor");
    app->main().Toolbar1_ButtonClick("btnViewMonitor");
    EXPECT_TRUE(monitorView.visible);
    mainView.ToggleButton("btnViewMonitor");
    app->main().Toolbar1_ButtonClick("btnViewMonitor");
    EXPECT_FALSE(monitorView.visible);
}

TEST_F(WindowsTest, ViewMenuShowsTheMonitorAndLeavesTheButtonAlone) {
    Start();
    // The menu shows the monitor without pressing the button. A later button press therefore shows
    // a window that is already visible.
    app->main().mnuView_Monitor_Click();
    EXPECT_TRUE(monitorView.visible);
    EXPECT_FALSE(mainView.buttons["btnViewMonitor"].pressed);
    // The next click presses the button and shows the window, which is already shown.
    mainView.ToggleButton("btnViewMonitor");
    app->main().Toolbar1_ButtonClick("btnViewMonitor");
    EXPECT_TRUE(monitorView.visible);
}

TEST_F(WindowsTest, AMonitorShownAtStartUpPressesItsButton) {
    // The monitor is marked visible before start-up, and start-up presses the button to match.
    monitorView.visible = true;
    Start();
    EXPECT_TRUE(mainView.buttons["btnViewMonitor"].pressed);
}

TEST_F(WindowsTest, ClosingTheMonitorReleasesItsButton) {
    Start();
    mainView.ToggleButton("btnViewMonitor");
    app->main().Toolbar1_ButtonClick("btnViewMonitor");
    bool cancel = false;
    // A user close of the monitor is cancelled and turned into a hide, and the toolbar button is
    // released.
    app->monitor().Form_QueryUnload(cancel, kUnloadByUser);
    EXPECT_TRUE(cancel);
    EXPECT_FALSE(monitorView.visible);
    EXPECT_FALSE(mainView.buttons["btnViewMonitor"].pressed);
}

TEST_F(WindowsTest, ExitAsksTheWindowToCloseAndUnloadClosesLogAndWindows) {
    Start();
    // Exit_Click only asks the window to close, which is counted once. The real closing happens in
    // Form_QueryUnload and Form_Unload.
    app->main().Exit_Click();
    EXPECT_EQ(mainView.closeRequests, 1);
    bool cancel = false;
    app->main().Form_QueryUnload(cancel, kUnloadByUser);
    EXPECT_FALSE(cancel);
    // Unloading closes the program log and unloads the monitor.
    app->main().Form_Unload();
    EXPECT_FALSE(app->globals().gobjLog.mbLogStatus());
    EXPECT_TRUE(monitorView.unloaded);
}

using ChannelsTest = ShellTest;

TEST_F(ChannelsTest, ModelCallsReachMonitorProgramLogAndMessageBoxes) {
    Start();
    // At level rlLow, an rlLow message reaches the monitor, while an rlMedium one is dropped.
    app->globals().gobjOptions.meRepLevel = rlLow;
    app->channels().Output("shown", rlLow);
    app->channels().Output("filtered", rlMedium);
    EXPECT_EQ(monitorView.text, "shown\r\n");

    // The fake dialog returns the queued answer. The message box records its text, its style and
    // an empty title.
    dialogs.nextAnswers.push_back(mrNo);
    EXPECT_EQ(app->channels().MsgBox("clsVocab:Edit - trouble", mbYesNoCancelWarning), mrNo);
    ASSERT_EQ(dialogs.msgBoxes.size(), 1u);
    EXPECT_EQ(dialogs.msgBoxes[0].text, "clsVocab:Edit - trouble");
    EXPECT_EQ(dialogs.msgBoxes[0].style, mbYesNoCancelWarning);
    EXPECT_EQ(dialogs.msgBoxes[0].title, "");

    // An ltWarn entry is written with a "Warn: " prefix.
    app->channels().Log("a fault", ltWarn);
    app->globals().gobjLog.Ferme();
    EXPECT_EQ(ReadFile(folder / "Ovrin.log"), "Warn: a fault\r\n");
}

TEST_F(ChannelsTest, LearningTalksThroughTheShellsChannels) {
    Start();
    // The engine's contextual messages, when it sends them, arrive at the monitor; the
    // browser hooks go to the do-nothing browser without harm.
    Say("One two three.");
    // Two sentences of three new words each give six words.
    Say("Four five six.");
    EXPECT_EQ(ovrin().colVocab().lWordsCount(), 6);
}

// Each case checks the leading and trailing quote on its own. A single quote empties the string,
// an inner quote is left alone, and only one quote is removed from each end.
TEST(StripQuotesTest, DropsOneLeadingAndOneTrailingQuote) {
    struct Case {
        std::string in, out;
    };
    const std::vector<Case> cases = {
        {"\"/home/a b/bob.ovn\"", "/home/a b/bob.ovn"},
        {"/home/a b/bob.ovn", "/home/a b/bob.ovn"},
        {"\"", ""},
        {"\"\"", ""},
        {"", ""},
        {"a\"b", "a\"b"},
        {"\"\"x\"\"", "\"x\""},
        {"x\"", "x"},
    };
    for (const Case& c : cases) {
        // The input is streamed into the failure message so a failing case can be identified.
        EXPECT_EQ(StripQuotes(c.in), c.out) << c.in;
    }
}

}  // namespace
}  // namespace ovrin::test
