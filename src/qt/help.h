// The help viewer's side in the desktop program. It keeps the help file that F1 and the Help
// menu open; showing the file comes with the help window.
#pragma once

#include <string>

#include "shell/help_view.h"

namespace ovrin::qt {

class Help : public HelpView {
public:
    void HelpFile(const std::string& strPath) override { mstrHelpFile = strPath; }
    void ShowContents() override {}

    const std::string& strHelpFile() const { return mstrHelpFile; }

private:
    std::string mstrHelpFile;
};

}  // namespace ovrin::qt
