// Scripted stand-ins for the windows, for controller tests: they record what the controllers
// show, and answer dialogs from queues filled in advance.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "shell/dialog_view.h"
#include "shell/form_view.h"
#include "shell/help_view.h"
#include "shell/main_view.h"
#include "shell/monitor_view.h"
#include "shell/settings_store.h"
#include "shell/vocab_view.h"
#include "shell/progress_view.h"
#include "shell/timer_view.h"

namespace ovrin::test {

// Gives any view base the visibility and geometry of a window. Unload also hides the window. The
// screen size is fixed and the window starts at a set place and size, so positions a controller
// computes can be checked exactly.
template <typename Base>
class FakeWindow : public Base {
public:
    void Show() override {
        visible = true;
        // Keeps the position at the moment of showing, so a test can check that the controller
        // placed the window before showing it; a later Move does not change it, and -1, -1 means
        // the window was never shown.
        placeWhenShown = {left, top};
    }
    void Hide() override { visible = false; }
    void Unload() override {
        visible = false;
        unloaded = true;
    }
    bool bVisible() const override { return visible; }
    std::int32_t lLeft() const override { return left; }
    std::int32_t lTop() const override { return top; }
    std::int32_t lWidth() const override { return width; }
    std::int32_t lHeight() const override { return height; }
    void Move(std::int32_t l, std::int32_t t) override {
        left = l;
        top = t;
    }
    // Fixed screen sizes make centring exact: a 4000-wide window centres at (15360 - 4000) / 2 =
    // 5680.
    std::int32_t lScreenWidth() const override { return 15360; }
    std::int32_t lScreenHeight() const override { return 11520; }

    bool visible = false;
    bool unloaded = false;
    std::pair<std::int32_t, std::int32_t> placeWhenShown{-1, -1};
    std::int32_t left = 45, top = 1755, width = 4000, height = 4000;
};

// The state of one toolbar button: pressed for two-state buttons, enabled for all of them.
struct FakeButton {
    bool pressed = false;
    bool enabled = true;
};

// Getters use at(), so asking about a button that is not in the map throws std::out_of_range,
// while setters use [] and add the button.
class FakeMainView : public FakeWindow<MainView> {
public:
    bool bButtonPressed(const std::string& key) const override { return buttons.at(key).pressed; }
    void bButtonPressed(const std::string& key, bool p) override { buttons[key].pressed = p; }
    bool bButtonEnabled(const std::string& key) const override { return buttons.at(key).enabled; }
    void bButtonEnabled(const std::string& key, bool e) override { buttons[key].enabled = e; }
    void PanelText(std::int32_t panel, const std::string& text) override { panels[panel] = text; }
    // Appended text builds up in conversation, and tests read its lines back, splitting on "\r\n".
    void AppendConversation(const std::string& text) override { conversation += text; }
    std::string InputText() const override { return input; }
    void ClearInput() override { input.clear(); }
    void Caption(const std::string& text) override { caption = text; }
    // Close only counts the request; the window stays loaded and visible.
    void Close() override { ++closeRequests; }
    void bMenuEnabled(const std::string& name, bool e) override { menus[name] = e; }

    // The user clicks a two-state button: its state changes before the click arrives.
    void ToggleButton(const std::string& key) { buttons[key].pressed = !buttons[key].pressed; }

    // Starts with the toolbar's buttons, each enabled and not pressed, so the getters can ask
    // about them before the controller sets them.
    std::map<std::string, FakeButton> buttons{{"New", {}},         {"Open", {}},
                                              {"Save", {}},        {"btnViewVocab", {}},
                                              {"btnViewMonitor", {}}, {"btnRecord", {}},
                                              {"btnStop", {}}};
    std::map<std::int32_t, std::string> panels;
    std::string conversation;
    std::string input;
    std::string caption = "Ovrin";
    int closeRequests = 0;
    std::map<std::string, bool> menus;  // items whose state the controller has set
};

// A timer that runs out only when the test says so.
class FakeTimer : public TimerView {
public:
    // Records the interval and counts the starts. Nothing ever fires, so tests call the tick
    // handlers themselves.
    void StartTimer(std::chrono::milliseconds i) override {
        interval = i;
        running = true;
        ++starts;
    }
    void StopTimer() override { running = false; }

