/*
 * Runs the properties dialog over one clsOvrin: Fill copies the ovrin's values into the controls,
 * and OK writes the name, then the numbers and flags through ApplyNumbers, showing back what the
 * ovrin kept. A failing step shows a message and leaves the dialog open, with the earlier steps
 * already applied. The file also holds the tab-strip and centring helpers the options dialog
 * shares.
 */
#include "shell/properties_dialog.h"

#include <optional>
#include <utility>

#include "engine/ovrin.h"
#include "shell/dialog_view.h"
#include "shell/help_view.h"
#include "shell/setting_text.h"

namespace ovrin {
namespace {

constexpr const char* kSetError = "Error in setting a property from the Ovrins Properties box";

// A 16-bit field taken back on OK: nothing to do for a text that is not a number, false for a
// number out of range.
template <typename Setter>
bool ApplyShort(FormView& view, const std::string& control, Setter set) {
    const std::optional<double> number = ParseNumber(view.Text(control));
    if (!number) {
        return true;
    }
    const std::optional<std::int16_t> value = RoundToInt16(*number);
    if (!value) {
        return false;
    }
    // The setter returns what the ovrin holds after setting, so a value the ovrin changes is shown
    // as it stands.
    view.Text(control, std::to_string(set(*value)));
    return true;
}

}  // namespace

bool NextTabOnCtrlTab(TabStripView& tabs, std::int32_t KeyCode, std::int32_t Shift) {
    // Only Ctrl with no other modifier matches, and a strip with no tabs does nothing.
    if (KeyCode != kKeyTab || Shift != kCtrlMask || tabs.nTabCount() < 1) {
        return false;
    }
    const std::int32_t selected = tabs.nSelectedTab();
    // Tabs count from 1; with 3 tabs, 2 moves to 3 and 3 wraps to 1, and any selection at or past
    // the count also goes to 1.
    tabs.nSelectedTab(selected >= tabs.nTabCount() ? 1 : selected + 1);
    return true;
}

void ShowSelectedPage(FormView& view) {
    const std::int32_t selected = view.nSelectedTab();
    for (std::int32_t tab = 1; tab <= view.nTabCount(); ++tab) {
        // Pages are indexed from 0 while tabs count from 1.
        view.bPageVisible(tab - 1, tab == selected);
    }
}

void CentreOnScreen(WindowView& window) {
    window.Move((window.lScreenWidth() - window.lWidth()) / 2,
                (window.lScreenHeight() - window.lHeight()) / 2);
}

frmProperties::frmProperties(FormView& view, clsOvrin& ovrin, DialogView& dialogs,
                             HelpView& help, std::function<void()> updateStatus)
    : mView(view),
      mOvrin(ovrin),
      mDialogs(dialogs),
      mHelp(help),
      mUpdateStatus(std::move(updateStatus)) {}

void frmProperties::Fill() {
    mView.Text("txtName", mOvrin.strName());
    mView.Text("txtMinConSize", std::to_string(mOvrin.nMinConSize()));
    mView.bValue("chkContext", mOvrin.bContextual());
    mView.bValue("chkExclude", mOvrin.bExclude());
    mView.bValue("chkLimReply", mOvrin.bLimReplyLength());
    mView.Text("txtPrefMaxReply", std::to_string(mOvrin.nPrefMaxReplyLength()));
    // The proportion is shown multiplied by 100, so 0.25 appears as 25; ApplyNumbers divides by
    // 100 again.
    mView.Text("cmbThreshold", SingleText(mOvrin.fTermProportionReq() * 100.0f));
    // Runs after the check box is filled, so the reply-length controls' enabled state follows the
    // loaded value.
    chkLimReply_Click();
}

void frmProperties::Open() {
    Fill();
    mView.Attach(this);
    Form_Load();
    mView.ShowModal();
    mView.Attach(nullptr);
}

void frmProperties::Form_Load() {
    CentreOnScreen(mView);
    mView.nSelectedTab(1);
    tbsProperties_Click();
}

void frmProperties::Form_KeyDown(std::int32_t KeyCode, std::int32_t Shift) {
    if (NextTabOnCtrlTab(mView, KeyCode, Shift)) {
        tbsProperties_Click();
    }
}

void frmProperties::tbsProperties_Click() {
    ShowSelectedPage(mView);
}

void frmProperties::chkLimReply_Click() {
    const bool limited = mView.bValue("chkLimReply");
    for (const char* control : {"txtPrefMaxReply", "lblPrefMaxReply", "cmbThreshold", "lblThreshold"}) {
        mView.bEnabled(control, limited);
    }
}

void frmProperties::txtName_LostFocus() {
    if (mView.Text("txtName").empty()) {
        // A name field left empty is refilled with the ovrin's current name when focus leaves it.
        mView.Text("txtName", mOvrin.strName());
    }
}

bool frmProperties::ApplyNumbers() {
    if (!ApplyShort(mView, "txtMinConSize", [this](std::int16_t value) {
            mOvrin.nMinConSize(value);
            return mOvrin.nMinConSize();
        })) {
        return false;
    }
    // The limit flag is set before the length is checked, so it stays changed when the length then
    // fails.
    mOvrin.bLimReplyLength(mView.bValue("chkLimReply"));
    if (!ApplyShort(mView, "txtPrefMaxReply", [this](std::int16_t value) {
            mOvrin.nPrefMaxReplyLength(value);
            return mOvrin.nPrefMaxReplyLength();
        })) {
        return false;
    }
    if (const std::optional<double> number = ParseNumber(mView.Text("cmbThreshold"))) {
        // A quotient that ToSingle cannot give as a float fails OK.
        std::optional<float> proportion = ToSingle(*number / 100.0);
        if (!proportion) {
            return false;
        }
        mOvrin.fTermProportionReq(*proportion);
        mView.Text("cmbThreshold", SingleText(mOvrin.fTermProportionReq() * 100.0f));
    }
    mOvrin.bContextual(mView.bValue("chkContext"));
    mOvrin.bExclude(mView.bValue("chkExclude"));
    return true;
}

void frmProperties::cmdOK_Click() {
    // The name goes in first, so it stays changed even when a later step fails.
    mOvrin.strName(mView.Text("txtName"));
    if (!ApplyNumbers()) {
        mDialogs.MsgBox(kSetError, mbOkOnly);
        return;
    }
    // mUpdateStatus may be empty; it runs only once every step has succeeded.
    if (mUpdateStatus) {
        mUpdateStatus();
    }
    mView.Unload();
}

void frmProperties::cmdCancel_Click() {
    mView.Unload();
}

void frmProperties::cmdHelp_Click() {
    mHelp.ContextHelp();
}

void frmProperties::Click(const std::string& strControl) {
    if (strControl == "cmdOK") {
        cmdOK_Click();
    } else if (strControl == "cmdCancel") {
        cmdCancel_Click();
    } else if (strControl == "cmdHelp") {
        cmdHelp_Click();
    } else if (strControl == "chkLimReply") {
        chkLimReply_Click();
    }
}

void frmProperties::LostFocus(const std::string& strControl) {
    if (strControl == "txtName") {
        txtName_LostFocus();
    }
}

}  // namespace ovrin
