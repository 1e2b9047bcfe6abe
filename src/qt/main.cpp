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

#include "qt/dialogs.h"
#include "qt/form_dialogs.h"
#include "qt/help.h"
#include "qt/main_window_view.h"
#include "qt/monitor_window_view.h"
#include "qt/settings_store.h"
#include "qt/single_shot_timer.h"
#include "qt/progress_dialog.h"
#include "qt/text_convert.h"
#include "qt/vocab_window_view.h"
#include "shell/application.h"

namespace {

// The program log goes to the program folder; where that cannot take it, to the per-user data
// folder, which is made for it.
std::string UserDataFolder(const QString& programFolder) {
    if (QFileInfo(programFolder).isWritable()) {
        return {};
    }
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (folder.isEmpty() || !QDir().mkpath(folder)) {
        return {};
    }
    return ovrin::qt::ToLocalPath(folder);
}

// Recovery copies live in the per-user data folder, which the first copy makes.
std::string RecoveryFolder() {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    return folder.isEmpty() ? std::string() : ovrin::qt::ToLocalPath(folder + QStringLiteral("/recovery"));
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

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Ovrin"));
    QApplication::setOrganizationName(QStringLiteral("Ovrin"));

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

    const QString programFolder = QCoreApplication::applicationDirPath();
    ovrin::ProgramFolders folders{ovrin::qt::ToLocalPath(programFolder),
                                  UserDataFolder(programFolder), RecoveryFolder()};
    ovrin::ShellViews views{mainView, *monitorView, dialogs, help};
    views.vocab = vocabView;
    views.settings = &settings;
    views.forms = &forms;
    ovrin::Application application(views, std::move(folders));
    mainView.Attach(&application.main());
    monitorView->Attach(&application.monitor());
    vocabView->Attach(application.vocab());
    application.main().ImportProgressView(&progress);
    ovrin::qt::SingleShotTimer recoveryTimer(
        [&application] { application.main().tmrRecovery_Timer(); });
    application.main().RecoveryTimer(&recoveryTimer);

    application.Start(CommandLine());
    mainView.show();
    // Copies that a run which did not close left behind are offered once the window shows.
    QTimer::singleShot(0, &mainView, [&application] { application.main().OfferRecovery(); });

    const QString screenshot = qEnvironmentVariable("OVRIN_SCREENSHOT");
    if (!screenshot.isEmpty()) {
        SaveScreenshotLater(mainView, screenshot);
    }
    const int result = QApplication::exec();
    application.main().RecoveryTimer(nullptr);
    mainView.Attach(nullptr);
    monitorView->Attach(nullptr);
    vocabView->Attach(nullptr);
    return result;
}
