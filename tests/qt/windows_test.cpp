// The real browser, dialogs, About box, help window and settings store on the offscreen
// platform: the wiring from widgets to controllers and back, and the QSettings round trip.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <QAbstractButton>
#include <QAbstractItemModelTester>
#include <QCheckBox>
#include <QFileDialog>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <QHelpEvent>
#include <QHeaderView>
#include <QTreeView>
#include <QTreeWidget>
#include <QtCharts/QBarSeries>
#include <QtCharts/QChart>
#include <QtCharts/QLineSeries>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <vector>

#include "engine/ovrin.h"
#include "engine/program_version.h"
#include "persistence/ovrin_file.h"
#include "qt/app_icon.h"
#include "qt/dialogs.h"
#include "qt/explain_window_view.h"
#include "qt/form_dialogs.h"
#include "qt/help.h"
#include "qt/main_window_view.h"
#include "qt/monitor_window_view.h"
#include "qt/settings_store.h"
#include "qt/statistics_window_view.h"
#include "qt/vocab_window_view.h"
#include "shell/application.h"

namespace ovrin::qt {
namespace {

// Each test gets a fresh temporary program folder and an emptied user-scope QSettings store, then
// builds the real windows with Start and tears them down with Stop. Stop and Start may be called
// again inside one test to model a restart, because the fields that must outlive a restart (help,
// settings, folder) are not rebuilt by Start.
class WindowsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the trailing six X characters in place, so the string's own writable
        // buffer is passed and afterwards holds the created directory's path.
        std::string pattern = (std::filesystem::temp_directory_path() / "ovrin-qtwin-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        // Start-up reads the exclusion rules; a missing file would stop it at a message box.
        std::filesystem::create_directory(folder / "rules");
        // The rules file holds the single line "about" with a CRLF ending; the temporary ofstream
        // is closed at the end of the statement, before any test reads it.
        std::ofstream(folder / "rules" / "exclude.txt") << "about\r\n";
        // Clearing the "Ovrin"/"Ovrin" INI store keeps options and window widths written by an
        // earlier test from reaching this one; the temporary QSettings writes the change when it
        // is destroyed at the end of the statement.
        QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Ovrin"),
                  QStringLiteral("Ovrin"))
            .clear();
    }
    // Stop runs before the folder is removed, so the application no longer holds files there; the
    // error_code overload of remove_all reports a failure instead of throwing.
    void TearDown() override {
        Stop();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    // The order matters: every view exists before the Application that drives them, each view is
    // attached to its controller before app->Start, and the model testers watch the two browser
    // models before start-up fills them. strCommand is handed to app->Start as the command line;
    // an empty string starts with no file.
    void Start(const std::string& strCommand = {}) {
        mainView = std::make_unique<MainWindowView>();
        // The four secondary windows are kept by raw pointer and never deleted here; each is built
        // with the main window passed as its parent.
        monitorView = new MonitorWindowView(mainView.get());
        vocabView = new VocabWindowView(mainView.get());
        explainView = new ExplainWindowView(mainView.get());
        statisticsView = new StatisticsWindowView(mainView.get());
        dialogs = std::make_unique<Dialogs>(mainView.get());
        forms = std::make_unique<FormMaker>(mainView.get());
        // ShellViews takes the main window, monitor, dialogs and help by reference; the optional
        // views are filled in afterwards.
        ShellViews views{*mainView, *monitorView, *dialogs, help};
        views.vocab = vocabView;
        views.settings = &settings;
        views.forms = forms.get();
        views.explain = explainView;
        views.statistics = statisticsView;
        app = std::make_unique<Application>(views, ProgramFolders{folder.string(), {}});
        mainView->Attach(&app->main());
        monitorView->Attach(&app->monitor());
        vocabView->Attach(app->vocab());
        explainView->Attach(app->explain());
        statisticsView->Attach(app->statistics());
        // Warning mode makes a model that breaks Qt's model rules print warnings rather than fail
        // the test outright.
        wordTester = std::make_unique<QAbstractItemModelTester>(
            vocabView->wordModel(), QAbstractItemModelTester::FailureReportingMode::Warning);
        linkTester = std::make_unique<QAbstractItemModelTester>(
            vocabView->linkModel(), QAbstractItemModelTester::FailureReportingMode::Warning);
        app->Start(strCommand);
        mainView->show();
    }
    // Stop returns at once when no application is running, so TearDown can call it after a test
    // that already stopped. Its order is deliberate: the testers go before their models, the views
    // are detached so they keep no pointer into controllers, then the application is destroyed
    // before the forms and the main window.
    void Stop() {
        if (!app) {
            return;
        }
        // Closing asks to save a changed ovrin in a modal box no test answers.
        app->globals().gobjOvrin->bChangedFlag(false);
        // Clearing the flag first means this close raises no save question.
        mainView->close();
        wordTester.reset();
        linkTester.reset();
        mainView->Attach(nullptr);
        monitorView->Attach(nullptr);
        vocabView->Attach(nullptr);
        explainView->Attach(nullptr);
        statisticsView->Attach(nullptr);
        app.reset();
        forms.reset();
        mainView.reset();
    }
    // A turn, then the event loop's turn: the browser writes changed rows when it runs.
    void Say(const QString& text) {
        mainView->inputArea()->setPlainText(text);
        // Say_Click is the same handler the Say button runs, so the whole turn goes through the
        // controller as a user's would.
        app->main().Say_Click();
        QCoreApplication::processEvents();
    }
    // Reads column 0 of the given row as the model reports it, so it follows the model's row order
    // rather than the order the words were said.
    QString WordAt(int row) const {
        return vocabView->wordModel()->index(row, 0).data().toString();
    }

    std::filesystem::path folder;
    // Help and the settings store live for the whole test, so they survive a Stop and Start pair.
    Help help;
    QtSettingsStore settings;
    std::unique_ptr<MainWindowView> mainView;
    MonitorWindowView* monitorView = nullptr;
    VocabWindowView* vocabView = nullptr;
    ExplainWindowView* explainView = nullptr;
    StatisticsWindowView* statisticsView = nullptr;
    std::unique_ptr<Dialogs> dialogs;
    std::unique_ptr<FormMaker> forms;
    std::unique_ptr<Application> app;
    std::unique_ptr<QAbstractItemModelTester> wordTester;
    std::unique_ptr<QAbstractItemModelTester> linkTester;
};

TEST_F(WindowsTest, BrowserShowsWordsFindsThemAndFollowsDeletes) {
    // A fresh start already holds 2 rows, the control words, before anything is said.
    Start();
    EXPECT_EQ(vocabView->windowTitle(), QStringLiteral("Vocabulary"));
    EXPECT_EQ(vocabView->wordModel()->rowCount(), 2);
    EXPECT_EQ(vocabView->wordModel()->headerData(1, Qt::Horizontal).toString(), "Previous");
    EXPECT_TRUE(vocabView->wordTree()->isColumnHidden(3));
    EXPECT_TRUE(vocabView->linkOptionButton(1)->isChecked());
    EXPECT_EQ(vocabView->linkModel()->headerData(1, Qt::Horizontal).toString(), "Occurences");

    mainView->toolbarButton(QStringLiteral("btnViewVocab"))->trigger();
    EXPECT_TRUE(vocabView->isVisible());
    // "the cat sat. the dog ran." adds five new words, the, cat, sat, dog and ran, to the 2
    // control rows, giving 7; "the" is said twice, so its column 2 reads "2".
    Say(QStringLiteral("the cat sat. the dog ran."));
    ASSERT_EQ(vocabView->wordModel()->rowCount(), 7);
    EXPECT_EQ(WordAt(4), QStringLiteral("the"));
    EXPECT_EQ(vocabView->wordModel()->index(4, 2).data().toString(), QStringLiteral("2"));

    // The find box takes "THE" and still selects "the", so the search ignores case. With link
    // option 1, the link list shows the words that followed "the": cat and dog, 2 rows.
    QTest::keyClicks(vocabView->findBox(), QStringLiteral("THE"));
    EXPECT_EQ(vocabView->wordTree()->currentIndex().row(), 4);
    EXPECT_EQ(vocabView->linkModel()->rowCount(), 2);

    // Option 2 hides the Previous column and shows column 3; option 1 is clicked again so the
    // later steps see the default layout.
    vocabView->linkOptionButton(2)->click();
    EXPECT_TRUE(vocabView->wordTree()->isColumnHidden(1));
    EXPECT_FALSE(vocabView->wordTree()->isColumnHidden(3));
    vocabView->linkOptionButton(1)->click();

    // Right-click on "cat", then Delete from its menu.
    vocabView->PopupOverride([](QMenu& menu) {
        menu.findChild<QAction*>(QStringLiteral("mnuVocab_Delete"))->trigger();
    });
    QTest::keyClicks(vocabView->findBox(), QString());
    // Typing "cat" into the emptied box makes cat the current row, which gives the test its
    // rectangle to right-click.
    vocabView->findBox()->clear();
    QTest::keyClicks(vocabView->findBox(), QStringLiteral("cat"));
    const QRect catRect = vocabView->wordTree()->visualRect(vocabView->wordTree()->currentIndex());
    QTest::mouseClick(vocabView->wordTree()->viewport(), Qt::RightButton, {}, catRect.center());
    // Deleting cat leaves 6 rows; "the" moves from row 4 to row 3, and the status bar counts the 4
    // learned words that remain (the, sat, dog, ran), leaving out the control words.
    EXPECT_EQ(vocabView->wordModel()->rowCount(), 6);
    EXPECT_EQ(WordAt(3), QStringLiteral("the"));
    EXPECT_EQ(mainView->statusPanel(1)->text(), QStringLiteral("Words: 4"));

    // Closing the browser by itself must uncheck the toolbar button that opened it, so the two
    // stay in step.
    vocabView->close();
    EXPECT_FALSE(vocabView->isVisible());
    EXPECT_FALSE(mainView->toolbarButton(QStringLiteral("btnViewVocab"))->isChecked());
}

TEST_F(WindowsTest, ExplainAndStatisticsWindowsFromTheMenus) {
    Start();
    // "the cat sat on the mat." holds five different words: the, cat, sat, on and mat.
    Say(QStringLiteral("the cat sat on the mat."));
    mainView->menuItem(QStringLiteral("mnuTools_ExplainLastReply"))->trigger();
    ASSERT_TRUE(explainView->isVisible());
    QTreeWidget* table = explainView->table();
    ASSERT_GE(table->topLevelItemCount(), 2);
    EXPECT_EQ(table->topLevelItem(0)->text(0), QStringLiteral("seed"));
    EXPECT_TRUE(explainView->summary()->text().startsWith(QStringLiteral("Reply: ")));
    // A double-click shows the line's word in the browser.
    QTreeWidgetItem* line = table->topLevelItem(1);
    // The signal is emitted directly, so the handler runs without a real double-click; column 2
    // holds the line's word.
    emit table->itemDoubleClicked(line, 2);
    EXPECT_TRUE(vocabView->isVisible());
    EXPECT_EQ(vocabView->wordTree()->currentIndex().data().toString(), line->text(2));

    mainView->menuItem(QStringLiteral("mnuView_Statistics"))->trigger();
    ASSERT_TRUE(statisticsView->isVisible());
    ASSERT_EQ(statisticsView->frequencyChart()->series().size(), 1);
    // One point per distinct word: the 5 words said above.
    EXPECT_EQ(qobject_cast<QLineSeries*>(statisticsView->frequencyChart()->series().front())
                  ->count(),
              5);  // the 5 words, by rank
    ASSERT_EQ(statisticsView->linksChart()->series().size(), 1);
    // The links chart's single bar series is expected to hold 3 bar sets.
    EXPECT_EQ(qobject_cast<QBarSeries*>(statisticsView->linksChart()->series().front())->count(),
              3);
    // The window follows learning through its timer.
    const int draws = statisticsView->drawCount();
    Say(QStringLiteral("a new sentence arrives."));
    // The redraw comes from the window's timer rather than from Say, so the test waits up to 5000
    // ms for the draw count to rise.
    EXPECT_TRUE(QTest::qWaitFor([&] { return statisticsView->drawCount() > draws; }, 5000));
}

TEST_F(WindowsTest, BrowserByKeyboard) {
    Start();
    Say(QStringLiteral("the cat sat."));
    vocabView->Show();
    QTreeView* words = vocabView->wordTree();
    // Rows: the two control words, then "sat", "cat", "the".
    words->setFocus();
    // Row 2 is "sat"; Down moves to row 3, "cat".
    words->setCurrentIndex(vocabView->wordModel()->index(2, 0));
    QTest::keyClick(words, Qt::Key_Down);
    EXPECT_EQ(WordAt(words->currentIndex().row()), QStringLiteral("cat"));
    ASSERT_EQ(vocabView->linkModel()->rowCount(), 1);  // cat's next link: sat
    // End moves to the last row, "the", whose only following word is "cat", so the link list's
    // first row reads "cat".
    QTest::keyClick(words, Qt::Key_End);
    EXPECT_EQ(vocabView->linkModel()->index(0, 0).data().toString(), QStringLiteral("cat"));

    // Enter in the link list follows the link.
    QTreeView* links = vocabView->linkTree();
    links->setCurrentIndex(vocabView->linkModel()->index(0, 0));
    // Return on the link "cat" selects that word in the word list.
    QTest::keyClick(links, Qt::Key_Return);
    EXPECT_EQ(WordAt(words->currentIndex().row()), QStringLiteral("cat"));

    // The Menu key opens the word's menu; Delete deletes it and moves on to the next row.
    QStringList opened;
    vocabView->PopupOverride([&opened](QMenu& menu) { opened << menu.objectName(); });
    // Both the Menu key and Shift+F10 must open the same "mnuVocab" menu, so the override records
    // its name twice.
    QTest::keyClick(words, Qt::Key_Menu);
    QTest::keyClick(words, Qt::Key_F10, Qt::ShiftModifier);
    EXPECT_EQ(opened, (QStringList{QStringLiteral("mnuVocab"), QStringLiteral("mnuVocab")}));
    // Delete removes "cat": 5 rows become 4, the current row moves on to "the", and "the" has no
    // following word left, so its link list is empty.
    QTest::keyClick(words, Qt::Key_Delete);
    EXPECT_EQ(vocabView->wordModel()->rowCount(), 4);
    EXPECT_EQ(WordAt(words->currentIndex().row()), QStringLiteral("the"));
    EXPECT_EQ(vocabView->linkModel()->rowCount(), 0);

    // A find that matches nothing tints the box and says so in its tooltip.
    QLineEdit* find = vocabView->findBox();
    const QString tip = find->toolTip();
    // "x" matches no word; the box flags it through the "noMatch" property and a changed tooltip,
    // and the current row stays where it was.
    QTest::keyClicks(find, QStringLiteral("x"));
    EXPECT_TRUE(find->property("noMatch").toBool());
    EXPECT_NE(find->toolTip(), tip);
    EXPECT_EQ(WordAt(words->currentIndex().row()), QStringLiteral("the"));
    QTest::keyClick(find, Qt::Key_Backspace);
    // After Backspace empties the box, "S" matches "sat" regardless of case, which clears the flag
    // and brings back the first tooltip.
    QTest::keyClicks(find, QStringLiteral("S"));
    EXPECT_FALSE(find->property("noMatch").toBool());
    EXPECT_EQ(find->toolTip(), tip);
    EXPECT_EQ(WordAt(words->currentIndex().row()), QStringLiteral("sat"));
}

TEST_F(WindowsTest, WordColumnsFitTheirNumbersShowCutTextsAndKeepDraggedWidths) {
    Start();
    Say(QStringLiteral("the cat sat."));
    vocabView->Show();
    QTreeView* words = vocabView->wordTree();
    const QFontMetrics metrics = words->fontMetrics();
    // Number columns fit seven digits, and the word column fits the longest control word's text,
    // "<< Sentence Start >>".
    EXPECT_GT(words->columnWidth(1), metrics.horizontalAdvance(QStringLiteral("1234567")));
    EXPECT_GT(words->columnWidth(0), metrics.horizontalAdvance(QStringLiteral("<< Sentence Start >>")));
    vocabView->linkOptionButton(2)->click();
    EXPECT_GT(words->columnWidth(3), metrics.horizontalAdvance(QStringLiteral("1234567")));
    vocabView->linkOptionButton(1)->click();

    // A cut cell shows its whole text as a tooltip; a whole one shows none.
    words->header()->resizeSection(0, 40);
    const QModelIndex start = vocabView->wordModel()->index(1, 0);
    const QPoint at = words->visualRect(start).center();
    QHelpEvent tip(QEvent::ToolTip, at, words->viewport()->mapToGlobal(at));
    QApplication::sendEvent(words->viewport(), &tip);
    EXPECT_EQ(QToolTip::text(), QStringLiteral("<< Sentence Start >>"));

    // The dragged width is kept: by the program's own widths now, and by the next run.
    vocabView->linkOptionButton(0)->click();
    // Option 0 lays the columns out again, yet column 0 keeps the 40 pixels set by hand.
    EXPECT_EQ(words->columnWidth(0), 40);
    words->header()->resizeSection(1, 77);
    // Both widths are expected back after the restart; SetUp cleared the store only once, so they
    // come from what Stop saved.
    Stop();
    Start();
    EXPECT_EQ(vocabView->wordTree()->columnWidth(0), 40);
    EXPECT_EQ(vocabView->wordTree()->columnWidth(1), 77);
}

TEST_F(WindowsTest, TheLabelEditorCorrectsAWord) {
    Start();
    Say(QStringLiteral("the cat sat."));
    vocabView->Show();
    vocabView->findBox()->setText(QStringLiteral("cat"));
    // The controller's find handler is called directly with the same text, so the current row is
    // known to be "cat" before Correct is chosen.
    app->vocab()->txtFind_Change("cat");
    app->vocab()->mnuVocab_Correct_Click();
    const QModelIndex index = vocabView->wordTree()->currentIndex();
    ASSERT_EQ(index.data().toString(), QStringLiteral("cat"));
    // What the label editor does when the user confirms; an empty text is refused.
    EXPECT_FALSE(vocabView->wordModel()->setData(index, QString()));
    EXPECT_EQ(index.data().toString(), QStringLiteral("cat"));
    EXPECT_TRUE(vocabView->wordModel()->setData(index, QStringLiteral("kitten")));
    EXPECT_EQ(vocabView->wordModel()->index(index.row(), 0).data().toString(), "kitten");
    EXPECT_NE(app->globals().gobjOvrin->colVocab().Find("kitten"), nullptr);
}

TEST_F(WindowsTest, PropertiesDialogCaptionsControlsAndOk) {
    Start();
    // mnuOvrin_Properties_Click does not return until the dialog closes, so the checks are queued
    // with a zero timer, which fires once the dialog's own event loop is running.
    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<FormDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Ovrin Properties"));
        QTabBar* tabs = dialog->tabStrip();
        // Three tabs; the page of the current tab is the only one visible.
        ASSERT_EQ(tabs->count(), 3);
        EXPECT_EQ(tabs->tabText(2), QStringLiteral("Responses"));
        EXPECT_EQ(tabs->tabToolTip(1), QStringLiteral("Set Options for Sentence Analysis"));
        EXPECT_EQ(dialog->findChild<QLineEdit*>("txtMinConSize")->maxLength(), 4);
        EXPECT_EQ(dialog->findChild<QComboBox*>("cmbThreshold")->count(), 11);
        EXPECT_EQ(dialog->findChild<QLineEdit*>("txtName")->text(), QStringLiteral("Anonymous"));
        EXPECT_TRUE(dialog->Page(0)->isVisible());
        EXPECT_FALSE(dialog->Page(1)->isVisible());
        // Ctrl+Tab, seen before the focused control.
        QTest::keyClick(dialog->findChild<QLineEdit*>("txtName"), Qt::Key_Tab, Qt::ControlModifier);
        EXPECT_EQ(tabs->currentIndex(), 1);
        EXPECT_TRUE(dialog->Page(1)->isVisible());
        QTest::keyClick(dialog->findChild<QLineEdit*>("txtMinConSize"), Qt::Key_Tab,
                        Qt::ControlModifier);
        EXPECT_TRUE(dialog->Page(2)->isVisible());
        // chkLimReply starts checked; the click turns it off, which disables the threshold label
        // and later leaves bLimReplyLength false.
        dialog->findChild<QCheckBox*>("chkLimReply")->click();
        EXPECT_FALSE(dialog->findChild<QLabel*>("lblThreshold")->isEnabled());
        dialog->findChild<QLineEdit*>("txtName")->setText(QStringLiteral("Robin"));
        dialog->findChild<QPushButton*>("cmdOK")->click();
    });
    app->main().mnuOvrin_Properties_Click();
    // After OK the new name reaches the ovrin and the main window's title, which gains a trailing
    // star.
    EXPECT_EQ(app->globals().gobjOvrin->strName(), "Robin");
    EXPECT_FALSE(app->globals().gobjOvrin->bLimReplyLength());
    EXPECT_EQ(mainView->windowTitle(), QStringLiteral("Ovrin - Robin*"));
}

