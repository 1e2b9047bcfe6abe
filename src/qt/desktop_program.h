// The desktop program's objects: every window, the controllers behind them and the timer of
// the recovery copies, wired together. main() makes one and runs the event loop; tests that
// run the whole program as a child process make one the same way.
#pragma once

#include <memory>
#include <string>

#include "qt/dialogs.h"
#include "qt/form_dialogs.h"
#include "qt/help.h"
#include "qt/main_window_view.h"
#include "qt/progress_dialog.h"
#include "qt/settings_store.h"
#include "qt/single_shot_timer.h"
#include "shell/application.h"

namespace ovrin::qt {

class MonitorWindowView;
class VocabWindowView;
class ExplainWindowView;
class StatisticsWindowView;

class DesktopProgram {
  public:
    // A QApplication, named "Ovrin" by its application and organisation, must exist first and
    // outlive the program.
    DesktopProgram();
    ~DesktopProgram();
    DesktopProgram(const DesktopProgram&) = delete;
    DesktopProgram& operator=(const DesktopProgram&) = delete;

    // Start-up with the whole command-line text, then the main window shows; once it shows,
    // the recovery copies of runs that did not close properly are offered.
    void Start(const std::string& strCommand);

    MainWindowView& mainView() { return mMainView; }
    Application& application() { return *mApplication; }

  private:
    MainWindowView mMainView;
    MonitorWindowView* mMonitorView;        // owned by the main window
    VocabWindowView* mVocabView;            // owned by the main window
    ExplainWindowView* mExplainView;        // owned by the main window
    StatisticsWindowView* mStatisticsView;  // owned by the main window
    Dialogs mDialogs;
    Help mHelp;
    QtSettingsStore mSettings;
    FormMaker mForms;
    ProgressDialog mProgress;
    std::unique_ptr<Application> mApplication;
    std::unique_ptr<SingleShotTimer> mRecoveryTimer;
};

// The program from start to end: start-up with the command line of argv, the event loop, and
// the program's result.
int RunDesktop(int argc, char** argv);

}  // namespace ovrin::qt
