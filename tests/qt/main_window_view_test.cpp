// The real main window and monitor, driven by keys and clicks: the wiring from widgets to
// controllers and back.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QScrollBar>
#include <QIcon>
#include <QImage>
#include <QDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <deque>
#include <filesystem>
#include <fstream>
#include <memory>

#include "qt/dialogs.h"
#include "qt/help.h"
#include "qt/main_window_view.h"
#include "qt/monitor_window_view.h"
#include "qt/progress_dialog.h"
#include "shell/application.h"

namespace ovrin::qt {
namespace {

// The separator is 92 hyphens and a newline; a new conversation area holds exactly one.
const QString kSeparator = QString(92, QLatin1Char('-')) + QLatin1Char('\n');

// The real dialogs, except that the file dialogs answer from a queue (Cancel when empty).
class ScriptedFileDialogs : public Dialogs {
public:
    using Dialogs::Dialogs;
    // Open and Save both answer with the next queued path and ignore the request.
    std::optional<FileDialogChoice> ShowOpen(const FileDialogRequest&) override { return Next(); }
    std::optional<FileDialogChoice> ShowSave(const FileDialogRequest&) override { return Next(); }

    std::deque<std::filesystem::path> nextFiles;

private:
    // An empty queue gives nullopt, which the caller takes as Cancel; a choice carries the full
    // path and the bare file name.
    std::optional<FileDialogChoice> Next() {
        if (nextFiles.empty()) {
            return std::nullopt;
        }
        const std::filesystem::path path = nextFiles.front();
        nextFiles.pop_front();
        return FileDialogChoice{path.string(), path.filename().string()};
    }
};

class MainWindowViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "ovrin-qtview-XXXXXX").string();
        // mkdtemp replaces the Xs in place, giving a fresh folder that no other run uses.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        std::filesystem::create_directory(folder / "rules");
        // The rules folder and its file exist before the Application is built and started.
        std::ofstream(folder / "rules" / "exclude.txt") << "the\r\n";
        mainView = std::make_unique<MainWindowView>();
        monitorView = new MonitorWindowView(mainView.get());
        dialogs = std::make_unique<ScriptedFileDialogs>(mainView.get());
        // The views are attached to the application's controllers before Start, so that whatever
        // Start shows reaches the widgets.
        app = std::make_unique<Application>(
            ShellViews{*mainView, *monitorView, *dialogs, help},
            ProgramFolders{folder.string(), {}});
        mainView->Attach(&app->main());
        monitorView->Attach(&app->monitor());
        app->Start();
        mainView->show();
        // Waiting for exposure lets the key and mouse events that follow reach a shown window.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(mainView.get()));
    }
    void TearDown() override {
        // The views are detached before the application is destroyed, and the application is
        // destroyed before the main window, because it was built with references to the views.
        mainView->Attach(nullptr);
        monitorView->Attach(nullptr);
        app.reset();
        mainView.reset();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    QWidget* ToolbarWidget(const QString& key) {
        QToolBar* toolbar = mainView->findChild<QToolBar*>(QStringLiteral("Toolbar1"));
        // The toolbar is found by its object name; widgetForAction gives the button widget that a
        // mouse click needs.
        return toolbar->widgetForAction(mainView->toolbarButton(key));
    }

    std::filesystem::path folder;
    std::unique_ptr<MainWindowView> mainView;
    MonitorWindowView* monitorView = nullptr;  // owned by the main window
    std::unique_ptr<ScriptedFileDialogs> dialogs;
    Help help;
    std::unique_ptr<Application> app;
};

