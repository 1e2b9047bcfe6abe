// The "Explain Last Reply" and "Statistics" windows over scripted views, with the main window
// and the vocabulary browser.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "corpus.h"
#include "engine/reply_explanation.h"
#include "engine/vocab_growth.h"
#include "graph/channels.h"
#include "graph/keys.h"
#include "shell/browser_fixture.h"
#include "shell/dialog_view.h"
#include "shell/explain_view.h"
#include "shell/explain_window.h"
#include "shell/statistics_view.h"
#include "shell/statistics_window.h"

namespace ovrin::test {
namespace {

using ::testing::HasSubstr;

// Keeps the last summary and lines the explain window pushed. A test clears visible to act as if
// the user closed the window, which the controller sees through bVisible.
class FakeExplainView : public ExplainView {
  public:
    void Show() override { visible = true; }
    bool bVisible() const override { return visible; }
    void Summary(const std::string& strSummary) override { summary = strSummary; }
    void Lines(const std::vector<ExplainLine>& newLines) override { lines = newLines; }

    bool visible = false;
    std::string summary;
    std::vector<ExplainLine> lines;
};

// Counts Draw calls so a test can tell a redraw from a skipped one; picture holds only the most
// recent drawing.
class FakeStatisticsView : public StatisticsView {
  public:
    void Show() override { visible = true; }
    bool bVisible() const override { return visible; }
    void Draw(const StatisticsPicture& newPicture) override {
        picture = newPicture;
        ++draws;
    }

    bool visible = false;
    int draws = 0;
    StatisticsPicture picture;
};

// Runs the base set-up, then builds its own Application because it must also hand over the explain
// and statistics fakes, which StartAll does not wire.
class AnalysisWindowsTest : public BrowserTest {
  protected:
    void SetUp() override {
        BrowserTest::SetUp();
        ShellViews views{mainView, monitorView, dialogs, help};
        views.vocab = &vocabView;
        views.settings = &settings;
        views.forms = &forms;
        views.explain = &explainView;
        views.statistics = &statisticsView;
        // The Application is started before any test body calls main(), explain() or statistics().
        app = std::make_unique<Application>(views, ProgramFolders{folder.string(), {}});
        app->Start();
    }

    // The text of the ovrin's last line in the conversation.
    std::string LastReply() const {
        // The conversation is expected to end with a line break, which ends the last line.
        const std::string& text = mainView.conversation;
        const std::size_t end = text.rfind("\r\n");
        // Searching backward from just before the final break finds the break that ends the
        // previous line; when the reply is the only line this is npos and the line starts at 0.
        const std::size_t start = text.rfind("\r\n", end - 1);
        const std::string line = text.substr(start == std::string::npos ? 0 : start + 2,
                                             end - (start == std::string::npos ? 0 : start + 2));
        // Drops the speaker prefix up to and including the first ": ", so "Bob: Hello" gives
        // "Hello".
        return line.substr(line.find(": ") + 2);
    }

