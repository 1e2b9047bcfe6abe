// The main window as its controller sees it: the transcript, the input area, the title, the
// toolbar and the status bar.
#pragma once

#include <string>

#include "shell/status_bar_view.h"
#include "shell/toolbar_view.h"
#include "shell/window_view.h"

namespace ovrin {

class MainView : public WindowView, public ToolbarView, public StatusBarView {
public:
    // Appends text at the end of the conversation area and keeps the caret and the scroll
    // position at the end. Line breaks are CR LF.
    virtual void AppendConversation(const std::string& strText) = 0;
    // The input area's text, line breaks as CR LF.
    virtual std::string InputText() const = 0;
    virtual void ClearInput() = 0;
    virtual void Caption(const std::string& strCaption) = 0;
    // Asks the window to close as the user would; its closing handler may refuse.
    virtual void Close() = 0;
    // Enables or disables a menu item, by its name ("mnuTools_UndoImport"). Items whose state
    // never changes need nothing, hence the empty default.
    virtual void bMenuEnabled(const std::string& /*strName*/, bool /*bEnabled*/) {}
};

}  // namespace ovrin
