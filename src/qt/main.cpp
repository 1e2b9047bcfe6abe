// ovrin: the desktop program. Builds the windows, hands them to the application's
// controllers, runs start-up and then the event loop until the main window closes.
//
// For developers: with OVRIN_SCREENSHOT set to a file name, the program saves a picture of the
// screen (of the main window where there is no real screen) to that file once the window is up,
// and ends.
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QScreen>
#include <QStandardPaths>
#include <QTimer>
#include <cstdio>
#include <string>

#include "diagnostics/program_folder.h"
#include "qt/app_icon.h"
#include "qt/dialogs.h"
#include "qt/explain_window_view.h"
#include "qt/form_dialogs.h"
#include "qt/help.h"
#include "qt/main_window_view.h"
#include "qt/monitor_window_view.h"
#include "qt/progress_dialog.h"
#include "qt/settings_store.h"
#include "qt/statistics_window_view.h"
#include "qt/text_convert.h"
#include "qt/vocab_window_view.h"
#include "engine/version.h"
#include "shell/application.h"

namespace {

// The program's folders: its files beside the executable (run from the build folder) or in an
// installation's share/ovrin. The log goes to the program folder in the build folder when it
// can; else, and always when installed, to the per-user data folder, which is made for it.
ovrin::ProgramFolders FindFolders() {
    const QString exeFolder = QCoreApplication::applicationDirPath();
    const ovrin::ProgramFolder program =
        ovrin::FindProgramFolder(ovrin::qt::ToLocalPath(exeFolder));
    ovrin::ProgramFolders folders{program.strFolder, {}, program.bBesideExecutable};
    if (program.bBesideExecutable && QFileInfo(exeFolder).isWritable()) {
        return folders;
    }
    const QString userData = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (!userData.isEmpty() && QDir().mkpath(userData)) {
        folders.strUserData = ovrin::qt::ToLocalPath(userData);
    }
    return folders;
}

void SaveScreenshotLater(QWidget& window, const QString& fileName) {
    QTimer::singleShot(1000, &window, [&window, fileName] {
        QPixmap picture;
        if (QGuiApplication::platformName() == QLatin1String("xcb") && window.screen() != nullptr) {
            picture = window.screen()->grabWindow(0);
        } else {
            picture = window.grab();
        }
        const bool saved = picture.save(fileName);
        QCoreApplication::exit(saved ? 0 : 1);
    });
}

// The command line is one path, perhaps with spaces the shell has split it at.
std::string CommandLine() {
    QStringList arguments = QCoreApplication::arguments();
    arguments.removeFirst();
    return ovrin::qt::ToLocalPath(arguments.join(QLatin1Char(' ')));
}

// "ovrin --help" and "ovrin --version", the whole command line being just that, answer on
// the terminal instead of opening a file of that name. Returns whether it answered.
bool AnswerOption(int argc, char** argv) {
    if (argc != 2) {
        return false;
    }
    const std::string option = argv[1];
    if (option == "--version") {
        std::printf("Ovrin %d.%d.%d\n", ovrin::kVersionMajor, ovrin::kVersionMinor,
                    ovrin::kVersionRevision);
        return true;
    }
    if (option == "--help") {
        std::printf(
            "Usage: ovrin [FILE.ovn]\n"
            "A conversation program: talk to an ovrin, which learns from what you say.\n"
            "\n"
            "FILE.ovn    the ovrin file to open; the whole command line is one path (quotes\n"
            "            around it are dropped). Without it a new ovrin starts.\n"
            "--help      show this text and end\n"
            "--version   show the version and end\n");
        return true;
    }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (AnswerOption(argc, argv)) {
        return 0;
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Ovrin"));
    QApplication::setOrganizationName(QStringLiteral("Ovrin"));
    // Every window shows the program's icon; the desktop matches the windows to ovrin.desktop.
    QApplication::setWindowIcon(ovrin::qt::ApplicationIcon());
    QGuiApplication::setDesktopFileName(QStringLiteral("ovrin"));

    ovrin::qt::MainWindowView mainView;
    // The main window owns the monitor, which stays above it and out of the taskbar.
    auto* monitorView = new ovrin::qt::MonitorWindowView(&mainView);
    ovrin::qt::Dialogs dialogs(&mainView);
    ovrin::qt::Help help;
    help.CatchF1();
    // The vocabulary browser, like the monitor, belongs to the main window.
    auto* vocabView = new ovrin::qt::VocabWindowView(&mainView);
    ovrin::qt::QtSettingsStore settings;
    ovrin::qt::FormMaker forms(&mainView);
    mainView.setProperty("helpTopic", QStringLiteral("main"));
    monitorView->setProperty("helpTopic", QStringLiteral("monitor"));
    ovrin::qt::ProgressDialog progress(&mainView);

    ovrin::ProgramFolders folders = FindFolders();
    ovrin::ShellViews views{mainView, *monitorView, dialogs, help};
    views.vocab = vocabView;
    views.settings = &settings;
    views.forms = &forms;
    // The explanation and statistics windows belong to the main window too.
    auto* explainView = new ovrin::qt::ExplainWindowView(&mainView);
    auto* statisticsView = new ovrin::qt::StatisticsWindowView(&mainView);
    views.explain = explainView;
    views.statistics = statisticsView;
    ovrin::Application application(views, std::move(folders));
    mainView.Attach(&application.main());
    monitorView->Attach(&application.monitor());
    vocabView->Attach(application.vocab());
    explainView->Attach(application.explain());
    statisticsView->Attach(application.statistics());
    application.main().ImportProgressView(&progress);

    application.Start(CommandLine());
    mainView.show();

    const QString screenshot = qEnvironmentVariable("OVRIN_SCREENSHOT");
    if (!screenshot.isEmpty()) {
        SaveScreenshotLater(mainView, screenshot);
    }
    const int result = QApplication::exec();
    mainView.Attach(nullptr);
    monitorView->Attach(nullptr);
    vocabView->Attach(nullptr);
    explainView->Attach(nullptr);
    statisticsView->Attach(nullptr);
    return result;
}