    bool running = false;
    std::chrono::milliseconds interval{0};
    int starts = 0;
};

// Text appended builds up in text, and RemoveFirstLines trims it from the front.
class FakeMonitorView : public FakeWindow<MonitorView> {
public:
    void AppendText(const std::string& text) override { this->text += text; }
    void RemoveFirstLines(std::size_t count) override;

    std::string text;
};

// One message box as shown: its text, style and title, recorded in call order.
struct MsgBoxShown {
    std::string text;
    MsgBoxStyle style;
    std::string title;
};

// Each dialog call takes the next answer from its queue and records what it was asked; the queues'
// comments give the answer when a queue is empty.
class FakeDialogs : public DialogView {
public:
    MsgBoxResult MsgBox(const std::string& text, MsgBoxStyle style,
                        const std::string& title) override;
    std::string InputBox(const std::string& prompt, const std::string& title,
                         const std::string& def) override;
    std::optional<FileDialogChoice> ShowOpen(const FileDialogRequest& request) override;
    std::optional<FileDialogChoice> ShowSave(const FileDialogRequest& request) override;

    std::deque<MsgBoxResult> nextAnswers;  // OK when empty
    std::deque<std::string> nextInputs;    // Cancel (empty text) when empty
    std::deque<std::optional<FileDialogChoice>> nextFiles;  // Cancel when empty
    // Every box shown, in order, including those answered by default.
    std::vector<MsgBoxShown> msgBoxes;
    // Requests from both open and save dialogs, in call order.
    std::vector<FileDialogRequest> fileRequests;
};

class FakeHelp : public HelpView {
public:
    void HelpFile(const std::string& path) override { helpFile = path; }
    void ShowContents() override { ++contentsShown; }

    std::string helpFile;
    int contentsShown = 0;
};

// One list row: its key, label, icon and sub-item texts by column number.
struct FakeRow {
    std::string key;
    std::string text;
    std::int32_t icon = 0;
    std::map<std::int32_t, std::string> subItems;
};

// A list view keeping its rows in order; widths by column key.
class FakeListView : public ListView {
public:
    void ColumnWidth(const std::string& key, std::int32_t twips) override { widths[key] = twips; }
    void AddRow(const std::string& key, const std::string& text, std::int32_t icon) override {
        rows.push_back({key, text, icon, {}});
    }
    // Membership is a linear search by key through Find.
    bool HasRow(const std::string& key) const override { return Find(key) != nullptr; }
    void RemoveRow(const std::string& key) override;
    void Clear() override {
        rows.clear();
        selected.reset();
    }
    // Sub-items for a key with no row are dropped without error.
    void SubItem(const std::string& key, std::int32_t column, const std::string& text) override {
        if (FakeRow* row = Find(key)) {
            row->subItems[column] = text;
        }
    }
    std::optional<std::string> SelectedRow() const override { return selected; }
    std::optional<std::string> NeighbourRow(const std::string& key) const override;
    // An unknown key leaves the previous selection in place.
    void SelectRow(const std::string& key) override {
        if (HasRow(key)) {
            selected = key;
        }
    }
    // Only the key is recorded; no label text changes.
    void StartLabelEdit(const std::string& key) override { editing = key; }

    const FakeRow* Find(const std::string& key) const;
    FakeRow* Find(const std::string& key);
    // The row with that label, or nullptr.
    const FakeRow* WithText(const std::string& text) const;

    // Rows stay in the order they were added, which is the order NeighbourRow and WithText search.
    std::vector<FakeRow> rows;
    std::map<std::string, std::int32_t> widths;
    std::optional<std::string> selected;
    std::optional<std::string> editing;
};

// A browser with separate word and link lists. It records the link option, the popup menus shown
// and the find text, and it can hold back refreshes.
class FakeVocabView : public FakeWindow<VocabView> {
public:
    ListView& VocabListView() override { return words; }
    ListView& LinkListView() override { return links; }
    void LinkOption(std::int32_t index) override { option = index; }
    void PopupMenu(const std::string& menu) override { popups.push_back(menu); }
    void FindText(const std::string& text) override { findText = text; }
    void bFindNoMatch(bool noMatch) override { findNoMatch = noMatch; }
    // Refreshes at once, or only when asked to (deferRefresh), to see what waits.
    void RefreshLater(std::function<void()> refresh) override {
        ++refreshRequests;
        if (deferRefresh) {
            // Holds only the latest deferred refresh, so a new request replaces one that has not
            // run yet.
            pendingRefresh = std::move(refresh);
        } else {
            refresh();
        }
    }