TEST_F(MainWindowViewTest, StartsWithTheNewOvrinsTitleSeparatorAndPanels) {
    EXPECT_EQ(mainView->windowTitle(), QStringLiteral("Ovrin - Anonymous"));
    EXPECT_EQ(mainView->conversationArea()->toPlainText(), kSeparator);
    EXPECT_EQ(mainView->statusPanel(1)->text(), QStringLiteral("Words: 0"));
    EXPECT_EQ(mainView->statusPanel(2)->text(), QStringLiteral("Ordinary Links: 0"));
    EXPECT_EQ(mainView->statusPanel(3)->text(), QStringLiteral("Contextual Links: 0"));
    EXPECT_EQ(mainView->toolbarButton(QStringLiteral("btnViewMonitor"))->toolTip(),
              QStringLiteral("Toggle the monitor view"));
    QStringList menus;
    for (QAction* menu : mainView->menuBar()->actions()) {
        menus << menu->text();
    }
    // The texts keep their "&" mnemonic markers.
    EXPECT_EQ(menus, (QStringList{"&File", "&View", "&Ovrin", "&Tools", "&Help"}));
}

TEST_F(MainWindowViewTest, EnterSaysTheSentenceAndShowsBothLinesAndTheCounts) {
    QTest::keyClicks(mainView->inputArea(), QStringLiteral("The cat sat."));
    // Return sends the input: the expected transcript is the separator, the user's line, then the
    // ovrin's reply.
    QTest::keyClick(mainView->inputArea(), Qt::Key_Return);
    const QString transcript = mainView->conversationArea()->toPlainText();
    EXPECT_TRUE(transcript.startsWith(kSeparator + QStringLiteral("User: The cat sat.\nAnonymous: ")))
        << transcript.toStdString();
    EXPECT_TRUE(transcript.endsWith(QLatin1Char('\n')));
    // "User: The cat sat.\nAnonymous: " has 19 + 11 = 30 characters, so a longer transcript means
    // the reply is not empty.
    EXPECT_GT(transcript.size(), kSeparator.size() + 30);
    EXPECT_TRUE(mainView->inputArea()->toPlainText().isEmpty());
    // The asterisk marks unsaved changes after the turn.
    EXPECT_EQ(mainView->windowTitle(), QStringLiteral("Ovrin - Anonymous*"));
    EXPECT_EQ(mainView->statusPanel(1)->text(), QStringLiteral("Words: 3"));
    EXPECT_EQ(mainView->statusPanel(2)->text(), QStringLiteral("Ordinary Links: 6"));
}

TEST_F(MainWindowViewTest, CtrlEnterBreaksTheLineAndAccentsSurviveTheEdge) {
    // QTest types ASCII keys only; the accented word is put in as an input method would.
    mainView->inputArea()->insertPlainText(QStringLiteral("Caf\u00e9 ouvert"));
    // Ctrl+Return adds a line break instead of sending.
    QTest::keyClick(mainView->inputArea(), Qt::Key_Return, Qt::ControlModifier);
    QTest::keyClicks(mainView->inputArea(), QStringLiteral("Oui"));
    // InputText gives Latin-1 bytes with CRLF breaks: é becomes "\xe9" and the break "\r\n".
    EXPECT_EQ(mainView->InputText(), "Caf\xe9 ouvert\r\nOui");
    // The keypad's Enter sends as Return does; the transcript shows the break as a plain newline.
    QTest::keyClick(mainView->inputArea(), Qt::Key_Enter);
    EXPECT_TRUE(mainView->conversationArea()->toPlainText().startsWith(
        kSeparator + QStringLiteral("User: Caf\u00e9 ouvert\nOui\nAnonymous: ")));
    // The vocabulary holds the word lowercased, in Latin-1.
    EXPECT_NE(app->globals().gobjOvrin->colVocab().Find("caf\xe9"), nullptr);
}

TEST_F(MainWindowViewTest, MonitorButtonTogglesTheMonitorAndItsCloseBoxReleasesTheButton) {
    QAction* button = mainView->toolbarButton(QStringLiteral("btnViewMonitor"));
    QTest::mouseClick(ToolbarWidget(QStringLiteral("btnViewMonitor")), Qt::LeftButton);
    EXPECT_TRUE(button->isChecked());
    EXPECT_TRUE(monitorView->isVisible());
    QTest::mouseClick(ToolbarWidget(QStringLiteral("btnViewMonitor")), Qt::LeftButton);
    EXPECT_FALSE(button->isChecked());
    EXPECT_FALSE(monitorView->isVisible());

    QTest::mouseClick(ToolbarWidget(QStringLiteral("btnViewMonitor")), Qt::LeftButton);
    // Closing the monitor by its close box also unchecks the toolbar button.
    monitorView->close();
    EXPECT_FALSE(monitorView->isVisible());
    EXPECT_FALSE(button->isChecked());
}