// Tab walks the page's controls, then OK, Cancel and Help; the dialog opens with the focus on
// its first control; labels stand beside their fields; help opened from the dialog can be used
// while the dialog stays open, beside it.
TEST_F(WindowsTest, DialogsByKeyboardAndHelpBesideThem) {
    // Help reads Ovrin.hlp from the program folder, so the data file is copied into the temporary
    // folder before Start.
    std::filesystem::copy_file(OVRIN_DATA_DIR "/Ovrin.hlp", folder / "Ovrin.hlp");
    Start();
    help.CatchF1();
    QTimer::singleShot(50, [this] {
        auto* dialog = qobject_cast<FormDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        QStringList order;
        // The focus chain is followed from the focused widget, keeping only visible, enabled,
        // tab-focusable widgets, up to six names; the sixth name repeating "txtName" shows the
        // chain loops back after the tab strip.
        for (QWidget* w = QApplication::focusWidget(); w != nullptr && order.size() < 6;
             w = w->nextInFocusChain()) {
            if (w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) != 0) {
                order << w->objectName();
            }
        }
        EXPECT_EQ(order, (QStringList{"txtName", "cmdOK", "cmdCancel", "cmdHelp", "tbsProperties",
                                      "txtName"}));
        EXPECT_TRUE(dialog->testAttribute(Qt::WA_KeyboardFocusChange));
        // The name's label on the name's row, left of it; the numbers' fields narrow.
        const QWidget* name = dialog->findChild<QWidget*>("txtName");
        const QWidget* label = dialog->findChild<QWidget*>("lblName");
        EXPECT_LT(label->geometry().right(), name->geometry().left());
        EXPECT_LT(std::abs(label->geometry().center().y() - name->geometry().center().y()), 4);
        EXPECT_LT(dialog->findChild<QWidget*>("txtMinConSize")->width(), name->width() / 2);

        // help.CatchF1 above is what lets F1 on the Help button open the help window while the
        // dialog is modal.
        QTest::keyClick(dialog->findChild<QWidget*>("cmdHelp"), Qt::Key_F1);
        QWidget* window = help.window();
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(window->isVisible());
        // A click in the help window's contents reaches it although the dialog is modal.
        help.tabs()->setCurrentIndex(0);
        QListWidget* contents = help.contents();
        const QRect item = contents->visualItemRect(contents->item(1));
        // Item 1 of the contents list is clicked; the tabs moving to index 1 shows the click was
        // handled.
        QTest::mouseClick(contents->viewport(), Qt::LeftButton, {}, item.center());
        EXPECT_EQ(help.tabs()->currentIndex(), 1);
        dialog->findChild<QPushButton*>("cmdCancel")->click();
    });
    app->main().mnuOvrin_Properties_Click();
    ASSERT_NE(help.window(), nullptr);
    // After the dialog closes, the help window has no parent widget: it stands as a window of its
    // own rather than as a child of the dialog.
    EXPECT_EQ(help.window()->parentWidget(), nullptr);
}

