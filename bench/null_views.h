// Views that show nothing, for benchmarks that drive the main window's controller without a
// display: the controller's own work is what gets measured.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>
#include <optional>
#include <string>

#include "shell/dialog_view.h"
#include "shell/help_view.h"
#include "shell/main_view.h"
#include "shell/monitor_view.h"

namespace ovrin::bench {

// Each window call does nothing or returns a constant: never visible, at 0,0, 4000 by 4000 on a
// 15360 by 11520 screen, so the positions the controller reads are the same in every run.
template <typename Base>
class NullWindow : public Base {
public:
    void Show() override {}
    void Hide() override {}
    void Unload() override {}
    bool bVisible() const override { return false; }
    std::int32_t lLeft() const override { return 0; }
    std::int32_t lTop() const override { return 0; }
    std::int32_t lWidth() const override { return 4000; }
    std::int32_t lHeight() const override { return 4000; }
    void Move(std::int32_t, std::int32_t) override {}
    std::int32_t lScreenWidth() const override { return 15360; }
    std::int32_t lScreenHeight() const override { return 11520; }
};

class NullMainView : public NullWindow<ovrin::MainView> {
public:
    // No button ever reads as pressed and every button reads as enabled; setting either state is
    // ignored.
    bool bButtonPressed(const std::string&) const override { return false; }
    void bButtonPressed(const std::string&, bool) override {}
    bool bButtonEnabled(const std::string&) const override { return true; }
    void bButtonEnabled(const std::string&, bool) override {}
    void PanelText(std::int32_t, const std::string&) override {}
    // The text is passed to DoNotOptimize so that building the conversation line is not optimized
    // away, though nothing is shown.
    void AppendConversation(const std::string& text) override {
        benchmark::DoNotOptimize(text.data());
    }
    std::string InputText() const override { return input; }
    void ClearInput() override {}
    void Caption(const std::string&) override {}
    void Close() override {}

    // What InputText returns; a benchmark sets it before driving the controller, and ClearInput
    // leaves it as it is.
    std::string input;
};

class NullMonitorView : public NullWindow<ovrin::MonitorView> {
public:
    void AppendText(const std::string&) override {}
    void RemoveFirstLines(std::size_t) override {}
};

// Every message box answers mrOk, every input box gives an empty string, and both file dialogs
// give no choice.
class NullDialogs : public ovrin::DialogView {
public:
    ovrin::MsgBoxResult MsgBox(const std::string&, ovrin::MsgBoxStyle,
                               const std::string&) override {
        return ovrin::mrOk;
    }
    std::string InputBox(const std::string&, const std::string&, const std::string&) override {
        return {};
    }
    std::optional<ovrin::FileDialogChoice> ShowOpen(const ovrin::FileDialogRequest&) override {
        return std::nullopt;
    }
    std::optional<ovrin::FileDialogChoice> ShowSave(const ovrin::FileDialogRequest&) override {
        return std::nullopt;
    }
};

class NullHelp : public ovrin::HelpView {
public:
    void HelpFile(const std::string&) override {}
    void ShowContents() override {}
};

}  // namespace ovrin::bench
