// Scripted stand-ins for the windows, for controller tests: they record what the controllers
// show, and answer dialogs from queues filled in advance.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "shell/dialog_view.h"
#include "shell/help_view.h"
#include "shell/main_view.h"
#include "shell/monitor_view.h"
#include "shell/progress_view.h"

namespace ovrin::test {

template <typename Base>
class FakeWindow : public Base {
public:
    void Show() override { visible = true; }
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
    std::int32_t lScreenWidth() const override { return 15360; }
    std::int32_t lScreenHeight() const override { return 11520; }

    bool visible = false;
    bool unloaded = false;
    std::int32_t left = 45, top = 1755, width = 4000, height = 4000;
};

struct FakeButton {
    bool pressed = false;
    bool enabled = true;
};

class FakeMainView : public FakeWindow<MainView> {
public:
    bool bButtonPressed(const std::string& key) const override { return buttons.at(key).pressed; }
    void bButtonPressed(const std::string& key, bool p) override { buttons[key].pressed = p; }
    bool bButtonEnabled(const std::string& key) const override { return buttons.at(key).enabled; }
    void bButtonEnabled(const std::string& key, bool e) override { buttons[key].enabled = e; }
    void PanelText(std::int32_t panel, const std::string& text) override { panels[panel] = text; }
    void AppendConversation(const std::string& text) override { conversation += text; }
    std::string InputText() const override { return input; }
    void ClearInput() override { input.clear(); }
    void Caption(const std::string& text) override { caption = text; }
    void Close() override { ++closeRequests; }

    // The user clicks a two-state button: its state changes before the click arrives.
    void ToggleButton(const std::string& key) { buttons[key].pressed = !buttons[key].pressed; }

    std::map<std::string, FakeButton> buttons{{"New", {}},         {"Open", {}},
                                              {"Save", {}},        {"btnViewVocab", {}},
                                              {"btnViewMonitor", {}}, {"btnRecord", {}},
                                              {"btnStop", {}}};
    std::map<std::int32_t, std::string> panels;
    std::string conversation;
    std::string input;
    std::string caption = "Ovrin";
    int closeRequests = 0;
};

class FakeMonitorView : public FakeWindow<MonitorView> {
public:
    void AppendText(const std::string& text) override { this->text += text; }
    void RemoveFirstLines(std::size_t count) override;

    std::string text;
};

struct MsgBoxShown {
    std::string text;
    MsgBoxStyle style;
    std::string title;
};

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
    std::vector<MsgBoxShown> msgBoxes;
    std::vector<FileDialogRequest> fileRequests;
};

class FakeHelp : public HelpView {
public:
    void HelpFile(const std::string& path) override { helpFile = path; }
    void ShowContents() override { ++contentsShown; }

    std::string helpFile;
    int contentsShown = 0;
};

// A progress window whose user presses Cancel at the given step (never when 0).
class FakeProgress : public ProgressView {
public:
    void ProgressStart(const std::string& title, const std::string& text) override {
        ++starts;
        this->title = title;
        this->text = text;
    }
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
