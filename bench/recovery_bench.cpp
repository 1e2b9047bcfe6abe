// What a recovery copy costs the window: the ovrin's bytes taken on the window's thread and
// handed to the writing thread, on an ovrin of about 25,000 words learned from a generated
// text (with its contextual links), against a baseline that only copies a buffer of the same
// size, and against writing the whole copy on the window's thread, as a save does.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "corpus.h"
#include "engine/ovrin.h"
#include "graph/channels.h"
#include "null_views.h"
#include "persistence/ovrin_file.h"
#include "persistence/ovrin_snapshot.h"
#include "shell/application.h"
#include "shell/recovery.h"
#include "shell/timer_view.h"

namespace {

using namespace ovrin::bench;

class NullTimer : public ovrin::TimerView {
  public:
    void StartTimer(std::chrono::milliseconds) override {}
    void StopTimer() override {}
};

// About 25,000 distinct words: a generated text drawn from a pool of 25,000.
constexpr std::size_t kCorpusTokens = 200000;
constexpr std::size_t kPoolWords = 25000;

std::string TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "ovrin-bench-XXXXXX").string();
    return ::mkdtemp(pattern.data()) != nullptr ? pattern : std::string();
}

struct Shell {
    NullMainView mainView;
    NullMonitorView monitorView;
    NullDialogs dialogs;
    NullHelp help;
    NullTimer timer;
    std::string folder = TempFolder();
    // The program folder is not writable, so the program log stays closed.
    ovrin::Application app{{mainView, monitorView, dialogs, help},
                           {"/nonexistent", {}, true, folder + "/recovery"}};

    Shell() {
        app.main().RecoveryTimer(&timer);
        app.Start();
        ovrin::bench::CorpusOptions options;
        options.distinctWords = kPoolWords;
        std::istringstream text(ovrin::bench::GenerateCorpus(kCorpusTokens, options));
        ovrin().Import(text);
    }
    ~Shell() {
        app.main().Recovery()->Remove();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    ovrin::clsOvrin& ovrin() { return *app.globals().gobjOvrin; }
    std::string Bytes() {
        std::string bytes;
        ovrin::OvrinBytes(ovrin(), ovrin::Channels::None(), bytes);
        return bytes;
    }
};

Shell& TheShell() {
    static Shell shell;
    return shell;
}

void Counters(benchmark::State& state, Shell& shell, std::size_t bytes) {
    state.counters["words"] = static_cast<double>(shell.ovrin().colVocab().lWordsCount());
    state.counters["file_bytes"] = static_cast<double>(bytes);
}

// The window's side of a copy: the bytes taken and handed over; the disk is the writer's.
void BM_RecoveryCopyWindowThread(benchmark::State& state) {
    Shell& shell = TheShell();
    for (auto _ : state) {
        shell.app.main().tmrRecovery_Timer();
        state.PauseTiming();
        shell.app.main().Recovery()->Flush();
        state.ResumeTiming();
    }
    Counters(state, shell, shell.Bytes().size());
}
BENCHMARK(BM_RecoveryCopyWindowThread)->Unit(benchmark::kMillisecond);

// Least possible work: a copy of a buffer as large as the file.
void BM_RecoveryCopyBaselineBuffer(benchmark::State& state) {
    Shell& shell = TheShell();
    const std::string bytes = shell.Bytes();
    for (auto _ : state) {
        std::string copy = bytes;
        benchmark::DoNotOptimize(copy.data());
    }
    Counters(state, shell, bytes.size());
}
BENCHMARK(BM_RecoveryCopyBaselineBuffer)->Unit(benchmark::kMillisecond);

// What the window would pay writing the copy itself: the bytes, the disk and the sync.
void BM_RecoveryCopyWrittenOnWindowThread(benchmark::State& state) {
    Shell& shell = TheShell();
    const std::string path = shell.folder + "/whole.ovn";
    for (auto _ : state) {
        std::string bytes;
        ovrin::OvrinBytes(shell.ovrin(), ovrin::Channels::None(), bytes);
        benchmark::DoNotOptimize(ovrin::WriteFilePrivately(path, bytes));
    }
    Counters(state, shell, shell.Bytes().size());
}
BENCHMARK(BM_RecoveryCopyWrittenOnWindowThread)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