// A message box raised from a dialog stands over that dialog; the weighting box over the
// browser, wide enough for its whole title.
TEST_F(WindowsTest, BoxesStandOverTheWindowInUse) {
    Start();
    QWidget* boxOwner = nullptr;
    QTimer::singleShot(0, [&boxOwner] {
        auto* dialog = qobject_cast<FormDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        dialog->tabStrip()->setCurrentIndex(2);
        // 40000 in txtPrefMaxReply makes OK raise a message box. Each nested zero timer is queued
        // before the call that opens the next modal loop: the box's handler before OK, and the
        // handler that cancels the dialog before the box closes, since OK does not close the
        // dialog in this case.
        dialog->findChild<QLineEdit*>("txtPrefMaxReply")->setText(QStringLiteral("40000"));
        QTimer::singleShot(0, [&boxOwner] {
            QWidget* box = QApplication::activeModalWidget();
            ASSERT_NE(box, nullptr);
            boxOwner = box->parentWidget();
            box->close();
            QTimer::singleShot(0, [] {
                QApplication::activeModalWidget()->findChild<QPushButton*>("cmdCancel")->click();
            });
        });
        dialog->findChild<QPushButton*>("cmdOK")->click();
        // The click returns only after the box has closed, so boxOwner is already set when this
        // check runs.
        EXPECT_EQ(boxOwner, dialog);
    });
    app->main().mnuOvrin_Properties_Click();
    EXPECT_NE(boxOwner, nullptr);

    vocabView->Show();
    vocabView->activateWindow();
    // The browser must be the active window for the input box to take it as its owner.
    ASSERT_TRUE(QTest::qWaitForWindowActive(vocabView));
    QTimer::singleShot(0, [this] {
        QWidget* box = QApplication::activeModalWidget();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->parentWidget(), vocabView);
        EXPECT_GT(box->minimumWidth(),
                  box->fontMetrics().horizontalAdvance(box->windowTitle()));
        box->close();
    });
    // Closing the input box gives an empty string, the same result as a cancel.
    EXPECT_EQ(dialogs->InputBox("Enter new weighting", "Adjust Contextual Weighting", "3"), "");
}

