/*
 * Forwards each model channel to the monitor window, program log or dialog view it holds by
 * reference; the browser hooks go through a pointer that never becomes null.
 */
#include "shell/shell_channels.h"

#include "diagnostics/log.h"
#include "shell/dialog_view.h"
#include "shell/monitor_window.h"

namespace ovrin {

ShellChannels::ShellChannels(frmMonitor& monitor, clsLog& programLog, DialogView& dialogs)
    : mMonitor(monitor), mProgramLog(programLog), mDialogs(dialogs) {}

void ShellChannels::Output(const std::string& text, RepLevel level) {
    mMonitor.Output(text, level);
}

bool ShellChannels::WantsOutput(RepLevel level) const {
    return mMonitor.Shows(level);
}

void ShellChannels::Log(const std::string& entry, std::int32_t type) {
    // A closed program log refuses the entry; nobody is told.
    mProgramLog.Log(entry, type);
}

MsgBoxResult ShellChannels::MsgBox(const std::string& text, MsgBoxStyle style) {
    return mDialogs.MsgBox(text, style);
}

void ShellChannels::Browser(VocabBrowserHooks* browser) {
    // Falling back to the member do-nothing browser keeps the inline forwards free of null checks.
    mBrowser = browser != nullptr ? browser : &mNoBrowser;
}

}  // namespace ovrin