TEST_F(MainWindowViewTest, MonitorShowsMessagesAndKeepsTheNewestLines) {
    // Of 10002 messages the oldest two are dropped, so 10000 message lines and the empty last
    // block make 10001 blocks.
    for (int i = 1; i <= 10002; ++i) {
        app->channels().Output("message " + std::to_string(i), rlHigh);
    }
    const QString text = monitorView->outputArea()->toPlainText();
    EXPECT_TRUE(text.startsWith(QStringLiteral("message 3\n")));
    EXPECT_TRUE(text.endsWith(QStringLiteral("message 10002\n")));
    // The last block is the empty line after the newest message.
    EXPECT_EQ(monitorView->outputArea()->document()->blockCount(), 10001);
}

TEST_F(MainWindowViewTest, MonitorScrollsByKeys) {
    // The monitor is shown so its scroll bar has a range to check.
    monitorView->Show();
    for (int i = 1; i <= 300; ++i) {
        app->channels().Output("message " + std::to_string(i), rlHigh);
    }
    QPlainTextEdit* output = monitorView->outputArea();
    QScrollBar* bar = output->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 10);
    const int nearEnd = bar->maximum() - 1;  // the caret's line in view, after the last break
    EXPECT_GE(bar->value(), nearEnd);
    QTest::keyClick(output, Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(bar->value(), 0);
    QTest::keyClick(output, Qt::Key_PageDown);
    EXPECT_GT(bar->value(), 0);
    QTest::keyClick(output, Qt::Key_End, Qt::ControlModifier);
    EXPECT_GE(bar->value(), nearEnd);
    QTest::keyClick(output, Qt::Key_PageUp);
    EXPECT_LT(bar->value(), nearEnd);
}

TEST_F(MainWindowViewTest, TheRecordButtonShowsARedDotWhereTheThemeHasNoRecordIcon) {
    // Skipped where the theme provides the icon; otherwise the drawn icon must be strongly red in
    // the middle and transparent near its corner.
    if (QIcon::hasThemeIcon(QStringLiteral("media-record"))) {
        GTEST_SKIP() << "the icon theme has its own record icon";
    }
    const QImage picture =
        mainView->toolbarButton(QStringLiteral("btnRecord"))->icon().pixmap(32, 32).toImage();
    const QColor middle = picture.pixelColor(16, 16);
    EXPECT_GT(middle.red(), 180);
    EXPECT_LT(middle.green(), 80);
    EXPECT_EQ(picture.pixelColor(1, 1).alpha(), 0);
}

TEST(FileDialogTest, StartsInTheHomeFolderUntilAFolderIsStored) {
    // An empty stored folder gives the home folder; a stored one comes back unchanged, trailing
    // slash included.
    EXPECT_EQ(InitialFolder(""), QDir::homePath());
    EXPECT_EQ(InitialFolder("/srv/ovrins/"), QStringLiteral("/srv/ovrins/"));
}