    bool deferRefresh = false;
    int refreshRequests = 0;
    std::function<void()> pendingRefresh;
    FakeListView words;
    FakeListView links;
    std::int32_t option = -1;
    std::vector<std::string> popups;
    std::string findText;
    bool findNoMatch = false;
};

// A dialog of named controls; ShowModal runs the scripted user, if any.
class FakeFormView : public FakeWindow<FormView> {
public:
    // Every form claims three tabs, which the Ctrl+Tab tests cycle through.
    std::int32_t nTabCount() const override { return 3; }
    std::int32_t nSelectedTab() const override { return tab; }
    void nSelectedTab(std::int32_t index) override { tab = index; }
    void Attach(FormEvents* e) override { events = e; }
    // A control never set reads as empty text, and bValue reads an unset control as false, without
    // adding map entries.
    std::string Text(const std::string& control) const override {
        const auto found = texts.find(control);
        return found != texts.end() ? found->second : std::string();
    }
    void Text(const std::string& control, const std::string& text) override { texts[control] = text; }
    bool bValue(const std::string& control) const override {
        const auto found = values.find(control);
        return found != values.end() && found->second;
    }
    void bValue(const std::string& control, bool value) override { values[control] = value; }
    void bEnabled(const std::string& control, bool enabled) override { enabledStates[control] = enabled; }
    void bPageVisible(std::int32_t page, bool visible) override { pages[page] = visible; }
    // Runs the scripted user at once, inside ShowModal, so the form's handlers run before
    // ShowModal returns, as they would in a modal loop. The window stays marked visible afterwards
    // unless a handler unloads it.
    void ShowModal() override {
        visible = true;
        if (user) {
            user(*this);
        }
    }

    // Null until the form attaches itself; scripts that click through it depend on that having
    // happened.
    FormEvents* events = nullptr;
    std::int32_t tab = 0;
    std::map<std::string, std::string> texts;
    std::map<std::string, bool> values;
    std::map<std::string, bool> enabledStates;
    std::map<std::int32_t, bool> pages;
    std::function<void(FakeFormView&)> user;
};

class FakeAboutView : public FakeWindow<AboutView> {
public:
    void Caption(const std::string& text) override { caption = text; }
    void Label(const std::string& label, const std::string& text) override { labels[label] = text; }
    std::string caption;
    std::map<std::string, std::string> labels;
    int loads = 0;
};

// Each New call returns a new FakeFormView carrying the current script. About always returns the
// one shared view, which is how a test sees that the About box is not loaded twice.
class FakeForms : public FormFactory {
public:
    std::unique_ptr<FormView> NewProperties() override { return Next(); }
    std::unique_ptr<FormView> NewOptions() override { return Next(); }
    AboutView& About() override { return about; }

    // What the user does in the next dialog opened.
    std::function<void(FakeFormView&)> nextUser;
    FakeAboutView about;
    int opened = 0;

private:
    // The script is copied rather than moved, so it also runs in later dialogs until the test
    // replaces nextUser.
    std::unique_ptr<FormView> Next() {
        auto view = std::make_unique<FakeFormView>();
        view->user = nextUser;
        ++opened;
        return view;
    }
};

// A progress window whose user presses Cancel at the given step (never when 0).
class FakeProgress : public ProgressView {
public:
    void ProgressStart(const std::string& title, const std::string& text) override {
        ++starts;
        this->title = title;
        this->text = text;
    }
    // Steps are counted from 1, so the step that equals cancelAtStep returns false and cancels.
    // With 3, steps 1 and 2 go on and step 3 cancels; with 0 no step matches.
    bool ProgressStep(std::uint64_t done, std::uint64_t total) override {
        ++steps;
        lastDone = done;
        lastTotal = total;
        return steps != cancelAtStep;
    }
    void ProgressEnd() override { ++ends; }

    int cancelAtStep = 0;
    int starts = 0, steps = 0, ends = 0;
    std::uint64_t lastDone = 0, lastTotal = 0;
    std::string title, text;
};

}  // namespace ovrin::test
