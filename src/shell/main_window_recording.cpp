// The main window's conversation recording: choosing the log file, starting and stopping the
// current ovrin's conversation log, with the toolbar's record and stop buttons following.
#include <cerrno>
#include <filesystem>
#include <optional>

#include "diagnostics/error_text.h"
#include "diagnostics/levels.h"
#include "engine/ovrin.h"
#include "shell/dialog_view.h"
#include "shell/globals.h"
#include "shell/main_view.h"
#include "shell/main_window.h"
#include "shell/monitor_window.h"
#include "text/paths.h"

namespace ovrin {
namespace {

constexpr const char* kTextFilter = "Text Files (*.txt)|*.txt|All Files (*.*)|*.*";

const std::string& OrDefault(const std::string& value, const std::string& fallback) {
    return value.empty() ? fallback : value;
}

// Creating a file fails as "not found" when its folder is missing: say so.
ErrNo OpenFailureReason(const std::string& strFileName, ErrNo errNo) {
    if (errNo != ENOENT) {
        return errNo;
    }
    const std::string folder = GetFilePath(strFileName);
    std::error_code error;
    return folder.empty() || std::filesystem::is_directory(folder, error) ? errNo
                                                                          : kErrPathNotFound;
}

// A new log named without an extension becomes a ".txt" file, as the dialog's filter offers;
// a file that exists under the name as typed is taken as it is.
std::string WithTextExtension(const std::string& strPath) {
    const std::string title = GetFileTitle(strPath);
    std::error_code ignored;
    if (title.empty() || title.find('.', 1) != std::string::npos ||
        std::filesystem::exists(strPath, ignored)) {
        return strPath;
    }
    return strPath + ".txt";
}

}  // namespace

std::string frmMain::ChooseLogFile() {
    const clsOvrin& ovrin = *mGlobals.gobjOvrin;
    const clsOptions& options = mGlobals.gobjOptions;
    FileDialogRequest request;
    request.strTitle = "Choose Log File";
    request.strFilter = kTextFilter;
    request.strInitDir = OrDefault(ovrin.strLogPath(), options.gstrDefLogPath);
    request.strFileName = OrDefault(ovrin.strLogFileTitle(), options.gstrDefLogTitle);
    request.lFlags = kFileHideReadOnly;
    const std::optional<FileDialogChoice> choice = mDialogs.ShowOpen(request);
    return choice ? WithTextExtension(choice->strPath) : std::string();
}

void frmMain::StartLog(const std::string& strFileName) {
    // The log object takes the file's folder and name itself, so the ovrin is not marked
    // changed; the new place reaches the ovrin file at its next save.
    const ErrNo result =
        mGlobals.gobjOvrin->mobjLog().Oublier(strFileName, mGlobals.gobjOptions.geAppendLog, false);
    if (result == kErrNone) {
        LogStarted();
    } else {
        ReportLogNotStarted(strFileName, result);
    }
}

void frmMain::StartStoredLog(const std::string& strFileName) {
    // The path comes from the ovrin file, which anyone may have made: only a text or log file
    // that is not a symbolic link is written.
    const ErrNo result = mGlobals.gobjOvrin->mobjLog().OublierStored(
        strFileName, mGlobals.gobjOptions.geAppendLog, false);
    if (result == kErrNone) {
        LogStarted();
    } else if (result == kErrNotLogFileName || result == kErrSymbolicLink ||
               result == kErrNotRegularFile) {
        const std::string why = "Did not start logging conversation to " + strFileName + ": " +
                                ErrorText(result) + ".";
        mMonitor.Output(why, rlLow);
        mGlobals.gobjLog.Log(why, ltWarn);
    } else {
        ReportLogNotStarted(strFileName, result);
    }
}

void frmMain::LogStarted() {
    const clsOvrin& ovrin = *mGlobals.gobjOvrin;
    mView.bButtonEnabled("btnRecord", false);
    mView.bButtonEnabled("btnStop", true);
    mMonitor.Output(
        "Started logging conversation to " + ovrin.strLogPath() + ovrin.strLogFileTitle(), rlLow);
}

void frmMain::ReportLogNotStarted(const std::string& strFileName, ErrNo errNo) {
    if (errNo == kErrFileReadOnly) {
        mDialogs.MsgBox(GetFileTitle(strFileName) +
                            " is set to read-only.  To continue logging, please clear the "
                            "read-only attribute and press record or choose another log file.",
                        mbWarning, "LogFile is set to read-only!");
    } else if (errNo == kErrLogNotNamed) {
        mDialogs.MsgBox("Tried to frmMain:StartLog without a logfile name!", mbWarning, "Error");
    } else if (errNo != kErrLogAlreadyOpen) {
        mDialogs.MsgBox("Could not start logging the conversation to " + strFileName + ": " +
                            ErrorText(OpenFailureReason(strFileName, errNo)) + ".",
                        mbWarning, "Error");
    }
}

void frmMain::StopLog() {
    clsOvrin& ovrin = *mGlobals.gobjOvrin;
    // A log that is not recording stays closed; the buttons and the monitor line follow all
    // the same.
    ovrin.mobjLog().Ferme();
    mView.bButtonEnabled("btnStop", false);
    mView.bButtonEnabled("btnRecord", true);
    mMonitor.Output(
        "Stopped logging conversation to " + ovrin.strLogPath() + ovrin.strLogFileTitle(), rlLow);
}

bool frmMain::RunFileOrLogButton(const std::string& strKey) {
    if (strKey == "New") {
        Vocab_New_Click();
    } else if (strKey == "Open") {
        Vocab_Open_Click();
    } else if (strKey == "Save") {
        Vocab_Save_Click();
    } else if (strKey == "btnRecord") {
        const std::string strFileName = ChooseLogFile();
        if (!strFileName.empty()) {
            StartLog(strFileName);
        }
    } else if (strKey == "btnStop") {
        StopLog();
    } else {
        return false;
    }
    return true;
}

}  // namespace ovrin
