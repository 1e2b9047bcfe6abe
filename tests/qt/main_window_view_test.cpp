// The real main window and monitor, driven by keys and clicks: the wiring from widgets to
// controllers and back.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <QAction>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolBar>
#include <filesystem>
#include <memory>

#include "qt/dialogs.h"
#include "qt/help.h"
#include "qt/main_window_view.h"
#include "qt/monitor_window_view.h"
#include "shell/application.h"

namespace ovrin::qt {
namespace {

const QString kSeparator = QString(92, QLatin1Char('-')) + QLatin1Char('\n');

class MainWindowViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "ovrin-qtview-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        mainView = std::make_unique<MainWindowView>();
        monitorView = new MonitorWindowView(mainView.get());
        dialogs = std::make_unique<Dialogs>(mainView.get());
        app = std::make_unique<Application>(
            ShellViews{*mainView, *monitorView, *dialogs, help},
            ProgramFolders{folder.string(), {}});
        mainView->Attach(&app->main());
        monitorView->Attach(&app->monitor());
        app->Start();
        mainView->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(mainView.get()));
    }
    void TearDown() override {
        mainView->Attach(nullptr);
        monitorView->Attach(nullptr);
        app.reset();
        mainView.reset();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    QWidget* ToolbarWidget(const QString& key) {
        QToolBar* toolbar = mainView->findChild<QToolBar*>(QStringLiteral("Toolbar1"));
        return toolbar->widgetForAction(mainView->toolbarButton(key));
    }

    std::filesystem::path folder;
    std::unique_ptr<MainWindowView> mainView;
    MonitorWindowView* monitorView = nullptr;  // owned by the main window
    std::unique_ptr<Dialogs> dialogs;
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
    EXPECT_EQ(menus, (QStringList{"&File", "&View", "&Ovrin", "&Tools", "&Help"}));
}

TEST_F(MainWindowViewTest, EnterSaysTheSentenceAndShowsBothLinesAndTheCounts) {
    QTest::keyClicks(mainView->inputArea(), QStringLiteral("The cat sat."));
    QTest::keyClick(mainView->inputArea(), Qt::Key_Return);
    EXPECT_EQ(mainView->conversationArea()->toPlainText(),
              kSeparator + QStringLiteral("User: The cat sat.\nAnonymous: \n"));
    EXPECT_TRUE(mainView->inputArea()->toPlainText().isEmpty());
    EXPECT_EQ(mainView->windowTitle(), QStringLiteral("Ovrin - Anonymous*"));
    EXPECT_EQ(mainView->statusPanel(1)->text(), QStringLiteral("Words: 3"));
    EXPECT_EQ(mainView->statusPanel(2)->text(), QStringLiteral("Ordinary Links: 6"));
}

TEST_F(MainWindowViewTest, CtrlEnterBreaksTheLineAndAccentsSurviveTheEdge) {
    // QTest types ASCII keys only; the accented word is put in as an input method would.
    mainView->inputArea()->insertPlainText(QStringLiteral("Caf\u00e9 ouvert"));
    QTest::keyClick(mainView->inputArea(), Qt::Key_Return, Qt::ControlModifier);
    QTest::keyClicks(mainView->inputArea(), QStringLiteral("Oui"));
    EXPECT_EQ(mainView->InputText(), "Caf\xe9 ouvert\r\nOui");
    QTest::keyClick(mainView->inputArea(), Qt::Key_Enter);
    EXPECT_EQ(mainView->conversationArea()->toPlainText(),
              kSeparator + QStringLiteral("User: Caf\u00e9 ouvert\nOui\nAnonymous: \n"));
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
    monitorView->close();
    EXPECT_FALSE(monitorView->isVisible());
    EXPECT_FALSE(button->isChecked());
}

TEST_F(MainWindowViewTest, MonitorShowsMessagesAndKeepsTheNewestLines) {
    for (int i = 1; i <= 10002; ++i) {
        app->channels().Output("message " + std::to_string(i), rlHigh);
    }
    const QString text = monitorView->outputArea()->toPlainText();
    EXPECT_TRUE(text.startsWith(QStringLiteral("message 3\n")));
    EXPECT_TRUE(text.endsWith(QStringLiteral("message 10002\n")));
    // The last block is the empty line after the newest message.
    EXPECT_EQ(monitorView->outputArea()->document()->blockCount(), 10001);
}

TEST_F(MainWindowViewTest, ExitClosesTheWindowTheLogAndTheMonitor) {
    mainView->menuItem(QStringLiteral("mnuView_Monitor"))->trigger();
    EXPECT_TRUE(monitorView->isVisible());
    mainView->menuItem(QStringLiteral("Exit"))->trigger();
    EXPECT_FALSE(mainView->isVisible());
    EXPECT_FALSE(monitorView->isVisible());
    EXPECT_FALSE(app->globals().gobjLog.mbLogStatus());
}

TEST(NameFiltersTest, PairsBecomeQtFilters) {
    EXPECT_EQ(ToNameFilters("Ovrin Files (*.ovn)|*.ovn|All Files (*.*)|*.*"),
              (QStringList{"Ovrin Files (*.ovn) (*.ovn)", "All Files (*.*) (*)"}));
    EXPECT_EQ(ToNameFilters("Text|*.txt;*.log"), (QStringList{"Text (*.txt *.log)"}));
}

}  // namespace
}  // namespace ovrin::qt