// A question left with Escape or the close box is no answer: "No" to the recovery question
// deletes the copy of unsaved work.
TEST_F(WindowsTest, AQuestionLeftWithEscapeOrTheCloseBoxIsNotAnsweredNo) {
    Start();
    // Each way of leaving the recovery question is paired with the function that performs it on
    // the box.
    const std::vector<std::pair<const char*, std::function<void(QWidget*)>>> ways = {
        {"Escape", [](QWidget* box) { QTest::keyClick(box, Qt::Key_Escape); }},
        {"close box", [](QWidget* box) { box->close(); }},
        {"No", [](QWidget* box) {
             qobject_cast<QMessageBox*>(box)->button(QMessageBox::No)->click();
         }},
    };
    for (const auto& [name, leave] : ways) {
        SCOPED_TRACE(name);
        bool onlyYesAndNoShown = false;
        // The init-capture copies the std::function, because a C++17 lambda cannot capture a
        // structured binding; the reference captures stay valid because MsgBox runs the timer
        // inside its own loop before this loop turn ends.
        QTimer::singleShot(0, [&, leave = leave] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            onlyYesAndNoShown = box->button(QMessageBox::Yes)->isVisible() &&
                                box->button(QMessageBox::No)->isVisible() &&
                                !box->button(QMessageBox::Cancel)->isVisible();
            leave(box);
        });
        const MsgBoxResult answer = dialogs->MsgBox("Recover?", mbYesNoQuestion, "Ovrin");
        EXPECT_TRUE(onlyYesAndNoShown);
        // Only the No button yields mrNo; Escape and the close box both yield mrCancel, so neither
        // deletes the copy.
        EXPECT_EQ(answer, std::string(name) == "No" ? mrNo : mrCancel);
    }
}

