/*
 * Fills the About box's caption and labels when it loads, using the program title and version
 * constants, and unloads the box when OK is clicked.
 */
#include "shell/about_box.h"

#include <string>

#include "engine/program_version.h"
#include "shell/dialog_view.h"
#include "shell/form_view.h"

namespace ovrin {

void frmAbout::Form_Load() {
    const std::string title = kAppTitle;
    mView.Caption("About " + title);
    mView.Label("lblVersion", std::string("Version ") + kProgramVersion + " Alpha");
    mView.Label("lblTitle", title);
    mView.Label("lblCreateDate", "2001");
    mView.Label("lblDescription", "Ovrin is written and kept by the Ovrin developers.");
    // The two lines are joined by CR LF, the line break the view's labels expect.
    mView.Label("lblDetails",
                "Send problem reports and suggestions to the Ovrin issue tracker.\r\n"
                "Talk about Ovrin in the Ovrin forums.");
}

void frmAbout::cmdOK_Click() {
    mView.Unload();
}

}  // namespace ovrin
