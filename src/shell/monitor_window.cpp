/*
 * Counts the lines each shown message adds and trims the oldest from the view once the total
 * passes kMonitorMaxLines, so the view and mlLineCount stay in step. Messages below the reporting
 * level never reach the view, and the user's close becomes a hide.
 */
#include "shell/monitor_window.h"

#include "diagnostics/monitor_filter.h"
#include "engine/options.h"
#include "shell/monitor_view.h"
#include "shell/toolbar_view.h"

namespace ovrin {

// An empty text still counts as one line, since AppendOutput ends it with its own CR LF;
// "a\r\nb\rc" counts 3, because the CR LF pair is skipped as one break.
std::size_t CountLines(const std::string& strText) {
    std::size_t lines = 1;
    for (std::size_t i = 0; i < strText.size(); ++i) {
        if (strText[i] == '\r') {
            ++lines;
            if (i + 1 < strText.size() && strText[i + 1] == '\n') {
                ++i;
            }
        } else if (strText[i] == '\n') {
            ++lines;
        }
    }
    return lines;
}

frmMonitor::frmMonitor(MonitorView& view, const clsOptions& options)
    : mView(view), mOptions(options) {}

bool frmMonitor::Shows(std::int32_t eRepLevel) const {
    return ShouldShow(eRepLevel, mOptions.meRepLevel);
}

void frmMonitor::Output(const std::string& strToOutput, std::int32_t eRepLevel) {
    if (!Shows(eRepLevel)) {
        return;
    }
    AppendOutput(strToOutput);
}

void frmMonitor::AppendOutput(const std::string& strText) {
    mView.AppendText(strText + "\r\n");
    mlLineCount += CountLines(strText);
    // Example: at 9,999 lines, a three-line message gives 10,002, so the first 2 lines go and the
    // count returns to 10,000.
    if (mlLineCount > kMonitorMaxLines) {
        mView.RemoveFirstLines(mlLineCount - kMonitorMaxLines);
        mlLineCount = kMonitorMaxLines;
    }
}

void frmMonitor::Form_QueryUnload(bool& Cancel, std::int32_t UnloadMode) {
    if (UnloadMode != 0) {
        return;
    }
    Cancel = true;
    mView.Hide();
    if (mMainToolbar != nullptr) {
        mMainToolbar->bButtonPressed("btnViewMonitor", false);
    }
}

}  // namespace ovrin
