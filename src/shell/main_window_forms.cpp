// The main window's commands that open the other windows: the vocabulary browser, the two
// dialogs, the About box and the help file's contents.
#include "engine/options.h"
#include "shell/about_box.h"
#include "shell/form_view.h"
#include "shell/globals.h"
#include "shell/help_view.h"
#include "shell/main_window.h"
#include "shell/options_dialog.h"
#include "shell/properties_dialog.h"
#include "shell/vocab_view.h"
#include "shell/vocab_window.h"

namespace ovrin {

void frmMain::View_Vocabulary_Click() {
    if (mVocab != nullptr) {
        mVocab->view().Show();
    }
}

void frmMain::mnuOvrin_Properties_Click() {
    if (mForms == nullptr || !mGlobals.gobjOvrin) {
        return;
    }
    const std::unique_ptr<FormView> view = mForms->NewProperties();
    frmProperties dialog(*view, *mGlobals.gobjOvrin, mDialogs, mHelp, [this] { UpdateStatus(); });
    dialog.Open();
}

void frmMain::mnuTools_Options_Click() {
    if (mForms == nullptr) {
        return;
    }
    const std::unique_ptr<FormView> view = mForms->NewOptions();
    frmOptions dialog(*view, mGlobals.gobjOptions, mHelp);
    dialog.Open();
}

void frmMain::mnuHelp_Contents_Click() {
    mHelp.ShowContents();
}

void frmMain::About_Click() {
    if (mForms == nullptr) {
        return;
    }
    AboutView& box = mForms->About();
    // A box on screen is only brought to the front; a new one loads afresh.
    if (!box.bVisible()) {
        frmAbout(box).Form_Load();
    }
    box.Show();
}

}  // namespace ovrin
