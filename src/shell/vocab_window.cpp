/*
 * Controls the vocabulary browser. It mirrors the model's word events into the word list and the
 * finder index mFinder, and it shows the selected word's links in the direction held in mLinkKind.
 * Update only notes word numbers; the first one noted asks the view for a deferred FlushUpdates,
 * which writes each row once. Every selection change goes through VocabListView_Click. Edits,
 * merges, deletions and reweighting go through the current ovrin, then queue row updates and call
 * the status callback set by MainWindow.
 */
#include "shell/vocab_window.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <optional>
#include <utility>

#include "diagnostics/levels.h"
#include "graph/keys.h"
#include "graph/link.h"
#include "graph/vocab.h"
#include "shell/dialog_view.h"
#include "shell/globals.h"
#include "shell/key_codes.h"
#include "shell/toolbar_view.h"
#include "shell/vocab_view.h"

namespace ovrin {
namespace {

// Mouse button number of a right click; the keyboard handlers pass it to open the popup menus.
constexpr std::int32_t kRightButton = 2;
// Width of a shown link-count column; width 0 hides one.
constexpr std::int32_t kColumnTwips = 590;
constexpr std::int32_t kMinWeight = 1;
constexpr std::int32_t kMaxWeight = 5000;

// A weighting answer: a whole number, optionally signed and surrounded by spaces; numbers
// beyond 32 bits saturate (they end up at a bound anyway). Anything else is no answer.
std::optional<std::int32_t> ParseWeight(const std::string& text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) {
        return std::nullopt;
    }
    const std::size_t last = text.find_last_not_of(' ');
    // For "  -42 " first is 2, last is 4, and digits is "-42".
    std::string_view digits(text.data() + first, last - first + 1);
    bool negative = false;
    if (digits.front() == '+' || digits.front() == '-') {
        negative = digits.front() == '-';
        digits.remove_prefix(1);
    }
    // Only digits may follow one sign: "1.5", "1e3" and "--1" are no answer.
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos) {
        return std::nullopt;
    }
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // Reading into 64 bits lets "3000000000" saturate to INT32_MAX and "-3000000000" to INT32_MIN;
    // a text too long even for 64 bits saturates the same way.
    if (error == std::errc::result_out_of_range || value > INT32_MAX) {
        return negative ? INT32_MIN : INT32_MAX;
    }
    return static_cast<std::int32_t>(negative ? -value : value);
}

}  // namespace

frmVocab::frmVocab(VocabView& view, basGlobal& globals, Channels& channels, DialogView& dialogs)
    : mView(view), mGlobals(globals), mChannels(channels), mDialogs(dialogs) {}

void frmVocab::MainWindow(std::function<void()> updateStatus, ToolbarView* mainToolbar) {
    // Either may be left empty: UpdateStatus and Form_QueryUnload check before use.
    mUpdateStatus = std::move(updateStatus);
    mMainToolbar = mainToolbar;
}

void frmVocab::Form_Initialize() {
    mLinkKind = ldNext;
    // LinkOption raises no click, so the column widths stay as they are until an option is
    // clicked.
    mView.LinkOption(ldNext);
}

std::string frmVocab::OccsText(std::int32_t lOccs) {
    // Only the contextual column uses it; the previous and next columns show 0 as "0".
    return lOccs == 0 ? std::string("-") : std::to_string(lOccs);
}

void frmVocab::AddWord(const clsWord& objWordToAdd) {
    ListView& list = mView.VocabListView();
    const std::string key = ObjNoToKey(objWordToAdd.nNoNo());
    // A row left from an ovrin that was let go without emptying the list gives way.
    if (list.HasRow(key)) {
        list.RemoveRow(key);
        // The finder entry under the same number and text goes too, so the word is not indexed
        // twice.
        mFinder.Remove(objWordToAdd.nNoNo(), objWordToAdd.strWord());
    }
    list.AddRow(key, objWordToAdd.strWord(), kIconWordRow);
    mFinder.Add(objWordToAdd.nNoNo(), objWordToAdd.strWord());
    WriteSubItems(objWordToAdd);
}

void frmVocab::WriteSubItems(const clsWord& word) {
    ListView& list = mView.VocabListView();
    const std::string key = ObjNoToKey(word.nNoNo());
    // Sub-items 1 to 3 are the PrevLinks, NextLinks and Contextual columns.
    list.SubItem(key, 1, std::to_string(word.colPrevLinks().lOccs()));
    list.SubItem(key, 2, std::to_string(word.colNextLinks().lOccs()));
    list.SubItem(key, 3, OccsText(word.colConLinks().lOccs()));
}