    FakeExplainView explainView;
    FakeStatisticsView statisticsView;
};

// Before any reply the summary is a fixed text with no lines. While the window is on screen each
// new reply refreshes it. A hidden window is left stale until the menu is used again.
TEST_F(AnalysisWindowsTest, TheExplanationIsTheLastReplysAndFollowsNewOnes) {
    app->main().mnuTools_ExplainLastReply_Click();
    EXPECT_TRUE(explainView.visible);
    EXPECT_EQ(explainView.summary, "The ovrin has not replied yet.");
    EXPECT_TRUE(explainView.lines.empty());

    Say("The cat sat on the mat.");
    // The window follows the reply while it is on screen.
    EXPECT_THAT(explainView.summary, HasSubstr("Reply: " + LastReply()));
    ASSERT_FALSE(explainView.lines.empty());
    // The first line of an explanation is marked as the seed walk.
    EXPECT_EQ(explainView.lines.front().strWalk, "seed");
    EXPECT_EQ(app->main().LastReplyExplanation().reply, LastReply());

    // Closed, it is left alone until it is asked for again.
    explainView.visible = false;
    // The summary is kept so it can be compared after the next reply, which must not touch a
    // hidden window.
    const std::string before = explainView.summary;
    Say("Where is the cat?");
    EXPECT_EQ(explainView.summary, before);
    app->main().mnuTools_ExplainLastReply_Click();
    EXPECT_THAT(explainView.summary, HasSubstr("Reply: " + LastReply()));
}

TEST_F(AnalysisWindowsTest, DoubleClickingALineSelectsItsWordInTheBrowser) {
    Say("Hello there.");
    app->main().mnuTools_ExplainLastReply_Click();
    ASSERT_FALSE(explainView.lines.empty());
    // Double-clicks every line and checks that the browser opens with a selection whose key
    // resolves, with no channels, back to the word that line names.
    for (std::size_t i = 0; i < explainView.lines.size(); ++i) {
        app->explain()->Lines_DblClick(i);
        EXPECT_TRUE(vocabView.visible);
        ASSERT_TRUE(vocabView.words.selected.has_value());
        const clsWord* selected =
            ovrin().colVocab().Resolve(KeyToObjNo(*vocabView.words.selected, Channels::None()));
        ASSERT_NE(selected, nullptr);
        EXPECT_EQ(selected->strWord(), explainView.lines[i].strWord);
    }
    app->explain()->Lines_DblClick(explainView.lines.size());  // past the end: nothing
}

TEST_F(AnalysisWindowsTest, AnotherOvrinLeavesNoExplanationOfTheOldOne) {
    Say("Hello there.");
    // Answering No to the save prompt lets New replace the ovrin without saving, and the
    // explanation of the old ovrin goes with it.
    dialogs.nextAnswers = {mrNo};  // do not save the changes
    app->main().Vocab_New_Click();
    app->main().mnuTools_ExplainLastReply_Click();
    EXPECT_EQ(explainView.summary, "The ovrin has not replied yet.");
}

// The first show draws once. A tick with nothing new draws nothing, a tick after a reply draws
// again, and a tick while hidden draws nothing even though the ovrin has changed.
TEST_F(AnalysisWindowsTest, StatisticsAreDrawnAgainOnlyWhenOnScreenAndChanged) {
    app->main().mnuView_Statistics_Click();
    EXPECT_TRUE(statisticsView.visible);
    EXPECT_EQ(statisticsView.draws, 1);
    app->statistics()->Timer_Tick();
    EXPECT_EQ(statisticsView.draws, 1);  // nothing changed

    Say("The cat sat on the mat.");
    app->statistics()->Timer_Tick();
    EXPECT_EQ(statisticsView.draws, 2);
    // The first count in the picture is the vocabulary size, shown as text.
    EXPECT_EQ(statisticsView.picture.counts.front().second,
              std::to_string(ovrin().colVocab().lWordsCount()));

    statisticsView.visible = false;
    Say("The dog sat.");
    app->statistics()->Timer_Tick();
    EXPECT_EQ(statisticsView.draws, 2);
}

// Imports a generated text of 5000 words and checks the growth record the import leaves: it starts
// at 0 words and ends at the vocabulary size, and the statistics picture plots every one of its
// points.
TEST_F(AnalysisWindowsTest, AnImportLeavesItsGrowthForThePlot) {
    const std::filesystem::path text = folder / "story.txt";
    WriteFile(text, bench::GenerateCorpus(5000));
    dialogs.nextFiles = {FileDialogChoice{text.string(), "story.txt"}};
    app->main().Import_Text_Click();

    const std::vector<GrowthPoint>& growth = app->main().ImportGrowth().Points();
    ASSERT_GT(growth.size(), 10u);
    EXPECT_EQ(growth.front().words, 0);
    EXPECT_EQ(growth.back().words, ovrin().colVocab().lWordsCount());

    app->main().mnuView_Statistics_Click();
    const StatisticsPicture& picture = statisticsView.picture;
    EXPECT_EQ(picture.growth.size(), growth.size());
    // Frequency against rank: most frequent first, thinned on a logarithmic scale.
    ASSERT_GT(picture.frequencyByRank.size(), 20u);
    EXPECT_LT(picture.frequencyByRank.size(), 300u);
    // Rank 1 comes first. Ranks rise strictly after it while frequencies never rise, and the
    // number of points stays between 20 and 300 because ranks are thinned.
    EXPECT_EQ(picture.frequencyByRank.front().first, 1.0);
    for (std::size_t i = 1; i < picture.frequencyByRank.size(); ++i) {
        EXPECT_GT(picture.frequencyByRank[i].first, picture.frequencyByRank[i - 1].first);
        EXPECT_LE(picture.frequencyByRank[i].second, picture.frequencyByRank[i - 1].second);
    }
    // Every word is counted in exactly one bucket of the next-link histogram, so the buckets add
    // up to the vocabulary size.
    std::int64_t words = 0;
    for (const std::int64_t n : picture.linkHistogram[ldNext]) {
        words += n;
    }
    EXPECT_EQ(words, ovrin().colVocab().lWordsCount());
}

}  // namespace
}  // namespace ovrin::test
