// The small modal dialogs (ovrin properties, options) as their controllers see them: controls
// found by name, a tab strip whose tabs each show one page, and a modal show that returns when
// the dialog unloads. The About box, a modeless box of labels. FormFactory makes a fresh
// dialog for each opening, as OK and Cancel unload it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "shell/key_codes.h"
#include "shell/tab_strip_view.h"
#include "shell/window_view.h"

namespace ovrin {


// What a dialog passes on to its controller.
class FormEvents {
public:
    virtual ~FormEvents() = default;
    // A button, check box or option button was clicked, by control name.
    virtual void Click(const std::string& strControl) = 0;
    // The focus left a control.
    virtual void LostFocus(const std::string& /*strControl*/) {}
    // A key went down (key preview: before the focused control sees it).
    virtual void KeyDown(std::int32_t KeyCode, std::int32_t Shift) = 0;
    // The tab strip's selected tab changed, by the user or by the program.
    virtual void TabClick() = 0;
    // The user closed the dialog by its close box or the Escape key.
    virtual void QueryUnload() = 0;
};

class FormView : public WindowView, public TabStripView {
public:
    // The controller that hears the dialog's events; nullptr detaches it.
    virtual void Attach(FormEvents* events) = 0;
    // A text box's or combo box's text.
    virtual std::string Text(const std::string& strControl) const = 0;
    virtual void Text(const std::string& strControl, const std::string& strText) = 0;
    // A check box ticked, or an option button selected.
    virtual bool bValue(const std::string& strControl) const = 0;
    virtual void bValue(const std::string& strControl, bool bValue) = 0;
    virtual void bEnabled(const std::string& strControl, bool bEnabled) = 0;
    // Page nPage (0 for the first tab's) shown and enabled, or hidden and disabled.
    virtual void bPageVisible(std::int32_t nPage, bool bVisible) = 0;
    // Shows the dialog modal, owned by the main window; returns once it has unloaded.
    virtual void ShowModal() = 0;
};

class AboutView : public WindowView {
public:
    virtual void Caption(const std::string& strCaption) = 0;
    // A label's text, by name; line breaks as CR LF.
    virtual void Label(const std::string& strLabel, const std::string& strText) = 0;
};

class FormFactory {
public:
    virtual ~FormFactory() = default;
    virtual std::unique_ptr<FormView> NewProperties() = 0;
    virtual std::unique_ptr<FormView> NewOptions() = 0;
    // The About box; one at a time, so a loaded box is handed out again.
    virtual AboutView& About() = 0;
    // Unloads every loaded form (the About box among them); the program is ending.
    virtual void UnloadAll() {}
};

}  // namespace ovrin
