/*
 * Copies the options into the dialog's check boxes and option buttons on load, and copies them
 * back only on OK. Open wires the controller to the view's events just for the modal loop, and
 * Click routes control names to their handlers; the tab-strip and centring helpers come from the
 * properties dialog.
 */
#include "shell/options_dialog.h"

#include "engine/options.h"
#include "shell/help_view.h"
#include "shell/properties_dialog.h"

namespace ovrin {
namespace {

// The reporting-level buttons, in the order of the levels they stand for.
constexpr const char* kLevelButtons[] = {"radRepNone", "radRepLow", "radRepMed", "radRepHigh"};
// The only two values geAppendLog takes here: 0 replaces the log and -1 appends; any other stored
// value leaves both buttons clear on load.
constexpr std::int32_t kReplaceLog = 0;
constexpr std::int32_t kAppendLog = -1;

}  // namespace

frmOptions::frmOptions(FormView& view, clsOptions& options, HelpView& help)
    : mView(view), mOptions(options), mHelp(help) {}

void frmOptions::Open() {
    mView.Attach(this);
    Form_Load();
    mView.ShowModal();
    mView.Attach(nullptr);
}

void frmOptions::Form_Load() {
    mView.bValue("chkSpeakOnLoad", mOptions.gbSpeakOnLoad);
    mView.bValue("chkAutoLog", mOptions.gbAutoLog);
    mView.bValue("radReplace", mOptions.geAppendLog == kReplaceLog);
    mView.bValue("radAppend", mOptions.geAppendLog == kAppendLog);
    // A level no button stands for (only an edited store holds one) selects none.
    for (std::int32_t level = rlNone; level <= rlHigh; ++level) {
        mView.bValue(kLevelButtons[level], mOptions.meRepLevel == level);
    }
    CentreOnScreen(mView);
    // tbsOptions_Click is called directly so that the visible page matches the newly selected
    // first tab.
    mView.nSelectedTab(1);
    tbsOptions_Click();
}

void frmOptions::cmdOK_Click() {
    mOptions.gbSpeakOnLoad = mView.bValue("chkSpeakOnLoad");
    // Anything but radReplace set, including neither button set, is saved as append.
    mOptions.geAppendLog = mView.bValue("radReplace") ? kReplaceLog : kAppendLog;
    mOptions.gbAutoLog = mView.bValue("chkAutoLog");
    // The first set level button wins; with none set, meRepLevel keeps its old value.
    for (std::int32_t level = rlNone; level <= rlHigh; ++level) {
        if (mView.bValue(kLevelButtons[level])) {
            mOptions.meRepLevel = static_cast<RepLevel>(level);
            break;
        }
    }
    mView.Unload();
}

void frmOptions::cmdCancel_Click() {
    mView.Unload();
}

void frmOptions::cmdHelp_Click() {
    mHelp.ContextHelp();
}

void frmOptions::tbsOptions_Click() {
    ShowSelectedPage(mView);
}

void frmOptions::Form_KeyDown(std::int32_t KeyCode, std::int32_t Shift) {
    if (NextTabOnCtrlTab(mView, KeyCode, Shift)) {
        tbsOptions_Click();
    }
}

void frmOptions::Click(const std::string& strControl) {
    if (strControl == "cmdOK") {
        cmdOK_Click();
    } else if (strControl == "cmdCancel") {
        cmdCancel_Click();
    } else if (strControl == "cmdHelp") {
        cmdHelp_Click();
    }
}

}  // namespace ovrin
