// The desktop program's objects below the widgets: the global objects, the channels the model
// talks through, and the controllers of the main window and the monitor, wired together. The
// views are made by the toolkit layer and must outlive the application.
#pragma once

#include <memory>
#include <string>
#include <utility>

#include "shell/explain_window.h"
#include "shell/globals.h"
#include "shell/main_window.h"
#include "shell/monitor_window.h"
#include "shell/shell_channels.h"
#include "shell/statistics_window.h"
#include "shell/vocab_window.h"

namespace ovrin {

class DialogView;
class ExplainView;
class FormFactory;
class HelpView;
class MainView;
class MonitorView;
class SettingsStore;
class StatisticsView;
class VocabView;

struct ShellViews {
    MainView& main;
    MonitorView& monitor;
    DialogView& dialogs;
    HelpView& help;
    // Optional: without a browser view there is no browser, without a store the settings take
    // their defaults and nothing is kept, without a maker the dialogs do not open.
    VocabView* vocab = nullptr;
    SettingsStore* settings = nullptr;
    FormFactory* forms = nullptr;
    // Optional too: the "Explain Last Reply" and "Statistics" windows.
    ExplainView* explain = nullptr;
    StatisticsView* statistics = nullptr;
};

class Application {
public:
    Application(const ShellViews& views, ProgramFolders folders);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // Start-up: runs the main window's Form_Initialize.
    void Start() { mMain.Form_Initialize(); }
    // Start-up with the command line's whole argument text, the path of an ovrin file to open.
    void Start(std::string strCommand) {
        mMain.CommandLine(std::move(strCommand));
        mMain.Form_Initialize();
    }

    basGlobal& globals() { return mGlobals; }
    frmMain& main() { return mMain; }
    frmMonitor& monitor() { return mMonitor; }
    ShellChannels& channels() { return mChannels; }
    // The vocabulary browser, or nullptr when the views hold none.
    frmVocab* vocab() { return mVocab.get(); }
    // The explanation and statistics windows, or nullptr when the views hold none.
    frmExplain* explain() { return mExplain.get(); }
    frmStatistics* statistics() { return mStatistics.get(); }

private:
    basGlobal mGlobals;
    frmMonitor mMonitor;
    ShellChannels mChannels;
    frmMain mMain;
    std::unique_ptr<frmVocab> mVocab;
    std::unique_ptr<frmExplain> mExplain;
    std::unique_ptr<frmStatistics> mStatistics;
};

}  // namespace ovrin
