// frmMonitor: the monitor window, a running list of the program's diagnostic messages. Each
// message comes with a level and is shown when that level is at most the user's reporting
// level. Messages arrive whether the window is shown or hidden; closing the window by the user
// only hides it. The window keeps the newest kMonitorMaxLines lines, so that a long import at
// the highest level stays fast and its memory bounded.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "diagnostics/levels.h"

namespace ovrin {

class clsOptions;
class MonitorView;
class ToolbarView;

inline constexpr std::size_t kMonitorMaxLines = 10000;

// The number of lines a text takes on screen: one more than its line breaks, where CR LF is
// one break and a lone CR or LF another.
std::size_t CountLines(const std::string& strText);

class frmMonitor {
public:
    // The view and the options must outlive the controller.
    frmMonitor(MonitorView& view, const clsOptions& options);

    // Offers a message; it is shown when eRepLevel is at most the options' meRepLevel.
    void Output(const std::string& strToOutput, std::int32_t eRepLevel);
    // Whether a message of that level would be shown now.
    bool Shows(std::int32_t eRepLevel) const;

    // The window's closing: the user's close (UnloadMode 0) is cancelled and hides the window
    // instead, releasing the main window's "btnViewMonitor"; the program's unloading goes on.
    void Form_QueryUnload(bool& Cancel, std::int32_t UnloadMode);

    // The main window's toolbar, whose "btnViewMonitor" follows the window; may be null.
    void MainToolbar(ToolbarView* toolbar) { mMainToolbar = toolbar; }

    MonitorView& view() { return mView; }
    // Lines the window holds now.
    std::size_t LineCount() const { return mlLineCount; }

private:
    void AppendOutput(const std::string& strText);

    MonitorView& mView;
    const clsOptions& mOptions;
    ToolbarView* mMainToolbar = nullptr;
    std::size_t mlLineCount = 0;
};

}  // namespace ovrin