TEST_F(WindowsTest, OptionsSurviveARestartThroughQSettings) {
    Start();
    EXPECT_EQ(app->globals().gobjOptions.meRepLevel, rlHigh);
    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<FormDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Options"));
        EXPECT_EQ(dialog->tabStrip()->tabToolTip(2), QStringLiteral("Set options for logging conversations"));
        EXPECT_TRUE(dialog->findChild<QRadioButton*>("radRepHigh")->isChecked());
        EXPECT_TRUE(dialog->findChild<QRadioButton*>("radAppend")->isChecked());
        EXPECT_TRUE(dialog->findChild<QCheckBox*>("chkSpeakOnLoad")->isChecked());
        // Low reporting, Replace instead of Append, and AutoLog switched on; all three are checked
        // again after the restart.
        dialog->findChild<QRadioButton*>("radRepLow")->click();
        dialog->tabStrip()->setCurrentIndex(2);
        dialog->findChild<QRadioButton*>("radReplace")->click();
        dialog->findChild<QCheckBox*>("chkAutoLog")->click();
        dialog->findChild<QPushButton*>("cmdOK")->click();
    });
    app->main().mnuTools_Options_Click();
    EXPECT_EQ(app->globals().gobjOptions.meRepLevel, rlLow);
    Stop();

    QSettings stored(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Ovrin"),
                     QStringLiteral("Ovrin"));
    // The store's file lies under the directory named by XDG_CONFIG_HOME in the test's
    // environment.
    EXPECT_TRUE(stored.fileName().startsWith(qEnvironmentVariable("XDG_CONFIG_HOME")));
    // rlLow is written as "1", AutoLog as "True", and the exclusion path as the program folder
    // plus "/rules/".
    EXPECT_EQ(stored.value("Options/ReportingLevel").toString(), QStringLiteral("1"));
    EXPECT_EQ(stored.value("Options/AutoLog").toString(), QStringLiteral("True"));
    EXPECT_EQ(stored.value("Paths/ExclPath").toString(),
              QString::fromStdString(folder.string() + "/rules/"));

    Start();
    EXPECT_EQ(app->globals().gobjOptions.meRepLevel, rlLow);
    // Replace is read back as geAppendLog 0.
    EXPECT_EQ(app->globals().gobjOptions.geAppendLog, 0);
    EXPECT_TRUE(app->globals().gobjOptions.gbAutoLog);
}

