/*
 * Tests the vocabulary browser over a live ovrin. It covers how word rows appear as text is
 * learned, replaced or loaded, and how the link list follows the selected word and the chosen link
 * kind. It also covers corrections, deletions, weight changes, the find box, keys and right-click
 * menus. Each test drives the application through Say and the browser's event handlers, then reads
 * the fake list views, popups, dialogs and status panels. Row keys come from ObjNoToKey of a
 * word's number, so a test can tell which word a row stands for even after its text changes.
 */
#include <sstream>
#include <string>
#include <vector>

#include "engine/ovrin.h"
#include "graph/keys.h"
#include "persistence/ovn_reader.h"
#include "persistence/ovn_writer.h"
#include "shell/browser_fixture.h"
#include "shell/key_codes.h"
#include "shell/vocab_window.h"

namespace ovrin::test {
namespace {

using Subs = std::map<std::int32_t, std::string>;

// Row texts in the list's current order, for comparisons that depend on order.
std::vector<std::string> Texts(const FakeListView& list) {
    std::vector<std::string> texts;
    for (const FakeRow& row : list.rows) {
        texts.push_back(row.text);
    }
    return texts;
}

// Before any learning only the two control words exist, keyed #-1 and #-2, with 0 in both count
// columns and "-" in the contextual column. The browser starts on next links with option 1.
TEST_F(BrowserTest, ANewOvrinShowsTheTwoControlRows) {
    StartAll();
    ASSERT_EQ(vocabView.words.rows.size(), 2u);
    for (const FakeRow& row : vocabView.words.rows) {
        EXPECT_TRUE(row.key == "#-1" || row.key == "#-2") << row.key;
        EXPECT_EQ(row.icon, kIconWordRow);
        EXPECT_EQ(row.subItems, (Subs{{1, "0"}, {2, "0"}, {3, "-"}}));
    }
    EXPECT_EQ(browser().meLinkKind(), ldNext);
    EXPECT_EQ(vocabView.option, 1);
}

// The expected sequence is exact, control rows included, so any change to when the view is told
// about a word shows up here.
TEST_F(BrowserTest, RowsFollowLearningInTheOrderWordsArrive) {
    StartAll();
    Say("the cat sat. the dog");
    EXPECT_EQ(Texts(vocabView.words),
              (std::vector<std::string>{"<< Sentence End >>", "<< Sentence Start >>", "sat", "cat",
                                        "the", "dog"}));
    // "the" was seen twice, which gives 2 in both count columns.
    EXPECT_EQ(Row("the").subItems, (Subs{{1, "2"}, {2, "2"}, {3, "-"}}));
    EXPECT_EQ(Row("the").key, ObjNoToKey(Word("the").nNoNo()));
    // Column clicks change nothing.
    browser().VocabListView_ColumnClick("Word");
    EXPECT_EQ(vocabView.words.rows[2].text, "sat");
}

// With deferRefresh set, the view keeps the refresh instead of running it, and pendingRefresh runs
// it by hand.
TEST_F(BrowserTest, ChangedRowsAreWrittenOnceWhenTheViewRefreshes) {
    StartAll();
    vocabView.deferRefresh = true;
    const int before = vocabView.refreshRequests;
    Say("the cat sat. the cat ran.");
    // Many changes within one turn ask for one refresh; the counts wait for it.
    EXPECT_EQ(vocabView.refreshRequests, before + 1);
    EXPECT_EQ(Row("the").subItems, (Subs{{1, "0"}, {2, "0"}, {3, "-"}}));
    Select("cat");
    // Running the deferred refresh writes the counts and, because cat was selected in the
    // meantime, fills in its links.
    vocabView.pendingRefresh();
    EXPECT_EQ(Row("the").subItems, (Subs{{1, "2"}, {2, "2"}, {3, "-"}}));
    EXPECT_EQ(Texts(vocabView.links), (std::vector<std::string>{"sat", "ran"}));

    // Changes that wait when the list is emptied are dropped with it.
    Say("dogs bark.");
    app->channels().DeleteList();
    vocabView.pendingRefresh();
    EXPECT_TRUE(vocabView.words.rows.empty());
}

TEST_F(BrowserTest, RowsFollowTheOvrinWhenItIsReplacedOrLoaded) {
    StartAll();
    Say("apples are red.");
    std::stringstream file;
    // The file is saved here, before the list is emptied, so it can be loaded back below.
    ASSERT_EQ(SaveOvrin(ovrin(), file, Channels::None()), kErrNone);

    // New: the old ovrin is let go, the list emptied, the new one's control words come.
    app->channels().DeleteList();
    app->main().NewOvrin(app->globals().gobjOvrin);
    EXPECT_EQ(vocabView.words.rows.size(), 2u);

    // Open: the loaded ovrin adds a row per word.
    app->channels().DeleteList();
    // Loading through app->channels() is what makes rows appear: 5 is the two control rows plus
    // apples, are and red.
    LoadedOvrin loaded = LoadOvrin(file, app->channels(), &app->globals().gobjExclusions);
    ASSERT_EQ(loaded.errNo, kErrNone);
    // The old ovrin is released before the loaded one takes its place in the globals.
    basGlobal::ReleaseOvrin(app->globals().gobjOvrin);
    app->globals().gobjOvrin = std::move(loaded.ovrin);
    EXPECT_EQ(vocabView.words.rows.size(), 5u);
    EXPECT_EQ(Row("red").subItems, (Subs{{1, "1"}, {2, "1"}, {3, "-"}}));
}

// Switching the link kind refills the list: cat's previous link is the, and the contextual list is
// empty because learning made no contextual links. Column widths switch as well, giving 590 to the
// previous and next columns outside contextual mode and 590 to the contextual column inside it.
TEST_F(BrowserTest, ClickShowsTheChosenLinksAndOptionsSwitchColumns) {
    StartAll();
    Say("the cat sat.");
    Select("cat");
    EXPECT_EQ(Texts(vocabView.links), std::vector<std::string>{"sat"});
    EXPECT_EQ(vocabView.links.rows[0].icon, kIconLinkRow);
    EXPECT_EQ(vocabView.links.rows[0].subItems, (Subs{{1, "1"}}));

    browser().objLinkOption_Click(ldPrevious);
    EXPECT_EQ(Texts(vocabView.links), std::vector<std::string>{"the"});
    EXPECT_EQ(vocabView.words.widths,
              (std::map<std::string, std::int32_t>{{"PrevLinks", 590}, {"NextLinks", 590}, {"Contextual", 0}}));
    browser().objLinkOption_Click(ldContextual);
    EXPECT_TRUE(vocabView.links.rows.empty());
    EXPECT_EQ(vocabView.words.widths,
              (std::map<std::string, std::int32_t>{{"PrevLinks", 0}, {"NextLinks", 0}, {"Contextual", 590}}));
    browser().objLinkOption_Click(ldNext);
    EXPECT_EQ(vocabView.words.widths["Contextual"], 0);
    EXPECT_EQ(vocabView.words.widths["NextLinks"], 590);
}

// Learning more refills the selected word's links without a new click: cat comes from the first
// sentence and dog from the second.
TEST_F(BrowserTest, LearningRefreshesTheSelectedWordsLinks) {
    StartAll();
    Say("the cat sat.");
    Select("the");
    Say("the dog ran.");
    EXPECT_EQ(Texts(vocabView.links), (std::vector<std::string>{"cat", "dog"}));
}

// Walking selects the linked word's row and shows that word's own links.
TEST_F(BrowserTest, DoubleClickOnALinkWalksToTheLinkedWord) {
    StartAll();
    Say("the cat sat.");
    Select("the");
    vocabView.links.SelectRow(ObjNoToKey(Word("cat").nNoNo()));
    browser().LinkListView_DblClick();
    EXPECT_EQ(vocabView.words.selected, ObjNoToKey(Word("cat").nNoNo()));
    EXPECT_EQ(Texts(vocabView.links), std::vector<std::string>{"sat"});

    // A link row left from a replaced ovrin leads nowhere.
    vocabView.links.SelectRow(vocabView.links.rows[0].key);
    // Emptying the list after the link is chosen leaves that row's key pointing at no word, so the
    // walk selects nothing.
    app->channels().DeleteList();
    browser().LinkListView_DblClick();
    EXPECT_FALSE(vocabView.words.selected.has_value());
}

// Button 2 is the right button. The word menu pops up only on a right click over a selected word
// that is not a control word, and the link menu only in contextual mode.
TEST_F(BrowserTest, RightClickMenus) {
    StartAll();
    Say("the cat sat.");
    browser().VocabListView_MouseUp(2, 0, 0, 0);  // nothing selected
    vocabView.words.SelectRow("#-1");
    browser().VocabListView_MouseUp(2, 0, 0, 0);  // a control word
    Select("cat");
    browser().VocabListView_MouseUp(1, 0, 0, 0);  // the left button
    EXPECT_TRUE(vocabView.popups.empty());
    browser().VocabListView_MouseUp(2, 0, 0, 0);
    EXPECT_EQ(vocabView.popups, std::vector<std::string>{"mnuVocab"});

    vocabView.popups.clear();
    browser().LinkListView_MouseUp(2, 0, 0, 0);
    EXPECT_TRUE(vocabView.popups.empty());
    browser().objLinkOption_Click(ldContextual);
    browser().LinkListView_MouseUp(2, 0, 0, 0);
    EXPECT_EQ(vocabView.popups, std::vector<std::string>{"mnuConLink"});
}

// Renaming kitty to cat's text merges the two words. Cat's row goes, while kitty's row stays under
// its key and now answers to cat, with its counts summed to 2 and 2. The panel counts only the
// learned words: the, cat, sat, a, kitty and ran are 6, and losing the merged one gives 5.
TEST_F(BrowserTest, CorrectingToAnotherWordsTextMergesTheRows) {
    StartAll();
    Say("the cat sat. a kitty ran.");
    const std::string kittyKey = ObjNoToKey(Word("kitty").nNoNo());
    const std::string catKey = ObjNoToKey(Word("cat").nNoNo());
    Select("kitty");
    browser().mnuVocab_Correct_Click();
    EXPECT_EQ(vocabView.words.editing, kittyKey);
    // Cancel starts true so the test can see the handler clear it.
    bool cancel = true;
    browser().VocabListView_AfterLabelEdit(cancel, "cat");
    EXPECT_FALSE(cancel);
    EXPECT_FALSE(vocabView.words.HasRow(catKey));
    EXPECT_EQ(Word("cat").nNoNo(), KeyToObjNo(kittyKey, Channels::None()));
    // The row's label becomes the new text (the list view does that when Cancel stays false).
    const FakeRow* row = vocabView.words.Find(kittyKey);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->subItems, (Subs{{1, "2"}, {2, "2"}, {3, "-"}}));
    EXPECT_EQ(mainView.panels[1], "Words: 5");
}

// A change of letter case alone finds the same word. Its text becomes CAT, the counts stay 1 and
// 1, and the word count stays 3.
TEST_F(BrowserTest, CorrectingToTheSameWordMergesNothing) {
    StartAll();
    Say("the cat sat.");
    Select("cat");
    bool cancel = true;
    browser().VocabListView_AfterLabelEdit(cancel, "CAT");
    EXPECT_FALSE(cancel);
    EXPECT_EQ(Word("cat").strWord(), "CAT");
    EXPECT_EQ(Row("cat").subItems, (Subs{{1, "1"}, {2, "1"}, {3, "-"}}));
    EXPECT_EQ(ovrin().colVocab().lWordsCount(), 3);
}

// An empty label is refused by setting Cancel, quietly, with no message box.
TEST_F(BrowserTest, AnEmptyCorrectionIsRefused) {
    StartAll();
    Say("the cat sat.");
    Select("cat");
    // Cancel starts false so the test can see the handler set it.
    bool cancel = false;
    browser().VocabListView_AfterLabelEdit(cancel, "");
    EXPECT_TRUE(cancel);
    EXPECT_EQ(Word("cat").strWord(), "cat");
    EXPECT_TRUE(dialogs.msgBoxes.empty());
}

// Clearing the changed flag first means any star must come from the correction. The caption gains
// that star only on the next UpdateStatus.
TEST_F(BrowserTest, TheStarComesOneStatusUpdateAfterACorrection) {
    StartAll();
    Say("the cat sat.");
    ovrin().bChangedFlag(false);
    app->main().UpdateStatus();
    Select("cat");
    bool cancel = false;
    browser().VocabListView_AfterLabelEdit(cancel, "kitten");
    EXPECT_EQ(mainView.caption, "Ovrin - Anonymous");
    app->main().UpdateStatus();
    EXPECT_EQ(mainView.caption, "Ovrin - Anonymous*");
}

// With cat gone, the loses its next link and sat loses its previous one, so each keeps only its
// sentence start or end link, and the panel drops from 3 words to 2.
TEST_F(BrowserTest, DeletingAWordUpdatesItsNeighbours) {
    StartAll();
    Say("the cat sat.");
    const std::string catKey = ObjNoToKey(Word("cat").nNoNo());
    Select("cat");
    browser().mnuVocab_Delete_Click();
    EXPECT_FALSE(vocabView.words.HasRow(catKey));
    EXPECT_EQ(Row("the").subItems, (Subs{{1, "1"}, {2, "0"}, {3, "-"}}));
    EXPECT_EQ(Row("sat").subItems, (Subs{{1, "0"}, {2, "1"}, {3, "-"}}));
    EXPECT_EQ(mainView.panels[1], "Words: 2");
    EXPECT_TRUE(dialogs.msgBoxes.empty());
}

// The cases run in order on one link, so a refused answer shows as the weight left by the previous
// case. 0 and -3 clamp to 1 and 6000 clamps to 5000, after which abc, 2.5 and the empty answer all
// leave 5000. Spaces around 12 are accepted. Unlike ParseLong, 2.5 is not rounded here.
TEST_F(BrowserTest, AdjustingAContextualWeight) {
    StartAll();
    Say("apple banana.");
    clsWord& apple = Word("apple");
    // The contextual link is added by hand, because learning made none.
    apple.AddConLink(Word("banana").nNoNo(), 3);
    Select("apple");
    browser().objLinkOption_Click(ldContextual);
    ASSERT_EQ(Texts(vocabView.links), std::vector<std::string>{"banana"});

    const struct {
        const char* answer;
        std::int32_t weight;
    } cases[] = {{"0", 1}, {"7", 7}, {"-3", 1}, {"6000", 5000}, {"abc", 5000}, {"2.5", 5000},
                 {"", 5000}, {" 12 ", 12}};
    for (const auto& c : cases) {
        // Each change refreshes the link list, which loses its selection.
        vocabView.links.SelectRow(vocabView.links.rows[0].key);
        // The queued answer is what the weight dialog returns.
        dialogs.nextInputs.push_back(c.answer);
        browser().mnuConLink_AdWeight_Click();
        EXPECT_EQ(apple.colConLinks().Links()[0].lOccs(), c.weight) << c.answer;
        EXPECT_EQ(vocabView.links.rows[0].subItems[1], std::to_string(c.weight)) << c.answer;
        EXPECT_EQ(Row("apple").subItems.at(3), std::to_string(c.weight)) << c.answer;
        // As the only contextual link, its weight is also the vocabulary's contextual total and
        // the word row's contextual column.
        EXPECT_EQ(ovrin().colVocab().lConOccsCount(), c.weight) << c.answer;
    }
}

// The find box, step by step: what the user does, the word then selected ("" for none), and
// whether the box shows that nothing matched.
TEST_F(BrowserTest, FindBoxRules) {
    StartAll();
    Say("jerky.");
    Say("Jerusalem.");
    Say("jersey.");
    enum Action { kType, kEnter, kClick };
    const struct {
        Action action;
        const char* text;  // typed, or the word clicked
        const char* selected;
        bool noMatch;
    } steps[] = {
        {kType, "Jerus", "jerusalem", false},      // a prefix finds the whole word
        {kType, "jer", "jerky", false},            // the first match in list order
        {kEnter, "", "jerusalem", false},          // Enter: the next match
        {kEnter, "", "jersey", false},             //
        {kEnter, "", "jerky", false},              // round to the first
        {kType, "JERS", "jersey", false},          // letter case ignored
        {kType, "jerx", "jersey", true},           // no match: the selection stays
        {kEnter, "", "jersey", true},              //
        {kType, "", "jersey", false},              // an empty box matches nothing, quietly
        {kClick, "Jerusalem", "jerusalem", false},  // Enter goes on from a clicked row
        {kType, "j", "jerky", false},              //
        {kClick, "Jerusalem", "jerusalem", false},  //
        {kEnter, "", "jersey", false},             //
        {kType, "<< sentence s", "<< Sentence Start >>", false},  // the control words too
    };
    // The box starts empty so the first step types into a clear state.
    browser().txtFind_Change("");
    // Trace: jer matches all three words, and jerky is first in list order. Enter then moves to
    // jerusalem and jersey, and wraps back to jerky. Clicking Jerusalem moves the point Enter
    // starts from, so the next Enter gives jersey.
    for (const auto& step : steps) {
        if (step.action == kType) {
            browser().txtFind_Change(step.text);
        } else if (step.action == kEnter) {
            browser().txtFind_KeyDown(kKeyReturn, 0);
        } else {
            Select(step.text);
        }
        const FakeRow* selected =
            vocabView.words.selected ? vocabView.words.Find(*vocabView.words.selected) : nullptr;
        // No selection reads as "", which is what the steps use for none.
        EXPECT_EQ(selected != nullptr ? selected->text : "", step.selected) << step.text;
        EXPECT_EQ(vocabView.findNoMatch, step.noMatch) << step.text;
    }
    // A found word shows its links, as a click does.
    browser().txtFind_Change("jerky");
    // jerky was only ever followed by the sentence end.
    EXPECT_EQ(Texts(vocabView.links), std::vector<std::string>{"<< Sentence End >>"});
}

// The finder follows text changes. After the rename to Jelly, jerk finds nothing while jel and je
// find jelly. After jersey is deleted, jers finds nothing.
TEST_F(BrowserTest, FindBoxFollowsCorrectionsAndDeletions) {
    StartAll();
    Say("jerky.");
    Say("jersey.");
    Select("jerky");
    bool cancel = false;
    browser().VocabListView_AfterLabelEdit(cancel, "Jelly");
    browser().txtFind_Change("jerk");
    EXPECT_TRUE(vocabView.findNoMatch);
    browser().txtFind_Change("jel");
    EXPECT_EQ(vocabView.words.selected, ObjNoToKey(Word("jelly").nNoNo()));
    // A corrected word keeps its place in the list: it is still the first "je".
    browser().txtFind_Change("je");
    EXPECT_EQ(vocabView.words.selected, ObjNoToKey(Word("jelly").nNoNo()));

    Select("jersey");
    browser().mnuVocab_Delete_Click();
    browser().txtFind_Change("jers");
    EXPECT_TRUE(vocabView.findNoMatch);
}

TEST_F(BrowserTest, KeysOnTheWordListActAsTheMouseDoes) {
    StartAll();
    Say("the cat sat.");
    vocabView.words.SelectRow("#-1");
    for (const auto& [key, shift] : {std::pair{kKeyDelete, 0}, std::pair{kKeyF2, 0},
                                    std::pair{kKeyApps, 0}, std::pair{kKeyF10, kShiftMask}}) {
        browser().VocabListView_KeyDown(key, shift);  // a control word: no menu, no change
    }
    // 5 rows are the two control rows plus the, cat and sat, so none of the keys changed anything
    // on the control word.
    EXPECT_EQ(vocabView.words.rows.size(), 5u);
    EXPECT_FALSE(vocabView.words.editing.has_value());
    EXPECT_TRUE(vocabView.popups.empty());

    Select("cat");
    browser().VocabListView_KeyDown(kKeyF10, 0);  // F10 alone is no menu key
    browser().VocabListView_KeyDown(kKeyApps, 0);
    browser().VocabListView_KeyDown(kKeyF10, kShiftMask);
    EXPECT_EQ(vocabView.popups, (std::vector<std::string>{"mnuVocab", "mnuVocab"}));
    browser().VocabListView_KeyDown(kKeyF2, 0);
    EXPECT_EQ(vocabView.words.editing, ObjNoToKey(Word("cat").nNoNo()));
    browser().VocabListView_KeyDown(kKeyDelete, kCtrlMask);  // not Delete
    EXPECT_TRUE(vocabView.words.HasRow(ObjNoToKey(Word("cat").nNoNo())));
    // Delete alone removes the word and drops the panel to 2.
    browser().VocabListView_KeyDown(kKeyDelete, 0);
    EXPECT_EQ(vocabView.words.WithText("cat"), nullptr);
    EXPECT_EQ(mainView.panels[1], "Words: 2");
}

// Return on a link walks as a double-click does, and the menu keys pop the link menu only in
// contextual mode.
TEST_F(BrowserTest, KeysOnTheLinkListActAsTheMouseDoes) {
    StartAll();
    Say("the cat sat.");
    Select("the");
    browser().LinkListView_KeyDown(kKeyReturn, 0);  // no link selected: nothing happens
    EXPECT_EQ(vocabView.words.selected, ObjNoToKey(Word("the").nNoNo()));
    vocabView.links.SelectRow(ObjNoToKey(Word("cat").nNoNo()));
    browser().LinkListView_KeyDown(kKeyReturn, 0);
    EXPECT_EQ(vocabView.words.selected, ObjNoToKey(Word("cat").nNoNo()));
    EXPECT_EQ(Texts(vocabView.links), std::vector<std::string>{"sat"});

    browser().LinkListView_KeyDown(kKeyApps, 0);  // the weighting menu is for contextual links
    EXPECT_TRUE(vocabView.popups.empty());
    browser().objLinkOption_Click(ldContextual);
    browser().LinkListView_KeyDown(kKeyApps, 0);
    browser().LinkListView_KeyDown(kKeyF10, kShiftMask);
    EXPECT_EQ(vocabView.popups, (std::vector<std::string>{"mnuConLink", "mnuConLink"}));
}

TEST_F(BrowserTest, TheLinkListNeverShowsAWordThatIsGone) {
    StartAll();
    Say("the cat sat.");
    // Deleting the selected word selects the next row and shows its links...
    Select("cat");
    browser().mnuVocab_Delete_Click();
    EXPECT_EQ(vocabView.words.selected, ObjNoToKey(Word("the").nNoNo()));
    EXPECT_EQ(Texts(vocabView.links), std::vector<std::string>{});
    // ...or the row before it when it was the last.
    browser().mnuVocab_Delete_Click();
    // The deleted the was the last row, so sat, the row before it, is selected, and its only next
    // link is the sentence end.
    EXPECT_EQ(vocabView.words.selected, ObjNoToKey(Word("sat").nNoNo()));
    EXPECT_EQ(Texts(vocabView.links), std::vector<std::string>{"<< Sentence End >>"});

    // A correction that merges the selected word with another shows the merged links.
    Say("a kitty ran. the cat slept.");
    Select("kitty");
    browser().objLinkOption_Click(ldNext);
    bool cancel = false;
    browser().VocabListView_AfterLabelEdit(cancel, "cat");
    // Both kitty's link to ran and cat's link to slept are shown after the merge.
    EXPECT_EQ(Texts(vocabView.links), (std::vector<std::string>{"ran", "slept"}));

    // New and Open let the old ovrin go: no links, and an empty find box.
    browser().txtFind_Change("zzz");
    ASSERT_TRUE(vocabView.findNoMatch);
    // The queued No answers the dialog that New raises, and New then goes on to a fresh ovrin with
    // its two control rows.
    dialogs.nextAnswers.push_back(mrNo);
    app->main().Vocab_New_Click();
    EXPECT_TRUE(vocabView.links.rows.empty());
    EXPECT_EQ(vocabView.findText, "");
    EXPECT_FALSE(vocabView.findNoMatch);
    EXPECT_EQ(vocabView.words.rows.size(), 2u);
}

// Closing by the user becomes a hide: Cancel is set and the toolbar button released. Showing the
// browser from the menu does not press the button. Unloading by the program is not cancelled.
TEST_F(BrowserTest, ClosingHidesTheBrowserAndReleasesItsButton) {
    StartAll();
    mainView.ToggleButton("btnViewVocab");
    app->main().Toolbar1_ButtonClick("btnViewVocab");
    EXPECT_TRUE(vocabView.visible);
    bool cancel = false;
    browser().Form_QueryUnload(cancel, kUnloadByUser);
    EXPECT_TRUE(cancel);
    EXPECT_FALSE(vocabView.visible);
    EXPECT_FALSE(mainView.buttons["btnViewVocab"].pressed);

    app->main().View_Vocabulary_Click();
    EXPECT_TRUE(vocabView.visible);
    EXPECT_FALSE(mainView.buttons["btnViewVocab"].pressed);
    cancel = false;
    browser().Form_QueryUnload(cancel, kUnloadByProgram);
    EXPECT_FALSE(cancel);
}

}  // namespace
}  // namespace ovrin::test