void frmVocab::Update(const clsWord& n) {
    // Learning changes each word twice in a row (its previous and next links): one lookup.
    const std::int32_t lObjNo = n.nNoNo();
    if (lObjNo == mlLastPending) {
        return;
    }
    mlLastPending = lObjNo;
    // Only the first number of a batch schedules FlushUpdates. Updates to 7, 7, 9, 7 write two
    // rows after one deferred call: the second 7 stops at mlLastPending and the last at the set.
    if (mPendingUpdates.insert(lObjNo).second && mPendingUpdates.size() == 1) {
        mView.RefreshLater([this] { FlushUpdates(); });
    }
}

void frmVocab::FlushUpdates() {
    if (mPendingUpdates.empty()) {
        return;
    }
    // The set is cleared after the move and mlLastPending is reset, so the next Update starts a
    // new batch instead of being skipped.
    const std::unordered_set<std::int32_t> changed = std::move(mPendingUpdates);
    mPendingUpdates.clear();
    mlLastPending = kNoPending;
    if (!mGlobals.gobjOvrin) {
        return;
    }
    // The words are looked up now, in the current ovrin: a word noted while another ovrin was
    // loading may be gone with it.
    const clsVocab& vocab = mGlobals.gobjOvrin->colVocab();
    ListView& list = mView.VocabListView();
    for (const std::int32_t lObjNo : changed) {
        const clsWord* word = vocab.Resolve(lObjNo);
        if (word != nullptr && list.HasRow(ObjNoToKey(lObjNo))) {
            WriteSubItems(*word);
        }
    }
    // The link list is refilled only when the selected word is among those changed.
    if (const clsWord* selected = SelectedWord();
        selected != nullptr && changed.count(selected->nNoNo()) != 0) {
        ShowLinks(*selected);
    }
}

void frmVocab::Remove(const clsWord& n) {
    // A removed word leaves the batch so FlushUpdates does not look it up, and mlLastPending is
    // reset so its number is not skipped later.
    mPendingUpdates.erase(n.nNoNo());
    mlLastPending = kNoPending;
    mView.VocabListView().RemoveRow(ObjNoToKey(n.nNoNo()));
    mFinder.Remove(n.nNoNo(), n.strWord());
}

void frmVocab::UpdateLink(const clsLink& lLinkToUpdate) {
    mView.LinkListView().SubItem(ObjNoToKey(lLinkToUpdate.lLinkNo()), 1,
                                 std::to_string(lLinkToUpdate.lOccs()));
}

void frmVocab::DeleteList() {
    // Clearing the batch leaves an already scheduled FlushUpdates with nothing to do.
    mPendingUpdates.clear();
    mlLastPending = kNoPending;
    mView.VocabListView().Clear();
    mFinder.Clear();
    // Nothing is selected any more: the links and the search of the ovrin let go go with it.
    mView.LinkListView().Clear();
    mstrFind.clear();
    mView.FindText("");
    mView.bFindNoMatch(false);
}

void frmVocab::ShowLinks(const clsWord& word) {
    FillLinkList(word.Links(mLinkKind));
}

void frmVocab::FillLinkList(const clsLinks& links) {
    mView.LinkListView().Clear();
    for (const clsLink& link : links) {
        AddLink(link);
    }
}

void frmVocab::AddLink(const clsLink& link) {
    const clsWord* target =
        mGlobals.gobjOvrin ? mGlobals.gobjOvrin->colVocab().Resolve(link.lLinkNo()) : nullptr;
    // A link whose word cannot be resolved in the current ovrin is logged and skipped; without an
    // ovrin every link is.
    if (target == nullptr) {
        mGlobals.gobjLog.Log("frmVocab:AddLink tried to add a non existant word with objno " +
                                 std::to_string(link.lLinkNo()) + "!",
                             ltWarn);
        return;
    }
    ListView& list = mView.LinkListView();
    const std::string key = ObjNoToKey(link.lLinkNo());
    // A second link to the same word keeps the first row and its count.
    if (list.HasRow(key)) {
        return;
    }
    list.AddRow(key, target->strWord(), kIconLinkRow);
    list.SubItem(key, 1, std::to_string(link.lOccs()));
}