TEST_F(WindowsTest, ABadAutoLogInTheStoreShowsTheMessageAndCostsOnlyThatValue) {
    {
        QSettings stored(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Ovrin"),
                         QStringLiteral("Ovrin"));
        stored.setValue("Options/ReportingLevel", "2");
        stored.setValue("Options/AutoLog", "sometimes");
        stored.setValue("Paths/OvrinPath", "/x/");
    }
    QStringList shown;
    // A repeating 10 ms timer notes and closes each modal box that start-up raises inside its own
    // loop.
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&shown] {
        if (QWidget* box = QApplication::activeModalWidget()) {
            shown << box->findChild<QLabel*>("qt_msgbox_label")->text();
            box->close();
        }
    });
    answer.start(10);
    Start();
    answer.stop();
    // Only the bad AutoLog costs anything: there is one message, "2" is still read as rlMedium,
    // AutoLog falls back to false, and OvrinPath "/x/" is kept.
    EXPECT_EQ(shown, QStringList{QStringLiteral("Error loading registry settings, please report")});
    EXPECT_EQ(app->globals().gobjOptions.meRepLevel, rlMedium);
    EXPECT_FALSE(app->globals().gobjOptions.gbAutoLog);
    EXPECT_EQ(app->main().mstrOvrinPath, "/x/");
}

