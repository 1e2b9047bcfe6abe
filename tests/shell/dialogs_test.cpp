/*
 * Tests the Properties and Options dialog controllers over a scripted FakeFormView, then the main
 * window's menus that open them and the About box. A controller is built on a model object (a
 * clsOvrin or clsOptions), fills the view's named controls from it, and takes them back on
 * cmdOK_Click. Properties takes its fields back in a fixed order and stops at the first one it
 * cannot set, so the fields read before that one are already written. Cancel, the close box and
 * Ctrl+Tab tab cycling are checked for both dialogs.
 */
#include <string>

#include "engine/options.h"
#include "engine/ovrin.h"
#include "engine/program_version.h"
#include "shell/about_box.h"
#include "shell/browser_fixture.h"
#include "shell/options_dialog.h"
#include "shell/properties_dialog.h"

namespace ovrin::test {
namespace {

class PropertiesTest : public ::testing::Test {
protected:
    PropertiesTest() : ovrin(Channels::None()) {}

    // Fill puts the ovrin's settings into the view, Attach gives the view the form to send its
    // events to, and Form_Load then chooses the first tab and centres the window, as the first
    // test checks.
    frmProperties Open() {
        // The callback counts the status updates the form asks for, which happens once after an OK
        // that sets every field.
        frmProperties form(view, ovrin, dialogs, help, [this] { ++statusUpdates; });
        form.Fill();
        view.Attach(&form);
        form.Form_Load();
        return form;
    }