clsWord* frmVocab::SelectedWord() const {
    const std::optional<std::string> selected = mView.VocabListView().SelectedRow();
    if (!selected || !mGlobals.gobjOvrin) {
        return nullptr;
    }
    return KeyToWord(*selected, mGlobals.gobjOvrin->colVocab());
}

void frmVocab::UpdateStatus() {
    if (mUpdateStatus) {
        mUpdateStatus();
    }
}

void frmVocab::VocabListView_Click() {
    if (const clsWord* word = SelectedWord()) {
        ShowLinks(*word);
    }
}

void frmVocab::objLinkOption_Click(std::int32_t Index) {
    if (Index < ldPrevious || Index > ldContextual) {
        return;
    }
    mLinkKind = static_cast<LinkDirection>(Index);
    ListView& list = mView.VocabListView();
    const bool contextual = mLinkKind == ldContextual;
    // The contextual view hides the previous and next columns by width 0 and shows the contextual
    // one; the other views do the reverse.
    list.ColumnWidth("PrevLinks", contextual ? 0 : kColumnTwips);
    list.ColumnWidth("NextLinks", contextual ? 0 : kColumnTwips);
    list.ColumnWidth("Contextual", contextual ? kColumnTwips : 0);
    VocabListView_Click();
}

void frmVocab::VocabListView_MouseUp(std::int32_t Button, std::int32_t /*Shift*/, float /*x*/,
                                     float /*y*/) {
    if (Button != kRightButton) {
        return;
    }
    if (SelectedIsOrdinary()) {
        mView.PopupMenu("mnuVocab");
    }
}

bool frmVocab::SelectedIsOrdinary() const {
    const std::optional<std::string> selected = mView.VocabListView().SelectedRow();
    return selected && IsOrdObjNo(KeyToObjNo(*selected, mChannels));
}

void frmVocab::VocabListView_KeyDown(std::int32_t KeyCode, std::int32_t Shift) {
    // The Apps key and Shift+F10 act as a right click; Delete and F2 act only without modifiers
    // and only on ordinary words.
    if (KeyCode == kKeyApps || (KeyCode == kKeyF10 && Shift == kShiftMask)) {
        VocabListView_MouseUp(kRightButton, 0, 0, 0);
    } else if (Shift == 0 && KeyCode == kKeyDelete && SelectedIsOrdinary()) {
        mnuVocab_Delete_Click();
    } else if (Shift == 0 && KeyCode == kKeyF2 && SelectedIsOrdinary()) {
        mnuVocab_Correct_Click();
    }
}

void frmVocab::LinkListView_KeyDown(std::int32_t KeyCode, std::int32_t Shift) {
    if (KeyCode == kKeyApps || (KeyCode == kKeyF10 && Shift == kShiftMask)) {
        LinkListView_MouseUp(kRightButton, 0, 0, 0);
    } else if (KeyCode == kKeyReturn && Shift == 0) {
        LinkListView_DblClick();
    }
}

void frmVocab::LinkListView_MouseUp(std::int32_t Button, std::int32_t /*Shift*/, float /*x*/,
                                    float /*y*/) {
    // Only contextual links have a menu, the one holding the weighting command.
    if (Button == kRightButton && mLinkKind == ldContextual) {
        mView.PopupMenu("mnuConLink");
    }
}

void frmVocab::VocabListView_ColumnClick(const std::string& /*ColumnHeader*/) {
    // The word list keeps the order in which its rows were added.
}

void frmVocab::LinkListView_DblClick() {
    const std::optional<std::string> link = mView.LinkListView().SelectedRow();
    // Double-clicking goes to the linked word only when it has a row in the word list; both lists
    // key rows by word number.
    if (!link || !mView.VocabListView().HasRow(*link)) {
        return;
    }
    mView.VocabListView().SelectRow(*link);
    VocabListView_Click();
}

void frmVocab::mnuVocab_Correct_Click() {
    if (const std::optional<std::string> selected = mView.VocabListView().SelectedRow()) {
        mView.VocabListView().StartLabelEdit(*selected);
    }
}

