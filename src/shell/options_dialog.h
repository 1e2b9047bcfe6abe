// frmOptions: the application options dialog (reporting level, speaking on load, automatic
// conversation logging, appending or replacing a log). OK writes the choices into the options
// at once; they reach the settings store when the program closes. Cancel writes nothing. A
// fresh controller and view serve each opening.
#pragma once

#include <cstdint>
#include <string>

#include "shell/form_view.h"

namespace ovrin {

class clsOptions;
class HelpView;

class frmOptions : public FormEvents {
public:
    // Everything given must outlive the controller.
    frmOptions(FormView& view, clsOptions& options, HelpView& help);

    // Shows the dialog modal; returns once it has unloaded.
    void Open();

    void Form_Load();
    void Form_KeyDown(std::int32_t KeyCode, std::int32_t Shift);
    void tbsOptions_Click();
    void cmdOK_Click();
    void cmdCancel_Click();
    void cmdHelp_Click();

    // FormEvents
    void Click(const std::string& strControl) override;
    void KeyDown(std::int32_t KeyCode, std::int32_t Shift) override { Form_KeyDown(KeyCode, Shift); }
    void TabClick() override { tbsOptions_Click(); }
    void QueryUnload() override { cmdCancel_Click(); }

private:
    FormView& mView;
    clsOptions& mOptions;
    HelpView& mHelp;
};

}  // namespace ovrin
