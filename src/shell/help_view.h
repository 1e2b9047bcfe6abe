// The help viewer: F1 opens the help file's topic for the focused control, the Help menu its
// contents.
#pragma once

#include <string>

namespace ovrin {

class HelpView {
public:
    virtual ~HelpView() = default;

    // The file F1 and ShowContents open.
    virtual void HelpFile(const std::string& strPath) = 0;
    // The help file's contents, on the first tab of its topics.
    virtual void ShowContents() = 0;
    // What the F1 key does: the topic of the focused control, or of its window.
    virtual void ContextHelp() {}
    // Closes the help window, if it is open; the program is ending.
    virtual void Unload() {}
};

}  // namespace ovrin
