#include "qt/desktop_program.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QScreen>
#include <QStandardPaths>
#include <QTimer>

#include "diagnostics/program_folder.h"
#include "qt/app_icon.h"
#include "qt/explain_window_view.h"
#include "qt/monitor_window_view.h"
#include "qt/statistics_window_view.h"
#include "qt/text_convert.h"
#include "qt/vocab_window_view.h"

namespace ovrin::qt {
namespace {

// Recovery copies live in the per-user data folder, which the first copy makes.
std::string RecoveryFolder() {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    return folder.isEmpty() ? std::string() : ToLocalPath(folder + QStringLiteral("/recovery"));
}

// The program's folders: its files beside the executable (run from the build folder) or in an
// installation's share/ovrin. The log goes to the program folder in the build folder when it
// can; else, and always when installed, to the per-user data folder, which is made for it.
// Recovery copies go to the per-user data folder too.
ProgramFolders FindFolders() {
    const QString exeFolder = QCoreApplication::applicationDirPath();
    const ProgramFolder program = FindProgramFolder(ToLocalPath(exeFolder));
    ProgramFolders folders{program.strFolder, {}, program.bBesideExecutable};
    folders.strRecovery = RecoveryFolder();
    if (program.bBesideExecutable && QFileInfo(exeFolder).isWritable()) {
        return folders;
    }
    const QString userData = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (!userData.isEmpty() && QDir().mkpath(userData)) {
        folders.strUserData = ToLocalPath(userData);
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
    return ToLocalPath(arguments.join(QLatin1Char(' ')));
}

}  // namespace

DesktopProgram::DesktopProgram()
    // The main window owns the monitor, which stays above it and out of the taskbar, and the
    // vocabulary browser.
    : mMonitorView(new MonitorWindowView(&mMainView)),
      mVocabView(new VocabWindowView(&mMainView)),
      mExplainView(new ExplainWindowView(&mMainView)),
      mStatisticsView(new StatisticsWindowView(&mMainView)),
      mDialogs(&mMainView),
      mForms(&mMainView),
      mProgress(&mMainView) {
    mHelp.CatchF1();
    mMainView.setProperty("helpTopic", QStringLiteral("main"));
    mMonitorView->setProperty("helpTopic", QStringLiteral("monitor"));

    ProgramFolders folders = FindFolders();
    ShellViews views{mMainView, *mMonitorView, mDialogs, mHelp};
    views.vocab = mVocabView;
    views.settings = &mSettings;
    views.forms = &mForms;
    views.explain = mExplainView;
    views.statistics = mStatisticsView;
    mApplication = std::make_unique<Application>(views, std::move(folders));
    mMainView.Attach(&mApplication->main());
    mMonitorView->Attach(&mApplication->monitor());
    mVocabView->Attach(mApplication->vocab());
    mExplainView->Attach(mApplication->explain());
    mStatisticsView->Attach(mApplication->statistics());
    mApplication->main().ImportProgressView(&mProgress);
    mRecoveryTimer =
        std::make_unique<SingleShotTimer>([this] { mApplication->main().tmrRecovery_Timer(); });
    mApplication->main().RecoveryTimer(mRecoveryTimer.get());
}

DesktopProgram::~DesktopProgram() {
    mApplication->main().RecoveryTimer(nullptr);
    mMainView.Attach(nullptr);
    mMonitorView->Attach(nullptr);
    mVocabView->Attach(nullptr);
    mExplainView->Attach(nullptr);
    mStatisticsView->Attach(nullptr);
}

void DesktopProgram::Start(const std::string& strCommand) {
    mApplication->Start(strCommand);
    mMainView.show();
    // Copies that a run which did not close left behind are offered once the window shows.
    QTimer::singleShot(0, &mMainView, [this] { mApplication->main().OfferRecovery(); });
}

int RunDesktop(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Ovrin"));
    QApplication::setOrganizationName(QStringLiteral("Ovrin"));
    // Every window shows the program's icon; the desktop matches the windows to ovrin.desktop.
    QApplication::setWindowIcon(ApplicationIcon());
    QGuiApplication::setDesktopFileName(QStringLiteral("ovrin"));

    DesktopProgram program;
    program.Start(CommandLine());
    const QString screenshot = qEnvironmentVariable("OVRIN_SCREENSHOT");
    if (!screenshot.isEmpty()) {
        SaveScreenshotLater(program.mainView(), screenshot);
    }
    return QApplication::exec();
}

}  // namespace ovrin::qt