TEST_F(MainWindowViewTest, MonitorTrimsShownAndCollectedLinesAlike) {
    // next runs on across calls to send, so the message numbers continue.
    int next = 1;
    const auto send = [&](int count) {
        for (int i = 0; i < count; ++i, ++next) {
            app->channels().Output("message " + std::to_string(next), rlHigh);
        }
    };
    send(6000);
    // 6000 lines plus the empty last block.
    EXPECT_EQ(monitorView->outputArea()->document()->blockCount(), 6001);
    send(6000);  // trims lines already shown
    QString text = monitorView->outputArea()->toPlainText();
    // After 12000 messages the newest 10000 start at message 2001.
    EXPECT_TRUE(text.startsWith(QStringLiteral("message 2001\n")));
    send(10500);  // trims every shown line and some collected ones
    // Processing pending events lets collected lines reach the widget before its text is read;
    // after 22500 messages the newest 10000 run from 12501 to 22500.
    QTest::qWait(0);
    text = monitorView->outputArea()->toPlainText();
    EXPECT_TRUE(text.startsWith(QStringLiteral("message 12501\n")));
    EXPECT_TRUE(text.endsWith(QStringLiteral("message 22500\n")));
    EXPECT_EQ(monitorView->outputArea()->document()->blockCount(), 10001);
}

TEST_F(MainWindowViewTest, ExitClosesTheWindowTheLogAndTheMonitor) {
    mainView->menuItem(QStringLiteral("mnuView_Monitor"))->trigger();
    EXPECT_TRUE(monitorView->isVisible());
    mainView->menuItem(QStringLiteral("Exit"))->trigger();
    EXPECT_FALSE(mainView->isVisible());
    EXPECT_FALSE(monitorView->isVisible());
    // Exit also stops the conversation log.
    EXPECT_FALSE(app->globals().gobjLog.mbLogStatus());
}

TEST_F(MainWindowViewTest, MenusShowTheirShortcutsAndTheKeysRunThem) {
    // Object name, caption with mnemonic, and shortcut text; About has no shortcut.
    const struct {
        const char* item;
        const char* caption;
        const char* keys;
    } items[] = {{"Vocab_New", "&New", "Ctrl+N"},           {"Vocab_Open", "&Open", "Ctrl+O"},
                 {"Vocab_Save", "&Save", "Ctrl+S"},         {"Vocab_Save_As", "Save &As", "Ctrl+Shift+S"},
                 {"Exit", "E&xit", "Ctrl+Q"},               {"Import_Text", "&Import Text", "Ctrl+I"},
                 {"mnuHelp_Contents", "&Contents", "F1"},   {"About", "&About", ""}};
    for (const auto& item : items) {
        QAction* action = mainView->menuItem(QString::fromLatin1(item.item));
        EXPECT_EQ(action->text(), QString::fromLatin1(item.caption)) << item.item;
        EXPECT_EQ(action->shortcut().toString(), QString::fromLatin1(item.keys)) << item.item;
    }

    // The window must be active for its shortcuts to fire.
    mainView->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(mainView.get()));
    // The queued path answers the Save As dialog opened by Ctrl+Shift+S; the new title shows that
    // the save ran.
    dialogs->nextFiles = {folder / "Bob.ovn"};
    QTest::keyClick(mainView->inputArea(), Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(mainView->windowTitle(), QStringLiteral("Ovrin - Bob"));
    // F1 in the input area stays context help, not the Help menu's contents.
    int contents = 0;
    // Counts each run of the Contents item, which must stay at zero for F1 in the input area.
    QObject::connect(mainView->menuItem(QStringLiteral("mnuHelp_Contents")), &QAction::triggered,
                     [&contents] { ++contents; });
    QTest::keyClick(mainView->inputArea(), Qt::Key_F1);
    EXPECT_EQ(contents, 0);
}

