// A conversation turn through the main window's controller on an ovrin of 100,000 words,
// against a baseline that only splits the same input and learns it, without the window.
// The views do nothing, so what is measured is the controller's own work around learning.
#include <benchmark/benchmark.h>

#include <string>
#include <string_view>

#include "corpus.h"
#include "engine/ovrin.h"
#include "engine/sentence.h"
#include "shell/application.h"
#include "shell/dialog_view.h"
#include "shell/help_view.h"
#include "shell/main_view.h"
#include "shell/monitor_view.h"

namespace {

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
    bool bButtonPressed(const std::string&) const override { return false; }
    void bButtonPressed(const std::string&, bool) override {}
    bool bButtonEnabled(const std::string&) const override { return true; }
    void bButtonEnabled(const std::string&, bool) override {}
    void PanelText(std::int32_t, const std::string&) override {}
    void AppendConversation(const std::string& text) override {
        benchmark::DoNotOptimize(text.data());
    }
    std::string InputText() const override { return input; }
    void ClearInput() override {}
    void Caption(const std::string&) override {}
    void Close() override {}

    std::string input;
};

class NullMonitorView : public NullWindow<ovrin::MonitorView> {
public:
    void AppendText(const std::string&) override {}
    void RemoveFirstLines(std::size_t) override {}
};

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

constexpr std::size_t kVocabularySize = 100000;
const std::string kInput = "The cat sat on the mat. Did it purr at the dog?";

// Teaches the ovrin kVocabularySize distinct words, ten to a sentence.
void Teach(ovrin::clsOvrin& ovrin) {
    std::string sentence;
    for (std::size_t i = 0; i < kVocabularySize; ++i) {
        sentence += ovrin::bench::PoolWord(i);
        sentence += (i % 10 == 9) ? ". " : " ";
        if (i % 10 == 9) {
            std::string_view rest = sentence;
            ovrin.Analyze(ovrin::GetSentenceTokens(rest));
            sentence.clear();
        }
    }
}

struct Shell {
    NullMainView mainView;
    NullMonitorView monitorView;
    NullDialogs dialogs;
    NullHelp help;
    // The program folder is not writable, so the program log stays closed.
    ovrin::Application app{{mainView, monitorView, dialogs, help}, {"/nonexistent", {}}};

    Shell() {
        app.Start();
        Teach(*app.globals().gobjOvrin);
        mainView.input = kInput;
    }
};

void BM_TurnThroughController(benchmark::State& state) {
    Shell shell;
    for (auto _ : state) {
        shell.app.main().Say_Click();
        shell.mainView.input = kInput;
    }
    state.counters["words"] =
        static_cast<double>(shell.app.globals().gobjOvrin->colVocab().lWordsCount());
}
BENCHMARK(BM_TurnThroughController)->Unit(benchmark::kMicrosecond);

void BM_TurnBaselineLearnOnly(benchmark::State& state) {
    Shell shell;
    ovrin::clsOvrin& ovrin = *shell.app.globals().gobjOvrin;
    for (auto _ : state) {
        std::string_view rest = kInput;
        while (!rest.empty()) {
            ovrin.Analyze(ovrin::GetSentenceTokens(rest));
        }
    }
}
BENCHMARK(BM_TurnBaselineLearnOnly)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
