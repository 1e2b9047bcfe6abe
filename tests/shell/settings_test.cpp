/*
 * Tests how start-up reads stored settings into the options and window places, and how closing
 * writes them back. Each test puts values into an in-memory settings store under the application's
 * name before StartAll. It then reads the resulting options, the fake views' places and the
 * dialogs. Form_Unload writes every key, which the test reads back through Stored. The
 * text-to-number rules are checked on their own first, because the settings tests depend on their
 * rounding and on which texts they refuse.
 */
#include <string>
#include <string_view>

#include "engine/options.h"
#include "shell/browser_fixture.h"
#include "shell/setting_text.h"

namespace ovrin::test {
namespace {

class SettingsTest : public BrowserTest {
protected:
    // Keys only affect start-up when they are stored before StartAll runs.
    void Store(const char* section, const char* key, const std::string& text) {
        settings.SaveSetting("Ovrin", section, key, text);
    }
    std::string Stored(const char* section, const char* key) {
        // A key that was never written comes back as "(missing)", so a key written as an empty
        // string, such as LogPath, can be told apart from one that is absent.
        return settings.GetSetting("Ovrin", section, key, "(missing)");
    }
    const clsOptions& options() { return app->globals().gobjOptions; }
};

// Halves round to even, as the pairs show: 2.5 gives 2 and 3.5 gives 4. Hex is refused. 1e10 is
// refused while -1e3 converts to -1000. Truth values accept True and false texts and numbers,
// where -1 is true; other words are refused.
TEST(SettingTextTest, NumbersAndTruthValues) {
    EXPECT_EQ(ParseLong(" 3 "), 3);
    EXPECT_EQ(ParseLong("2.5"), 2);
    EXPECT_EQ(ParseLong("3.5"), 4);
    EXPECT_EQ(ParseLong("-1e3"), -1000);
    EXPECT_EQ(ParseLong("abc"), std::nullopt);
    EXPECT_EQ(ParseLong(""), std::nullopt);
    EXPECT_EQ(ParseLong("0x10"), std::nullopt);
    EXPECT_EQ(ParseLong("1e10"), std::nullopt);
    EXPECT_EQ(ParseBool("True"), true);
    EXPECT_EQ(ParseBool("false"), false);
    EXPECT_EQ(ParseBool("-1"), true);
    EXPECT_EQ(ParseBool("0"), false);
    EXPECT_EQ(ParseBool("yes"), std::nullopt);
    // Whole values are written without a decimal point, and a needed fraction is kept, as with
    // 1140 and -75.5.
    EXPECT_EQ(SingleText(1140.0f), "1140");
    EXPECT_EQ(SingleText(-75.5f), "-75.5");
    EXPECT_EQ(SingleText(0.1f * 100.0f), "10");
    // 40000 is beyond the 16-bit range, so it is refused. 4.5 rounds to the even 4, the same rule
    // ParseLong follows.
    EXPECT_EQ(RoundToInt16(40000), std::nullopt);
    EXPECT_EQ(RoundToInt16(4.5), 4);
}

// With an empty store every option and place takes its default. Both tool windows stay hidden,
// their buttons stay unpressed, and no warning is shown.
TEST_F(SettingsTest, FirstRunTakesTheDefaults) {
    StartAll();
    EXPECT_EQ(options().meRepLevel, rlHigh);
    EXPECT_EQ(options().geAppendLog, -1);
    EXPECT_FALSE(options().gbAutoLog);
    EXPECT_TRUE(options().gbSpeakOnLoad);
    EXPECT_EQ(mainView.left, 0);
    EXPECT_EQ(mainView.top, 1140);
    EXPECT_EQ(vocabView.left, 6825);
    EXPECT_EQ(vocabView.top, 1140);
    EXPECT_FALSE(vocabView.visible);
    EXPECT_FALSE(monitorView.visible);
    EXPECT_FALSE(mainView.buttons["btnViewVocab"].pressed);
    EXPECT_TRUE(dialogs.msgBoxes.empty());
}

// Both forms of a true text, "True" and "-1", show a window, and showing a window also presses its
// toolbar button.
TEST_F(SettingsTest, StoredValuesAreAppliedAndWindowsShown) {
    Store("Options", "ReportingLevel", "1");
    Store("Options", "AppendLog", "0");
    Store("Options", "AutoLog", "True");
    Store("Options", "SpeakOnLoad", "False");
    Store("Windows", "VocabFormVisible", "True");
    Store("Windows", "VocabFormLeft", "100");
    Store("Windows", "frmMonitorVisible", "-1");
    Store("Paths", "OvrinPath", "/home/me/ovrins/");
    Store("Paths", "LogPath", "/home/me/logs/");
    Store("Files", "ExclFileTitle", "mine.txt");
    StartAll();
    // A stored 1 gives the low reporting level, against the high default of the first-run test.
    EXPECT_EQ(options().meRepLevel, rlLow);
    EXPECT_EQ(options().geAppendLog, 0);
    EXPECT_TRUE(options().gbAutoLog);
    EXPECT_FALSE(options().gbSpeakOnLoad);
    EXPECT_TRUE(vocabView.visible);
    EXPECT_TRUE(monitorView.visible);
    EXPECT_TRUE(mainView.buttons["btnViewVocab"].pressed);
    EXPECT_TRUE(mainView.buttons["btnViewMonitor"].pressed);
    EXPECT_EQ(vocabView.left, 100);
    EXPECT_EQ(app->main().mstrOvrinPath, "/home/me/ovrins/");
    EXPECT_EQ(options().gstrDefLogPath, "/home/me/logs/");
    EXPECT_EQ(app->main().mstrExclFileTitle, "mine.txt");
}

TEST_F(SettingsTest, StoredPlacesAreRestoredUnlessTheWindowCouldNotBeReached) {
    // The fakes' windows are 4000 twips wide and high on a 15360 x 11520 screen; the main
    // window's design place is 45, 1755. A title bar is 300 twips high, and 600 twips of it
    // must be on the screen.
    const struct {
        const char* left;
        const char* top;
        // The place expected after start-up. Fractions round halves to even, so 12.5 gives 12 and
        // 7.5 gives 8.
        std::int32_t expectLeft;
        std::int32_t expectTop;
    } cases[] = {
        {"12.5", "7.5", 12, 8},
        {"-4001", "200", 45, 200},         // too far left: the design place on that axis
        {"300", "11521", 300, 1755},       // too low
        {"-3000", "100", -3000, 100},      // 1000 twips of the title bar on the screen
        {"-3500", "100", 45, 1755},        // 500 twips: out of reach, the design place
        {"14760", "100", 14760, 100},      // 600 twips at the right edge
        {"15360", "100", 45, 1755},        // at the screen's width: beside the screen
        {"1000", "11220", 1000, 11220},    // the title bar just on the screen's bottom
        {"1000", "11221", 45, 1755},       //
        {"1000", "-1", 45, 1755},          // the title bar above the screen
        {"-4000", "11520", 45, 1755},      // in range on both axes, yet off the screen
        {"15361", "-4000", 45, 1755},
    };
    // For -3500, 100 the window's right edge is 500 twips into the screen, less than the 600
    // needed, so both axes take the design place 45, 1755. For -3000 it is 1000, so the stored
    // place stands. -4001 is out of range on the left axis only, so only that axis resets.
    for (const auto& c : cases) {
        // The view is zeroed and the store replaced each round so that no place from the previous
        // case carries over; Form1Left and Form1Top are the only keys stored.
        mainView.left = 0;
        mainView.top = 0;
        settings = MemorySettingsStore();
        Store("Windows", "Form1Left", c.left);
        Store("Windows", "Form1Top", c.top);
        StartAll();
        EXPECT_EQ(mainView.left, c.expectLeft) << c.left << " " << c.top;
        EXPECT_EQ(mainView.top, c.expectTop) << c.left << " " << c.top;
    }
}

// The monitor's stored top of -45 puts its title bar above the screen, so it falls back to its
// design place 6870, 6540. Each view must already be placed when it is shown. Six rounds of move,
// unload and restart check that the browser's place survives saving and reloading exactly. They
// also check that the monitor's design place is saved and restored unchanged.
TEST_F(SettingsTest, TheMonitorAndTheBrowserComeBackExactlyWhereTheyWere) {
    Store("Windows", "frmMonitorVisible", "True");
    Store("Windows", "VocabFormVisible", "True");
    Store("Windows", "frmMonitorLeft", "6810");
    Store("Windows", "frmMonitorTop", "-45");  // its title bar off the screen
    StartAll();
    // Shown only once placed, at the design place.
    EXPECT_EQ(monitorView.placeWhenShown, (std::pair{6870, 6540}));
    EXPECT_EQ(vocabView.placeWhenShown, (std::pair{6825, 1140}));
    for (int restart = 0; restart < 6; ++restart) {
        vocabView.Move(100 + restart, 200 + restart);
        app->main().Form_Unload();
        StartAll();
        EXPECT_EQ(vocabView.placeWhenShown, (std::pair{100 + restart, 200 + restart}));
        EXPECT_EQ(monitorView.placeWhenShown, (std::pair{6870, 6540}));
    }
}

// A stored text that does not convert shows the warning once and costs only its own key,
// which keeps its default: every other key is read, the exclusion list loads, and what the
// program writes back at the end is whole.
TEST_F(SettingsTest, ABadValueCostsOnlyThatValue) {
    // Each case stores a full set of good values and then overwrites one key with "maybe", which
    // none of the parsers accept.
    const struct {
        const char* section;
        const char* key;
    } bad[] = {{"Options", "ReportingLevel"}, {"Options", "AutoLog"},
               {"Windows", "Form1Left"}, {"Windows", "frmMonitorVisible"},
               {"Windows", "VocabFormTop"}};
    for (const auto& b : bad) {
        SCOPED_TRACE(b.key);
        settings = MemorySettingsStore();
        dialogs.msgBoxes.clear();
        // When the bad key is a place, the expected value is this untouched preset rather than the
        // stored place.
        mainView.left = 45;
        vocabView.top = 1425;
        Store("Options", "ReportingLevel", "1");
        Store("Options", "AutoLog", "True");
        Store("Options", "SpeakOnLoad", "False");
        Store("Windows", "Form1Left", "500");
        Store("Windows", "frmMonitorVisible", "True");
        Store("Windows", "VocabFormTop", "700");
        Store("Paths", "OvrinPath", "/somewhere/");
        Store(b.section, b.key, "maybe");
        StartAll();
        // ASSERT stops the case unless exactly one warning was shown, before msgBoxes[0] is read
        // below.
        ASSERT_EQ(dialogs.msgBoxes.size(), 1u);
        EXPECT_EQ(dialogs.msgBoxes[0].text, "Error loading registry settings, please report");
        EXPECT_EQ(dialogs.msgBoxes[0].style, mbWarning);
        EXPECT_EQ(dialogs.msgBoxes[0].title, "");
        const std::string_view key = b.key;
        // Each value is expected to keep its default only when it is the bad key; every other key
        // shows its stored value.
        EXPECT_EQ(options().meRepLevel, key == "ReportingLevel" ? rlHigh : rlLow);
        EXPECT_EQ(options().gbAutoLog, key != "AutoLog");
        EXPECT_FALSE(options().gbSpeakOnLoad);
        EXPECT_EQ(mainView.left, key == "Form1Left" ? 45 : 500);
        EXPECT_EQ(monitorView.visible, key != "frmMonitorVisible");
        EXPECT_EQ(vocabView.top, key == "VocabFormTop" ? 1425 : 700);
        EXPECT_EQ(app->main().mstrOvrinPath, "/somewhere/");
        EXPECT_EQ(app->globals().gobjExclusions.Count(), 2u);
        // Unloading writes every key back. ExclPath is written as the program folder's rules
        // folder, and OvrinPath comes back unchanged.
        app->main().Form_Unload();
        EXPECT_EQ(Stored("Paths", "ExclPath"), folder.string() + "/rules/");
        EXPECT_EQ(Stored("Files", "ExclFileTitle"), "exclude.txt");
        EXPECT_EQ(Stored("Paths", "OvrinPath"), "/somewhere/");
    }
}

// A stored 7 is taken as it is with no warning, because start-up does not range-check the
// reporting level.
TEST_F(SettingsTest, AReportingLevelOutsideTheLevelsIsAccepted) {
    Store("Options", "ReportingLevel", "7");
    StartAll();
    EXPECT_EQ(options().meRepLevel, 7);
    EXPECT_TRUE(dialogs.msgBoxes.empty());
}

// ExclPath is written from the program folder, not from what was stored, so /elsewhere/ is
// replaced. The other keys hold defaults or the changes made before unload.
TEST_F(SettingsTest, ClosingWritesEveryKey) {
    Store("Paths", "ExclPath", "/elsewhere/");
    StartAll();
    mainView.left = 300;
    vocabView.visible = true;
    app->main().Form_Unload();
    EXPECT_EQ(Stored("Paths", "ExclPath"), folder.string() + "/rules/");
    EXPECT_EQ(Stored("Options", "SpeakOnLoad"), "True");
    EXPECT_EQ(Stored("Options", "AppendLog"), "-1");
    EXPECT_EQ(Stored("Options", "AutoLog"), "False");
    // The default reporting level is written as 3.
    EXPECT_EQ(Stored("Options", "ReportingLevel"), "3");
    EXPECT_EQ(Stored("Windows", "Form1Left"), "300");
    EXPECT_EQ(Stored("Windows", "Form1Top"), "1140");
    EXPECT_EQ(Stored("Windows", "VocabFormVisible"), "True");
    EXPECT_EQ(Stored("Windows", "frmMonitorVisible"), "False");
    EXPECT_EQ(Stored("Windows", "frmMonitorLeft"), "6825");
    EXPECT_EQ(Stored("Files", "ExclFileTitle"), "exclude.txt");
    // A log path that was never set is written as an empty string, not left missing.
    EXPECT_EQ(Stored("Paths", "LogPath"), "");
    // Closing the main window also unloads the browser.
    EXPECT_TRUE(vocabView.unloaded);
}

}  // namespace
}  // namespace ovrin::test