TEST_F(MainWindowViewTest, FileCommandsAndRecordingAreWired) {
    for (const char* name :
         {"Vocab_New", "Vocab_Open", "Vocab_Save", "Vocab_Save_As", "Import_Text"}) {
        // Every file command is enabled from the start.
        EXPECT_TRUE(mainView->menuItem(QString::fromLatin1(name))->isEnabled()) << name;
    }
    QAction* record = mainView->toolbarButton(QStringLiteral("btnRecord"));
    QAction* stop = mainView->toolbarButton(QStringLiteral("btnStop"));
    EXPECT_TRUE(record->isEnabled());
    EXPECT_FALSE(stop->isEnabled());

    // Record asks for a file through the scripted dialogs; talk.txt is queued as the answer.
    dialogs->nextFiles = {folder / "talk.txt"};
    QTest::mouseClick(ToolbarWidget(QStringLiteral("btnRecord")), Qt::LeftButton);
    // While recording, Record is disabled and Stop enabled; Stop swaps them back and the monitor's
    // last line names the file.
    EXPECT_FALSE(record->isEnabled());
    EXPECT_TRUE(stop->isEnabled());
    QTest::mouseClick(ToolbarWidget(QStringLiteral("btnStop")), Qt::LeftButton);
    EXPECT_TRUE(record->isEnabled());
    EXPECT_TRUE(monitorView->outputArea()->toPlainText().endsWith(
        QStringLiteral("Stopped logging conversation to ") +
        QString::fromStdString((folder / "talk.txt").string()) + QLatin1Char('\n')));

    dialogs->nextFiles = {folder / "Sue.ovn"};
    mainView->menuItem(QStringLiteral("Vocab_Save_As"))->trigger();
    // Each test has a fresh anonymous ovrin, so Save As names it after "Sue.ovn" and writes that
    // file.
    EXPECT_EQ(mainView->windowTitle(), QStringLiteral("Ovrin - Sue"));
    EXPECT_TRUE(std::filesystem::exists(folder / "Sue.ovn"));
}

TEST_F(MainWindowViewTest, ImportShowsAModalProgressWindowWhoseCancelStopsIt) {
    const auto text = folder / "long.txt";
    {
        std::ofstream out(text, std::ios::binary);
        // 300 CRLF-ended lines, "Sentence number 0" to "Sentence number 299".
        for (int i = 0; i < 300; ++i) {
            out << "Sentence number " << i << " is here.\r\n";
        }
    }
    ProgressDialog progress(mainView.get());
    app->main().ImportProgressView(&progress);
    // A zero interval removes any wait between progress updates, so the dialog is shown right
    // away.
    app->main().mImportProgressInterval = std::chrono::milliseconds(0);
    bool sawModal = false;
    // Runs when the window first lets events through: the user presses Cancel.
    QTimer::singleShot(0, mainView.get(), [&] {
        QProgressDialog* dialog = progress.dialog();
        ASSERT_NE(dialog, nullptr);
        sawModal = dialog->isVisible() && QApplication::activeModalWidget() == dialog &&
                   dialog->windowModality() == Qt::ApplicationModal;
        dialog->cancel();
    });
    dialogs->nextFiles = {text};
    mainView->menuItem(QStringLiteral("Import_Text"))->trigger();
    EXPECT_TRUE(sawModal);
    // The progress dialog is gone once the import ends.
    EXPECT_EQ(progress.dialog(), nullptr);
    const clsVocab& vocab = app->globals().gobjOvrin->colVocab();
    // "0" from the first sentence was learned, but "299" from the last was not, so Cancel stopped
    // the import part-way.
    EXPECT_NE(vocab.Find("0"), nullptr);
    EXPECT_EQ(vocab.Find("299"), nullptr);
    EXPECT_EQ(mainView->statusPanel(1)->text(),
              QStringLiteral("Words: %1").arg(vocab.lWordsCount()));
    // The progress view is detached before the local ProgressDialog is destroyed.
    app->main().ImportProgressView(nullptr);
}

TEST(NameFiltersTest, PairsBecomeQtFilters) {
    // The text is caption and pattern pairs split by "|"; "*.*" becomes "*", a caption that
    // already shows its patterns is kept, and a bare caption gets its ";"-separated patterns added
    // in parentheses, separated by spaces.
    EXPECT_EQ(ToNameFilters("Ovrin Files (*.ovn)|*.ovn|All Files (*.*)|*.*"),
              (QStringList{"Ovrin Files (*.ovn)", "All Files (*)"}));
    EXPECT_EQ(ToNameFilters("Text|*.txt;*.log"), (QStringList{"Text (*.txt *.log)"}));
}

}  // namespace
}  // namespace ovrin::qt
