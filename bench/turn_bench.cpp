// A conversation turn through the main window's controller on an ovrin of 100,000 words,
// against a baseline that only splits the same input and learns it, without the window.
// The views do nothing, so what is measured is the controller's own work around learning.
#include <benchmark/benchmark.h>

#include <string>
#include <string_view>

#include "corpus.h"
#include "engine/ovrin.h"
#include "engine/sentence.h"
#include "null_views.h"
#include "shell/application.h"

namespace {

using namespace ovrin::bench;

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
