// frmVocab: the vocabulary browser. It lists every word of the current ovrin with the totals of
// its previous, next and contextual links, and the links of the selected word of one kind. From
// it the user corrects a word (merging it with a word that already has the new text), deletes a
// word, walks from a word to a linked word and adjusts a contextual link's weight.
//
// The model keeps it current through its hooks (AddWord, Update, Remove, UpdateLink,
// DeleteList); the browser never reads the whole vocabulary itself. One instance lives for the
// whole run; the user's close only hides it. The view, the global objects and the channels
// must outlive the controller.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <unordered_set>
#include <string>

#include "graph/word.h"
#include "shell/shell_channels.h"
#include "shell/word_finder.h"

namespace ovrin {

struct basGlobal;
class clsLink;
class clsLinks;
class DialogView;
class ToolbarView;
class VocabView;

class frmVocab : public VocabBrowserHooks {
public:
    frmVocab(VocabView& view, basGlobal& globals, Channels& channels, DialogView& dialogs);

    // The main window's side: its status update after a correction or a deletion, and its
    // toolbar, whose "btnViewVocab" is released when the user closes the browser.
    void MainWindow(std::function<void()> updateStatus, ToolbarView* mainToolbar);

    // Hooks the model calls, each finding its row by key. Update only notes the word: its row
    // (and the link list, when it is the selected word) is rewritten when the view next
    // refreshes, or at once by FlushUpdates.
    void AddWord(const clsWord& objWordToAdd) override;
    void Update(const clsWord& n) override;
    void FlushUpdates();
    void DeleteList() override;
    void Remove(const clsWord& n);
    void UpdateLink(const clsLink& lLinkToUpdate);

    // The window's events.
    void Form_Initialize();
    void Form_QueryUnload(bool& Cancel, std::int32_t UnloadMode);
    void objLinkOption_Click(std::int32_t Index);
    void VocabListView_Click();
    void VocabListView_MouseUp(std::int32_t Button, std::int32_t Shift, float x, float y);
    void VocabListView_AfterLabelEdit(bool& Cancel, const std::string& NewString);
    void VocabListView_ColumnClick(const std::string& ColumnHeader);
    void LinkListView_DblClick();
    void LinkListView_MouseUp(std::int32_t Button, std::int32_t Shift, float x, float y);
    void mnuVocab_Correct_Click();
    void mnuVocab_Delete_Click();
    void mnuConLink_AdWeight_Click();
    // Keys on the two lists, handled as the mouse's clicks and menus would be: in the word
    // list Delete deletes and F2 corrects the selected word, Shift+F10 or the Menu key opens
    // its popup menu; in the link list Enter follows the selected link and Shift+F10 or the
    // Menu key opens the weighting menu. Keys that move the selection come as
    // VocabListView_Click.
    void VocabListView_KeyDown(std::int32_t KeyCode, std::int32_t Shift);
    void LinkListView_KeyDown(std::int32_t KeyCode, std::int32_t Shift);
    // The find box above the word list: the first word in list order whose text starts with
    // what was typed (letter case ignored) is selected, scrolled into view and its links
    // shown, as a click on its row would; Enter moves on to the next such word, round to the
    // first. When none matches, the box says so and the selection stays.
    void txtFind_Change(const std::string& strText);
    void txtFind_KeyDown(std::int32_t KeyCode, std::int32_t Shift);
    // The find box got the focus: words added since the last search are sorted into the find
    // index now, so that the keystrokes that follow are answered at once.
    void txtFind_GotFocus() { mFinder.Prepare(); }
    // Selects the word of that object number, scrolled into view with its links shown, as a
    // click on its row would; nothing when the list has no such word.
    void SelectWord(std::int32_t lObjNo);

    // "-" for no occurrences, else the decimal count.
    static std::string OccsText(std::int32_t lOccs);

    LinkDirection meLinkKind() const { return mLinkKind; }
    VocabView& view() { return mView; }

private:
    void ShowLinks(const clsWord& word);
    void FillLinkList(const clsLinks& links);
    void AddLink(const clsLink& link);
    void WriteSubItems(const clsWord& word);
    // The word of the selected word row in the current ovrin, or nullptr.
    clsWord* SelectedWord() const;
    void UpdateStatus();
    // Whether the selected row is an ordinary word, which the word list's menu is for.
    bool SelectedIsOrdinary() const;
    void ShowFound(std::optional<std::int32_t> found);

    VocabView& mView;
    basGlobal& mGlobals;
    Channels& mChannels;
    DialogView& mDialogs;
    std::function<void()> mUpdateStatus;
    ToolbarView* mMainToolbar = nullptr;
    LinkDirection mLinkKind = ldNext;
    WordFinder mFinder;
    std::string mstrFind;  // the find box's text
    // The object numbers of the words changed since the rows were last written. Numbers, not
    // words: a refresh may come after the ovrin that held the words is gone (a failed load).
    static constexpr std::int32_t kNoPending = 0;  // no word has this number
    std::unordered_set<std::int32_t> mPendingUpdates;
    std::int32_t mlLastPending = kNoPending;  // the number last added to mPendingUpdates
};

}  // namespace ovrin