    clsOvrin ovrin;
    FakeFormView view;
    FakeDialogs dialogs;
    FakeHelp help;
    int statusUpdates = 0;
};

// The tab is preset to 3 so that resetting it to 1 on load can be seen, and the reply limit is
// turned off so the four reply-length controls start disabled.
TEST_F(PropertiesTest, OpensFilledOnTheFirstTabCentred) {
    ovrin.bLimReplyLength(false);
    view.tab = 3;
    frmProperties form = Open();
    EXPECT_EQ(view.texts["txtName"], "Anonymous");
    EXPECT_EQ(view.texts["txtMinConSize"], "5");
    EXPECT_EQ(view.texts["txtPrefMaxReply"], "6");
    EXPECT_EQ(view.texts["cmbThreshold"], "10");
    EXPECT_TRUE(view.values["chkContext"]);
    EXPECT_TRUE(view.values["chkExclude"]);
    EXPECT_FALSE(view.values["chkLimReply"]);
    for (const char* control : {"txtPrefMaxReply", "lblPrefMaxReply", "cmbThreshold", "lblThreshold"}) {
        EXPECT_FALSE(view.enabledStates[control]) << control;
    }
    EXPECT_EQ(view.tab, 1);
    // Page indexes start at 0 while tab numbers start at 1, so tab 1 shows page 0.
    EXPECT_EQ(view.pages, (std::map<std::int32_t, bool>{{0, true}, {1, false}, {2, false}}));
    // Centring uses the fake's fixed screen and the default window size: (15360 - 4000) / 2 = 5680
    // and (11520 - 4000) / 2 = 3760.
    EXPECT_EQ(view.left, (15360 - 4000) / 2);
    EXPECT_EQ(view.top, (11520 - 4000) / 2);

    // The check box's value is set before its click arrives, as a real click would, and the
    // handler reads the new value to re-enable the reply-length controls.
    view.values["chkLimReply"] = true;
    form.chkLimReply_Click();
    EXPECT_TRUE(view.enabledStates["cmbThreshold"]);
}

// Each case edits one control and presses OK, then checks the text the dialog shows afterwards and
// the three settings on the ovrin. Minimum sizes round half to even (2.5 gives 2, 3.5 gives 4).
// The threshold is a percentage clamped to 0..100 and stored as a proportion: 150 shows 100 and
// stores 1.0, and 25 stores 0.25.
TEST_F(PropertiesTest, OkTakesBackEachField) {
    const struct {
        const char* control;
        const char* text;
        const char* shownAfter;
        std::int16_t minConSize;
        std::int16_t prefMax;
        float proportion;
    } cases[] = {
        {"txtMinConSize", "3", "3", 3, 6, 0.1f},
        {"txtMinConSize", "0", "5", 5, 6, 0.1f},      // refused by the ovrin
        {"txtMinConSize", "2.5", "2", 2, 6, 0.1f},    // half to even
        {"txtMinConSize", "3.5", "4", 4, 6, 0.1f},
        {"txtMinConSize", "abc", "abc", 5, 6, 0.1f},  // not a number: unchanged, no message
        {"txtPrefMaxReply", "12", "12", 5, 12, 0.1f},
        {"cmbThreshold", "150", "100", 5, 6, 1.0f},
        {"cmbThreshold", "-5", "0", 5, 6, 0.0f},
        {"cmbThreshold", "25", "25", 5, 6, 0.25f},
        {"cmbThreshold", "x", "x", 5, 6, 0.1f},
    };
    // A new ovrin and dialog for each case keep one case's values out of the next.
    for (const auto& c : cases) {
        clsOvrin fresh(Channels::None());
        FakeFormView dialog;
        frmProperties form(dialog, fresh, dialogs, help, [this] { ++statusUpdates; });
        form.Fill();
        dialog.texts[c.control] = c.text;
        form.cmdOK_Click();
        EXPECT_EQ(dialog.texts[c.control], c.shownAfter) << c.control << " " << c.text;
        EXPECT_EQ(fresh.nMinConSize(), c.minConSize) << c.text;
        EXPECT_EQ(fresh.nPrefMaxReplyLength(), c.prefMax) << c.text;
        EXPECT_FLOAT_EQ(fresh.fTermProportionReq(), c.proportion) << c.text;
        // The dialog closes in every case, including the refused value and the text that is not a
        // number.
        EXPECT_TRUE(dialog.unloaded) << c.text;
    }
    // None of the ten cases raises a message box, because a refused or unreadable value is dropped
    // without one.
    EXPECT_TRUE(dialogs.msgBoxes.empty());
}

TEST_F(PropertiesTest, OkTakesTheFlagsAndTheNameAndUpdatesTheStatus) {
    frmProperties form = Open();
    view.texts["txtName"] = "Bob";
    view.values["chkContext"] = false;
    view.values["chkExclude"] = false;
    view.values["chkLimReply"] = false;
    form.cmdOK_Click();
    EXPECT_EQ(ovrin.strName(), "Bob");
    EXPECT_FALSE(ovrin.bContextual());
    EXPECT_FALSE(ovrin.bExclude());
    EXPECT_FALSE(ovrin.bLimReplyLength());
    EXPECT_EQ(statusUpdates, 1);
    EXPECT_TRUE(view.unloaded);
}

// 40000 does not fit the 16-bit reply length, so OK stops at that field. The name, the minimum
// size and the reply-limit flag come before it and are already written. The threshold and the
// context flag come after it and keep their old values, and the dialog stays open with no status
// update.
TEST_F(PropertiesTest, ANumberTooLargeStopsOkWithTheDialogOpen) {
    frmProperties form = Open();
    view.texts["txtName"] = "Bob";
    view.texts["txtMinConSize"] = "7";
    view.values["chkLimReply"] = false;
    view.texts["txtPrefMaxReply"] = "40000";
    view.texts["cmbThreshold"] = "50";
    view.values["chkContext"] = false;
    form.cmdOK_Click();
    ASSERT_EQ(dialogs.msgBoxes.size(), 1u);
    EXPECT_EQ(dialogs.msgBoxes[0].text, "Error in setting a property from the Ovrins Properties box");
    EXPECT_EQ(dialogs.msgBoxes[0].style, mbOkOnly);
    EXPECT_EQ(ovrin.strName(), "Bob");
    EXPECT_EQ(ovrin.nMinConSize(), 7);
    EXPECT_FALSE(ovrin.bLimReplyLength());
    EXPECT_FLOAT_EQ(ovrin.fTermProportionReq(), 0.1f);
    EXPECT_TRUE(ovrin.bContextual());
    EXPECT_FALSE(view.unloaded);
    EXPECT_EQ(statusUpdates, 0);
}

// Losing focus with an empty name puts the default name back. The close box (QueryUnload) then
// unloads without taking any field back, so the ovrin keeps its values and stays unchanged.
TEST_F(PropertiesTest, CancelWritesNothingAndAnEmptiedNameComesBack) {
    frmProperties form = Open();
    view.texts["txtName"] = "";
    form.LostFocus("txtName");
    EXPECT_EQ(view.texts["txtName"], "Anonymous");
    view.texts["txtName"] = "Bob";
    view.texts["txtMinConSize"] = "9";
    form.QueryUnload();
    EXPECT_TRUE(view.unloaded);
    EXPECT_EQ(ovrin.strName(), "Anonymous");
    EXPECT_EQ(ovrin.nMinConSize(), 5);
    EXPECT_FALSE(ovrin.bChangedFlag());
}

TEST_F(PropertiesTest, CtrlTabCyclesTheTabsAndHelpAsksForContextHelp) {
    frmProperties form = Open();
    // Ctrl+Tab from tab 1 goes to 2, then to 3, then wraps to 1, and each time the page at index
    // tab - 1 is shown.
    const std::int32_t expected[] = {2, 3, 1};
    for (const std::int32_t tab : expected) {
        form.KeyDown(kKeyTab, kCtrlMask);
        EXPECT_EQ(view.tab, tab);
        EXPECT_TRUE(view.pages[tab - 1]);
    }
    // Ctrl+Shift+Tab and a plain Tab, taken together, leave the tab at 1.
    form.KeyDown(kKeyTab, kCtrlMask | kShiftMask);
    form.KeyDown(kKeyTab, 0);
    EXPECT_EQ(view.tab, 1);
    int helpAsked = 0;
    // This fake overrides the HelpView's ContextHelp to count requests through a pointer into the
    // test. The second form is built without Fill or a status callback because only its help
    // button is used.
    struct CountingHelp : FakeHelp {
        int* count;
        void ContextHelp() override { ++*count; }
    } counting;
    counting.count = &helpAsked;
    frmProperties withHelp(view, ovrin, dialogs, counting, {});
    withHelp.Click("cmdHelp");
    EXPECT_EQ(helpAsked, 1);
}

class OptionsTest : public ::testing::Test {
protected:
    clsOptions options;
    FakeFormView view;
    FakeHelp help;
};

// Each case shows a level and an append mode, reads them back through a second form on the same
// view, and checks that they survive. Auto-log and speak-on-load are set to opposite values so
// both states of each box are exercised.
TEST_F(OptionsTest, ShowsAndTakesBackEachOption) {
    const struct {
        RepLevel level;
        const char* button;
        std::int32_t append;
        const char* appendButton;
    } cases[] = {{rlNone, "radRepNone", 0, "radReplace"},
                 {rlLow, "radRepLow", -1, "radAppend"},
                 {rlMedium, "radRepMed", 0, "radReplace"},
                 {rlHigh, "radRepHigh", -1, "radAppend"}};
    for (const auto& c : cases) {
        clsOptions shown;
        shown.meRepLevel = c.level;
        shown.geAppendLog = c.append;
        shown.gbAutoLog = c.append == 0;
        shown.gbSpeakOnLoad = c.append != 0;
        FakeFormView dialog;
        frmOptions form(dialog, shown, help);
        form.Form_Load();
        EXPECT_TRUE(dialog.values[c.button]) << c.button;
        EXPECT_TRUE(dialog.values[c.appendButton]) << c.appendButton;
        EXPECT_EQ(dialog.values["chkAutoLog"], c.append == 0);
        EXPECT_EQ(dialog.values["chkSpeakOnLoad"], c.append != 0);

        // taken starts from a default clsOptions, and cmdOK_Click copies the controls that the
        // first form filled into it.
        clsOptions taken;
        frmOptions back(dialog, taken, help);
        back.cmdOK_Click();
        EXPECT_EQ(taken.meRepLevel, c.level);
        EXPECT_EQ(taken.geAppendLog, c.append);
        EXPECT_EQ(taken.gbAutoLog, shown.gbAutoLog);
        EXPECT_EQ(taken.gbSpeakOnLoad, shown.gbSpeakOnLoad);
        EXPECT_TRUE(dialog.unloaded);
    }
}

// Level 7 has no radio button, so none is checked, and OK with no radio checked leaves the stored
// level as it was.
TEST_F(OptionsTest, ALevelWithoutAButtonStaysAndCancelWritesNothing) {
    options.meRepLevel = static_cast<RepLevel>(7);
    frmOptions form(view, options, help);
    form.Form_Load();
    for (const char* button : {"radRepNone", "radRepLow", "radRepMed", "radRepHigh"}) {
        EXPECT_FALSE(view.values[button]);
    }
    form.cmdOK_Click();
    EXPECT_EQ(options.meRepLevel, 7);

    // The cancelled form gets its own view, so the controls changed here can only reach the
    // options through an OK, which never comes.
    clsOptions before = options;
    FakeFormView other;
    frmOptions cancelled(other, options, help);
    cancelled.Form_Load();
    other.values["radRepNone"] = true;
    other.values["chkAutoLog"] = true;
    other.values["radReplace"] = true;
    cancelled.Click("cmdCancel");
    EXPECT_TRUE(other.unloaded);
    EXPECT_EQ(options.meRepLevel, before.meRepLevel);
    EXPECT_EQ(options.gbAutoLog, before.gbAutoLog);
    EXPECT_EQ(options.geAppendLog, before.geAppendLog);
}

// The Options dialog also opens on tab 1, and at each step exactly the page at index tab - 1 is
// visible.
TEST_F(OptionsTest, CtrlTabCyclesAnalysisLoadLoggingAnalysis) {
    frmOptions form(view, options, help);
    form.Form_Load();
    EXPECT_EQ(view.tab, 1);
    for (const std::int32_t tab : {2, 3, 1}) {
        form.Form_KeyDown(kKeyTab, kCtrlMask);
        EXPECT_EQ(view.tab, tab);
        EXPECT_EQ(view.pages, (std::map<std::int32_t, bool>{{0, tab == 1}, {1, tab == 2}, {2, tab == 3}}));
    }
}

using MainWindowFormsTest = BrowserTest;

// The scripted users click OK through dialog.events, which works only because the form attaches
// itself before ShowModal runs the script.
TEST_F(MainWindowFormsTest, MenusOpenFreshDialogsAndTheOneAboutBox) {
    StartAll();
    forms.nextUser = [](FakeFormView& dialog) {
        dialog.texts["txtName"] = "Robin";
        dialog.events->Click("cmdOK");
    };
    app->main().mnuOvrin_Properties_Click();
    EXPECT_EQ(ovrin().strName(), "Robin");
    EXPECT_EQ(mainView.caption, "Ovrin - Robin");

    forms.nextUser = [](FakeFormView& dialog) {
        dialog.values["radRepHigh"] = false;
        dialog.values["radRepNone"] = true;
        dialog.events->Click("cmdOK");
    };
    app->main().mnuTools_Options_Click();
    EXPECT_EQ(app->globals().gobjOptions.meRepLevel, rlNone);
    // Each menu command asked the factory for a new dialog view, so two were opened.
    EXPECT_EQ(forms.opened, 2);
    // The store hears of it only when the program closes.
    EXPECT_EQ(settings.GetSetting("Ovrin", "Options", "ReportingLevel", "(missing)"), "(missing)");
    app->main().Form_Unload();
    // rlNone is written to the store as "0".
    EXPECT_EQ(settings.GetSetting("Ovrin", "Options", "ReportingLevel", "(missing)"), "0");

    app->main().About_Click();
    EXPECT_EQ(forms.about.caption, "About Ovrin");
    EXPECT_EQ(forms.about.labels["lblVersion"], std::string("Version ") + kProgramVersion + " Alpha");
    EXPECT_EQ(forms.about.labels["lblTitle"], "Ovrin");
    EXPECT_EQ(forms.about.labels["lblCreateDate"], "2001");
    EXPECT_NE(forms.about.labels["lblDetails"].find("\r\n"), std::string::npos);
    // The caption is cleared so that a second About_Click which loaded the form again would set it
    // again; an empty caption shows that it only brought the window forward.
    forms.about.caption.clear();
    app->main().About_Click();
    EXPECT_TRUE(forms.about.caption.empty());  // brought to the front, not loaded again
    // A controller built over the same shared About view hides it with OK.
    frmAbout(forms.about).cmdOK_Click();
    EXPECT_FALSE(forms.about.visible);

    app->main().mnuHelp_Contents_Click();
    EXPECT_EQ(help.contentsShown, 1);
}

}  // namespace
}  // namespace ovrin::test
