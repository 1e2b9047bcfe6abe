// frmAbout: the About box, naming the program, its version and where to reach its authors.
#pragma once

namespace ovrin {

class AboutView;

class frmAbout {
public:
    // The view must outlive the controller.
    explicit frmAbout(AboutView& view) : mView(view) {}

    // Fills the caption and the labels; runs each time the box loads.
    void Form_Load();
    void cmdOK_Click();

private:
    AboutView& mView;
};

}  // namespace ovrin