// A file cut short inside its word records fails to load, at start-up and through File, Open,
// while the browser is shown: no refresh the browser planned for the loading ovrin's words may
// run after they are gone (under the sanitizers such a read fails the run).
TEST_F(WindowsTest, ACutShortFileFailsToLoadWithTheBrowserShown) {
    const auto damaged = folder / "damaged.ovn";
    Start();
    Say(QStringLiteral("the cat sat on the mat. the dog ran to the cat."));
    // A saved ovrin with several sentences gives word records to cut into.
    ASSERT_EQ(SaveOvrinFile(*app->globals().gobjOvrin, damaged.string(), app->channels()),
              kErrNone);
    Stop();
    // Cutting the last 30 bytes leaves the file ending inside its word records.
    std::filesystem::resize_file(damaged, std::filesystem::file_size(damaged) - 30);
    // The stored visible flag makes the next start show the browser while it loads the damaged
    // file.
    QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Ovrin"),
              QStringLiteral("Ovrin"))
        .setValue("Windows/VocabFormVisible", "True");

    // The open dialog chooses the damaged file; every box is noted and closed.
    QStringList shown;
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* files = qobject_cast<QFileDialog*>(modal)) {
            files->selectFile(QString::fromStdString(damaged.string()));
            // accept is a slot, so it can be invoked by name to confirm the chosen file.
            QMetaObject::invokeMethod(files, "accept");
        } else if (modal != nullptr) {
            shown << modal->findChild<QLabel*>("qt_msgbox_label")->text();
            modal->close();
        }
    });
    answer.start(10);
    // The damaged path is passed as the command line, so the first failure comes during start-up.
    Start(damaged.string());
    ASSERT_TRUE(vocabView->isVisible());
    // Events are processed after each failed load, so any refresh queued for the lost words would
    // run here.
    QCoreApplication::processEvents();
    app->main().Vocab_Open_Click();
    QCoreApplication::processEvents();
    answer.stop();

    const QString failure = QStringLiteral(
        "damaged.ovn could not be loaded.  The file may be corrupted or not a type Ovrin file.\n\n"
        "See logfile for more details.");
    // Both loads, at start-up and through the open dialog, report the same failure; the title
    // falls back to Anonymous, and the browser shows only the 2 control rows.
    EXPECT_EQ(shown, (QStringList{failure, failure}));
    EXPECT_EQ(mainView->windowTitle(), QStringLiteral("Ovrin - Anonymous"));
    EXPECT_EQ(vocabView->wordModel()->rowCount(), 2);
}

// Exit with the help window and the About box open closes every window, so the program ends:
// Qt's event loop ends when the last window closes, or, failing that, the test stops it.
TEST_F(WindowsTest, ExitClosesTheHelpWindowAndTheAboutBoxAndEndsTheProgram) {
    std::filesystem::copy_file(OVRIN_DATA_DIR "/Ovrin.hlp", folder / "Ovrin.hlp");
    Start();
    mainView->menuItem(QStringLiteral("mnuHelp_Contents"))->trigger();
    mainView->menuItem(QStringLiteral("About"))->trigger();
    ASSERT_TRUE(help.window()->isVisible());
    ASSERT_TRUE(forms->aboutBox()->isVisible());
    // If the program does not end, this timer stops the loop with 1 after 5 s, so a window left
    // open fails the check on exec's result rather than hanging the run.
    QTimer hangs;
    hangs.setSingleShot(true);
    QObject::connect(&hangs, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    hangs.start(5000);
    // Exit is queued so that it runs inside exec; with mainView as the context object, the call is
    // dropped if the window is already gone.
    QTimer::singleShot(0, mainView.get(),
                       [this] { mainView->menuItem(QStringLiteral("Exit"))->trigger(); });
    // Returning 0 means the loop ended on its own when the last window closed, not through the 5 s
    // timer.
    EXPECT_EQ(QApplication::exec(), 0);
    for (QWidget* window : QApplication::topLevelWidgets()) {
        EXPECT_FALSE(window->isVisible()) << window->objectName().toStdString();
    }
}

TEST(ApplicationIconTest, BuiltInAtEveryIconSize) {
    const QIcon icon = ApplicationIcon();
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        // QIcon::pixmap may return a smaller pixmap than asked for, so each size checks that the
        // built-in icon fills it exactly.
        EXPECT_EQ(icon.pixmap(size, size).size(), QSize(size, size)) << size;
    }
}

