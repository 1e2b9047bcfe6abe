// Importing a generated text of about 5 MB through the desktop window's Import Text command,
// with the real main window and the monitor shown at the highest reporting level (Qt's
// offscreen platform), against the same import straight into an ovrin without any window.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <QApplication>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "corpus.h"
#include "engine/ovrin.h"
#include "graph/channels.h"
#include "qt/dialogs.h"
#include "qt/help.h"
#include "qt/main_window_view.h"
#include "qt/monitor_window_view.h"
#include "qt/progress_dialog.h"
#include "qt/vocab_window_view.h"
#include "shell/application.h"

namespace {

constexpr std::size_t kTextBytes = 5 * 1000 * 1000;

// The generated text in a file of its own, made once.
const std::filesystem::path& TextFile() {
    static const std::filesystem::path path = [] {
        std::string text = ovrin::bench::GenerateCorpus(kTextBytes / 5);
        while (text.size() < kTextBytes) {
            text += text;
        }
        text.resize(kTextBytes);
        const auto file = std::filesystem::temp_directory_path() / "ovrin-import-bench.txt";
        std::ofstream(file, std::ios::binary) << text;
        return file;
    }();
    return path;
}

// The real dialogs, except that the file dialog picks the benchmark's text and every question
// is answered No.
class BenchDialogs : public ovrin::qt::Dialogs {
  public:
    using Dialogs::Dialogs;
    ovrin::MsgBoxResult MsgBox(const std::string&, ovrin::MsgBoxStyle,
                               const std::string&) override {
        return ovrin::mrNo;
    }
    std::optional<ovrin::FileDialogChoice> ShowOpen(const ovrin::FileDialogRequest&) override {
        return ovrin::FileDialogChoice{TextFile().string(), TextFile().filename().string()};
    }
};

void BM_ImportThroughWindow(benchmark::State& state) {
    ovrin::qt::MainWindowView mainView;
    auto* monitorView = new ovrin::qt::MonitorWindowView(&mainView);
    BenchDialogs dialogs(&mainView);
    ovrin::qt::Help help;
    ovrin::qt::ProgressDialog progress(&mainView);
    // The vocabulary browser is there, hidden, as in the program.
    auto* vocabView = new ovrin::qt::VocabWindowView(&mainView);
    ovrin::ShellViews views{mainView, *monitorView, dialogs, help};
    views.vocab = vocabView;
    // The program folder is not writable, so the program log stays closed.
    ovrin::Application app(views, {"/nonexistent", {}});
    mainView.Attach(&app.main());
    monitorView->Attach(&app.monitor());
    vocabView->Attach(app.vocab());
    app.main().ImportProgressView(&progress);
    app.Start();
    app.globals().gobjOptions.meRepLevel = ovrin::rlHigh;
    mainView.show();
    monitorView->show();
    QApplication::processEvents();
    for (auto _ : state) {
        state.PauseTiming();
        app.main().Vocab_New_Click();
        state.ResumeTiming();
        app.main().Import_Text_Click();
        QApplication::processEvents();
    }
    state.counters["words"] =
        static_cast<double>(app.globals().gobjOvrin->colVocab().lWordsCount());
    state.counters["monitor_lines"] = static_cast<double>(app.monitor().LineCount());
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kTextBytes));
    mainView.Attach(nullptr);
    monitorView->Attach(nullptr);
    vocabView->Attach(nullptr);
    app.main().ImportProgressView(nullptr);
}
BENCHMARK(BM_ImportThroughWindow)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ImportBaselineNoWindow(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto ovrin = std::make_unique<ovrin::clsOvrin>(ovrin::Channels::None());
        state.ResumeTiming();
        std::ifstream file(TextFile(), std::ios::binary);
        ovrin->Import(file);
        state.PauseTiming();
        ovrin->TearDown();
        ovrin.reset();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kTextBytes));
}
BENCHMARK(BM_ImportBaselineNoWindow)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::error_code ignored;
    std::filesystem::remove(TextFile(), ignored);
    return 0;
}
