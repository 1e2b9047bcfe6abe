/*
 * Tests frmMonitor over a fake view. Output appends each accepted message and "\r\n" to the view's
 * text, and Shows must agree with what Output accepts. The reporting level is read from the shared
 * options at each call, so it affects only messages sent after it changes. The window keeps at
 * most kMonitorMaxLines lines, dropping the oldest first. Closing it is turned into hiding when
 * the user closes it, but not when the program does.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/options.h"
#include "shell/fake_views.h"
#include "shell/monitor_window.h"
#include "shell/window_view.h"

namespace ovrin::test {
namespace {

// Members are built in declaration order, so monitor's references bind to a view and options that
// already exist.
class MonitorTest : public ::testing::Test {
protected:
    clsOptions options;
    FakeMonitorView view;
    frmMonitor monitor{view, options};
};

TEST_F(MonitorTest, ShowsMessagesUpToTheReportingLevel) {
    struct Case {
        std::int32_t repLevel;
        std::string shown;
    };
    // Level 1 shows only the low message, 2 adds medium, and 3 adds high. 4 shows no more than 3,
    // and 0 and -1 show nothing.
    const std::vector<Case> cases = {
        {0, ""},
        {1, "low\r\n"},
        {2, "low\r\nmedium\r\n"},
        {3, "low\r\nmedium\r\nhigh\r\n"},
        {4, "low\r\nmedium\r\nhigh\r\n"},
        {-1, ""},
    };
    for (const Case& c : cases) {
        // A new view and monitor for each case keep earlier cases' text out. The options object is
        // shared, so the level set below reaches the new monitor.
        FakeMonitorView freshView;
        frmMonitor fresh(freshView, options);
        // The level is set after the monitor is built, so Output must read it at each call rather
        // than at construction.
        options.meRepLevel = static_cast<RepLevel>(c.repLevel);
        fresh.Output("low", rlLow);
        fresh.Output("medium", rlMedium);
        fresh.Output("high", rlHigh);
        EXPECT_EQ(freshView.text, c.shown) << "level " << c.repLevel;
        // Senders of many messages ask first; the answer must match what is shown.
        EXPECT_EQ(fresh.Shows(rlHigh), c.shown.ends_with("high\r\n")) << "level " << c.repLevel;
        // Low messages are the first to appear, so Shows(rlLow) is true exactly when anything was
        // shown.
        EXPECT_EQ(fresh.Shows(rlLow), !c.shown.empty()) << "level " << c.repLevel;
    }
}

TEST_F(MonitorTest, HiddenWindowCollectsMessagesAndLaterLevelsAffectOnlyLaterMessages) {
    options.meRepLevel = rlHigh;
    monitor.Output("while hidden", rlHigh);
    options.meRepLevel = rlNone;
    // At rlNone the low message is dropped, but the message accepted earlier while hidden stays.
    monitor.Output("not shown", rlLow);
    view.Show();
    EXPECT_EQ(view.text, "while hidden\r\n");
}

TEST_F(MonitorTest, KeepsTheNewestLines) {
    options.meRepLevel = rlHigh;
    // Five more messages than the cap, so messages 1 to 5 are pushed out and the text starts at
    // "message 6".
    for (std::size_t i = 1; i <= kMonitorMaxLines + 5; ++i) {
        monitor.Output("message " + std::to_string(i), rlHigh);
    }
    EXPECT_EQ(monitor.LineCount(), kMonitorMaxLines);
    EXPECT_EQ(view.text.rfind("message 6\r\n", 0), 0u);
    // The final "\r\n" leaves an empty last line, which CountLines also counts.
    EXPECT_EQ(CountLines(view.text), kMonitorMaxLines + 1);  // the last line is empty
    // 15 is the length of "message 10005\r\n", the last message sent, numbered kMonitorMaxLines +
    // 5.
    EXPECT_EQ(view.text.substr(view.text.size() - 15), "message 10005\r\n");
}

TEST_F(MonitorTest, MultiLineMessagesCountEveryLine) {
    options.meRepLevel = rlHigh;
    for (std::size_t i = 0; i < kMonitorMaxLines - 1; ++i) {
        monitor.Output("x", rlHigh);
    }
    // Both "\r\n" and a bare "\n" count as breaks, so this message takes three lines and needs
    // room beyond the one line left.
    monitor.Output("a\r\nb\nc", rlHigh);
    EXPECT_EQ(monitor.LineCount(), kMonitorMaxLines);
    EXPECT_EQ(CountLines(view.text), kMonitorMaxLines + 1);
    // The three lines of the last message pushed out the two oldest messages.
    EXPECT_EQ(view.text.size(), (kMonitorMaxLines - 3) * 3 + 8);
    // After "a\r\nb\nc\r\n" (8 bytes), kMonitorMaxLines - 3 "x\r\n" lines of 3 bytes each remain.
    EXPECT_EQ(view.text.substr(view.text.size() - 11), "x\r\na\r\nb\nc\r\n");
}

// The result is breaks plus one, so "" gives 1. A "\r\n" pair is one break, while a lone "\r" or
// "\n" is one each: "\n\r" has two breaks and gives 3.
TEST(CountLinesTest, CountsEachKindOfLineBreakOnce) {
    EXPECT_EQ(CountLines(""), 1u);
    EXPECT_EQ(CountLines("a"), 1u);
    EXPECT_EQ(CountLines("a\r\nb"), 2u);
    EXPECT_EQ(CountLines("a\rb\nc"), 3u);
    EXPECT_EQ(CountLines("\n\r"), 3u);
    EXPECT_EQ(CountLines("\r\n\r\n"), 3u);
}

TEST_F(MonitorTest, UsersCloseHidesTheWindowAndProgramsCloseLetsItGo) {
    FakeMainView mainView;
    // Linking the main view lets closing the monitor release the btnViewMonitor button.
    monitor.MainToolbar(&mainView);
    mainView.buttons["btnViewMonitor"].pressed = true;
    view.Show();

    bool cancel = false;
    // A user's close is cancelled and becomes a hide.
    monitor.Form_QueryUnload(cancel, kUnloadByUser);
    EXPECT_TRUE(cancel);
    EXPECT_FALSE(view.visible);
    EXPECT_FALSE(mainView.buttons["btnViewMonitor"].pressed);

    cancel = false;
    // When the program unloads the window, the close is not cancelled.
    monitor.Form_QueryUnload(cancel, kUnloadByProgram);
    EXPECT_FALSE(cancel);
}

}  // namespace
}  // namespace ovrin::test
