// frmProperties: the current ovrin's properties dialog. It shows the ovrin's name, the minimum
// word size for contextual linking, whether replies use contextual links and ignore excluded
// words, and the reply-length limits; OK writes them back (each numeric field only when it
// holds a number), Cancel drops them. A fresh controller and view serve each opening.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "shell/form_view.h"

namespace ovrin {

class clsOvrin;
class DialogView;
class HelpView;

class frmProperties : public FormEvents {
public:
    // Everything given must outlive the controller; updateStatus refreshes the main window.
    frmProperties(FormView& view, clsOvrin& ovrin, DialogView& dialogs, HelpView& help,
                  std::function<void()> updateStatus);

    // Fills the dialog from the ovrin and shows it modal; returns once it has unloaded.
    void Open();
    // Fills the controls from the ovrin and matches the reply-length controls to their box.
    void Fill();

    void Form_Load();
    void Form_KeyDown(std::int32_t KeyCode, std::int32_t Shift);
    void tbsProperties_Click();
    void chkLimReply_Click();
    void txtName_LostFocus();
    void cmdOK_Click();
    void cmdCancel_Click();
    void cmdHelp_Click();

    // FormEvents
    void Click(const std::string& strControl) override;
    void LostFocus(const std::string& strControl) override;
    void KeyDown(std::int32_t KeyCode, std::int32_t Shift) override { Form_KeyDown(KeyCode, Shift); }
    void TabClick() override { tbsProperties_Click(); }
    void QueryUnload() override { cmdCancel_Click(); }

private:
    // Steps 2 to 6 of OK; false at the first that fails.
    bool ApplyNumbers();

    FormView& mView;
    clsOvrin& mOvrin;
    DialogView& mDialogs;
    HelpView& mHelp;
    std::function<void()> mUpdateStatus;
};

// Selects the tab after the selected one (the first after the last) for Ctrl+Tab; other keys
// do nothing. Returns whether it moved.
bool NextTabOnCtrlTab(TabStripView& tabs, std::int32_t KeyCode, std::int32_t Shift);
// Shows the page of the selected tab and hides the others.
void ShowSelectedPage(FormView& view);
// Centres the window on the screen.
void CentreOnScreen(WindowView& window);

}  // namespace ovrin