void frmVocab::VocabListView_AfterLabelEdit(bool& Cancel, const std::string& NewString) {
    clsWord* edited = SelectedWord();
    // No word is called by an empty text: the row keeps the word's own text.
    if (edited == nullptr || NewString.empty()) {
        Cancel = true;
        return;
    }
    clsVocab& vocab = mGlobals.gobjOvrin->colVocab();
    const std::string oldText = edited->strWord();
    clsWord* found = vocab.Find(NewString);
    // A text that already names another word merges the two; the other word's row and finder entry
    // go, and the edited word keeps its row.
    if (found != nullptr && found != edited) {
        vocab.Merge(*edited, *found);
        Remove(*found);
    }
    UpdateStatus();
    // This only queues the row, which is written after Edit has run.
    Update(*edited);
    vocab.Edit(*edited, NewString);
    // oldText was taken before Edit so the finder can find the entry it renames.
    mFinder.Rename(edited->nNoNo(), oldText, edited->strWord());
    // Should the vocabulary refuse the text, the row goes on showing the word's own.
    Cancel = edited->strWord() != NewString;
}

void frmVocab::mnuVocab_Delete_Click() {
    clsWord* word = SelectedWord();
    if (word == nullptr) {
        return;
    }
    ListView& list = mView.VocabListView();
    // The selection moves on to the next row, so that the link list never shows the links
    // of a word that is gone, and Delete can be pressed again.
    const std::optional<std::string> next = list.NeighbourRow(ObjNoToKey(word->nNoNo()));
    // The vocabulary returns the words whose links changed with the removal; their rows are queued
    // below.
    const clsWords changed = mGlobals.gobjOvrin->colVocab().Remove(*word);
    Remove(*word);
    for (const clsWord* neighbour : changed) {
        Update(*neighbour);
    }
    if (next) {
        list.SelectRow(*next);
        VocabListView_Click();
    } else {
        mView.LinkListView().Clear();
    }
    UpdateStatus();
}

void frmVocab::mnuConLink_AdWeight_Click() {
    const std::optional<std::string> linkKey = mView.LinkListView().SelectedRow();
    clsWord* word = SelectedWord();
    if (!linkKey || word == nullptr) {
        return;
    }
    // The link row's key gives the linked word's number, looked up among the selected word's
    // contextual links.
    const clsLink* link = word->colConLinks().Find(KeyToObjNo(*linkKey, mChannels));
    if (link == nullptr) {
        return;
    }
    const std::string answer = mDialogs.InputBox("Enter new weighting",
                                                 "Adjust Contextual Weighting",
                                                 std::to_string(link->lOccs()));
    if (answer.empty()) {
        return;
    }
    const std::optional<std::int32_t> weight = ParseWeight(answer);
    if (!weight) {
        return;
    }
    // "0" and "-7" become 1; "9000" and "3000000000" become 5000.
    mGlobals.gobjOvrin->Reweight(*word, link, std::clamp(*weight, kMinWeight, kMaxWeight));
    UpdateLink(*link);
    Update(*word);
}

void frmVocab::Form_QueryUnload(bool& Cancel, std::int32_t UnloadMode) {
    // Only a close by the user is turned into hiding; any other unload is left alone. The main
    // toolbar's button is released to match.
    if (UnloadMode != kUnloadByUser) {
        return;
    }
    Cancel = true;
    mView.Hide();
    if (mMainToolbar != nullptr) {
        mMainToolbar->bButtonPressed("btnViewVocab", false);
    }
}

void frmVocab::txtFind_Change(const std::string& strText) {
    mstrFind = strText;
    // The text is kept for Enter; an empty one clears the no-match tint and leaves the selection.
    if (strText.empty()) {
        mView.bFindNoMatch(false);
        return;
    }
    ShowFound(mFinder.Find(strText));
}

void frmVocab::txtFind_KeyDown(std::int32_t KeyCode, std::int32_t Shift) {
    // Enter searches again past the selected word, giving mFinder.FindAfter its number and text;
    // with no selection plain Find is used.
    if (KeyCode != kKeyReturn || Shift != 0 || mstrFind.empty()) {
        return;
    }
    const clsWord* selected = SelectedWord();
    ShowFound(selected != nullptr
                  ? mFinder.FindAfter(mstrFind, selected->nNoNo(), selected->strWord())
                  : mFinder.Find(mstrFind));
}

void frmVocab::ShowFound(std::optional<std::int32_t> found) {
    mView.bFindNoMatch(!found);
    if (found) {
        SelectWord(*found);
    }
}

void frmVocab::SelectWord(std::int32_t lObjNo) {
    const std::string key = ObjNoToKey(lObjNo);
    ListView& list = mView.VocabListView();
    // A number without a row is ignored, leaving the selection as it was.
    if (!list.HasRow(key)) {
        return;
    }
    list.SelectRow(key);
    VocabListView_Click();
}

}  // namespace ovrin