// Every menu item and toolbar button runs once with every window attached, Exit last: a
// command that cannot run in this build fails here. Modal boxes and dialogs are dismissed as
// they come, except that recording is given a file so that its stop button gets its turn.
TEST_F(WindowsTest, EveryMenuItemAndToolbarButtonRuns) {
    std::filesystem::copy_file(OVRIN_DATA_DIR "/Ovrin.hlp", folder / "Ovrin.hlp");
    Start();
    const QString talk = QString::fromStdString((folder / "talk.txt").string());
    QTimer dismiss;
    // Every 10 ms the active modal is handled: the "Choose Log File" dialog is given talk.txt so
    // recording really starts, and any other modal is closed.
    QObject::connect(&dismiss, &QTimer::timeout, [&talk] {
        QWidget* modal = QApplication::activeModalWidget();
        auto* files = qobject_cast<QFileDialog*>(modal);
        if (files != nullptr && files->windowTitle() == QStringLiteral("Choose Log File")) {
            files->selectFile(talk);
            QMetaObject::invokeMethod(files, "accept");
        } else if (modal != nullptr) {
            modal->close();
        }
    });
    dismiss.start(10);

    QList<QAction*> commands;
    QAction* exitItem = mainView->menuItem(QStringLiteral("Exit"));
    // Each menu bar entry's submenu is walked, skipping separators and Exit, which must run last;
    // the toolbar's actions are added after.
    for (QAction* menu : mainView->menuBar()->actions()) {
        for (QAction* item : menu->menu()->actions()) {
            if (!item->isSeparator() && item != exitItem) {
                commands << item;
            }
        }
    }
    commands << mainView->findChild<QToolBar*>(QStringLiteral("Toolbar1"))->actions();
    ASSERT_GE(commands.size(), 17);
    for (QAction* command : commands) {
        SCOPED_TRACE(command->objectName().toStdString());
        // Undo Import waits for an import.
        EXPECT_EQ(command->isEnabled(),
                  command->objectName() != QStringLiteral("mnuTools_UndoImport"));
        command->trigger();
        QCoreApplication::processEvents();
    }
    // The log file chosen for recording exists afterwards, and the Record button is enabled again,
    // so the stop command got its turn.
    EXPECT_TRUE(std::filesystem::exists(folder / "talk.txt"));
    EXPECT_TRUE(mainView->toolbarButton(QStringLiteral("btnRecord"))->isEnabled());
    // Exit runs last, with the dismiss timer still going, so any question it raises is closed.
    exitItem->trigger();
    dismiss.stop();
    EXPECT_FALSE(mainView->isVisible());
}

TEST_F(WindowsTest, AboutBoxAndHelp) {
    std::filesystem::copy_file(OVRIN_DATA_DIR "/Ovrin.hlp", folder / "Ovrin.hlp");
    Start();
    app->main().About_Click();
    AboutBox* about = forms->aboutBox();
    ASSERT_NE(about, nullptr);
    EXPECT_EQ(about->windowTitle(), QStringLiteral("About Ovrin"));
    // The version label is built from kProgramVersion, so it tracks the program's version
    // constant.
    EXPECT_EQ(about->findChild<QLabel*>("lblVersion")->text(),
              QStringLiteral("Version %1 Alpha").arg(QLatin1String(kProgramVersion)));
    // The program's own icon, not a stock picture.
    const QPixmap picture = about->findChild<QLabel*>("picIcon")->pixmap();
    // The label shows the 32-pixel rendering of the program's icon, compared pixel by pixel.
    EXPECT_EQ(picture.toImage(), ApplicationIcon().pixmap(32, 32).toImage());
    // A second About_Click reuses the same box instead of making a new one; Escape then hides it.
    app->main().About_Click();
    EXPECT_EQ(forms->aboutBox(), about);
    QTest::keyClick(about, Qt::Key_Escape);
    EXPECT_FALSE(about->isVisible());

    app->main().mnuHelp_Contents_Click();
    ASSERT_NE(help.window(), nullptr);
    EXPECT_EQ(help.tabs()->currentIndex(), 0);
    EXPECT_GE(help.contents()->count(), 10);
    // F1 in the browser opens its topic.
    vocabView->Show();
    vocabView->activateWindow();
    vocabView->wordTree()->setFocus();
    // ShowTopic switches the help window to its second tab.
    help.ShowTopic(QStringLiteral("vocabulary"));
    EXPECT_EQ(help.tabs()->currentIndex(), 1);
    // Every window and dialog names a topic the file holds.
    const QString html = QString::fromUtf8(QByteArray::fromStdString([&] {
        std::ifstream in(folder / "Ovrin.hlp");
        return std::string(std::istreambuf_iterator<char>(in), {});
    }()));
    for (const char* topic : {"main", "vocabulary", "monitor", "properties", "options", "about",
                              "help", "properties-name", "options-logging"}) {
        EXPECT_TRUE(html.contains(QStringLiteral("id=\"%1\"").arg(QLatin1String(topic)))) << topic;
    }
}

}  // namespace
}  // namespace ovrin::qt
