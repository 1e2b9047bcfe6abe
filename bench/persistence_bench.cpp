// Saving and loading an ovrin learned from a generated text, in memory, against a baseline
// that only writes or reads the same number of bytes as one plain buffer.
//
// Then an ovrin file as a user opens it: reading its bytes from the file into memory (the
// baseline), loading it, and checking its invariants as ovrin-cli info does. The file is the
// one OVRIN_BENCH_OVN names, or else one learned (with contextual links, as an import learns)
// from a generated text. A load of a large file reads it on a second thread when a processor
// is free for it, so the load is timed by the clock, and its CPU time is that of the whole
// process, both threads. Each figure is taken in the same run as what it is compared with:
// - x_read: the mean load by the clock, as a multiple of the fastest of 15 plain reads by the
//   clock; x_read_best: the fastest load against the same read.
// - x_read_cpu: the mean CPU time of a load, both threads, as a multiple of the least CPU time
//   of the same 15 reads: what the second thread costs shows here.
// - x_load: the mean invariant check by the clock, as a multiple of the fastest of 5 loads by
//   the clock; x_load_best: the fastest check against the same load.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

#include <benchmark/benchmark.h>

#include "corpus.h"
#include "engine/exclusions.h"
#include "engine/ovrin.h"
#include "engine/sentence.h"
#include "graph/channels.h"
#include "graph/invariants.h"
#include "persistence/ovn_reader.h"
#include "persistence/ovn_writer.h"

namespace {

using ovrin::Channels;

// The ovrin learned from a corpus of that many tokens, made once.
ovrin::clsOvrin& Learned(std::size_t tokens) {
    static ovrin::clsOvrin* learned = nullptr;
    static std::size_t learnedTokens = 0;
    if (learned == nullptr || learnedTokens != tokens) {
        delete learned;
        learned = new ovrin::clsOvrin(Channels::None());
        learnedTokens = tokens;
        const std::string corpus = ovrin::bench::GenerateCorpus(tokens);
        std::string_view text = corpus;
        while (!text.empty()) {
            learned->AddOrdLinks(ovrin::GetSentenceTokens(text));
        }
    }
    return *learned;
}

std::string SavedFile(std::size_t tokens) {
    std::ostringstream out;
    ovrin::SaveOvrin(Learned(tokens), out, Channels::None());
    return out.str();
}

void BM_SaveOvrin(benchmark::State& state) {
    ovrin::clsOvrin& ovrin = Learned(static_cast<std::size_t>(state.range(0)));
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::ostringstream out;
        benchmark::DoNotOptimize(ovrin::SaveOvrin(ovrin, out, Channels::None()));
        bytes = out.view().size();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
    state.counters["file_bytes"] = static_cast<double>(bytes);
}

void BM_BaselineWriteBuffer(benchmark::State& state) {
    const std::string file = SavedFile(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        std::ostringstream out;
        out.write(file.data(), static_cast<std::streamsize>(file.size()));
        benchmark::DoNotOptimize(out.view().size());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * file.size()));
}

void BM_LoadOvrin(benchmark::State& state) {
    const std::string file = SavedFile(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        std::istringstream in(file);
        ovrin::LoadedOvrin loaded = ovrin::LoadOvrin(in, Channels::None(), nullptr);
        benchmark::DoNotOptimize(loaded.errNo);
        state.PauseTiming();  // letting go of the ovrin is not part of loading it
        loaded.ovrin.reset();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * file.size()));
}

void BM_BaselineReadBuffer(benchmark::State& state) {
    const std::string file = SavedFile(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        std::istringstream in(file);
        std::string bytes(file.size(), '\0');
        in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        benchmark::DoNotOptimize(bytes.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * file.size()));
}

// The ovrin file the file benchmarks open; a generated one is removed at exit.
const std::filesystem::path& OvnFile() {
    static const std::filesystem::path& path = *[] {
        if (const char* named = std::getenv("OVRIN_BENCH_OVN"); named != nullptr && *named) {
            return new std::filesystem::path(named);
        }
        static ovrin::clsExclusions exclusions;
        ovrin::clsOvrin learned(Channels::None());
        learned.Initialise(&exclusions);
        learned.Import(std::string_view(ovrin::bench::GenerateCorpus(1'000'000)));
        auto* made = new std::filesystem::path(std::filesystem::temp_directory_path() /
                                               ("ovrin-bench-" + std::to_string(::getpid()) +
                                                ".ovn"));
        std::ofstream out(*made, std::ios::binary);
        ovrin::SaveOvrin(learned, out, Channels::None());
        std::atexit([] { std::filesystem::remove(OvnFile()); });
        return made;
    }();
    return path;
}

// Seconds by the clock, and of CPU time used by the whole process.
struct Seconds {
    double clock = 0;
    double cpu = 0;
};

Seconds Now() {
    timespec cpu{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu);
    return {std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
                .count(),
            static_cast<double>(cpu.tv_sec) + static_cast<double>(cpu.tv_nsec) * 1e-9};
}

Seconds Since(const Seconds& start) {
    const Seconds now = Now();
    return {now.clock - start.clock, now.cpu - start.cpu};
}

// The least time by the clock and the least CPU time of a few runs of work (each the least of
// its own, which may come from different runs).
template <typename Work>
Seconds FastestOf(int runs, Work work) {
    Seconds best{1e9, 1e9};
    for (int i = 0; i < runs; ++i) {
        const Seconds start = Now();
        work();
        const Seconds took = Since(start);
        best = {std::min(best.clock, took.clock), std::min(best.cpu, took.cpu)};
    }
    return best;
}

// The file's bytes read into memory, as plainly as it can be done.
std::string ReadFileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::string bytes(std::filesystem::file_size(path), '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return bytes;
}

ovrin::LoadedOvrin LoadFile() { return ovrin::LoadOvrin(OvnFile(), Channels::None(), nullptr); }

Seconds ReadSeconds() {
    static const Seconds seconds = [] {
        // The first reads pay for the heap growing to hold the bytes.
        const auto read = [] { benchmark::DoNotOptimize(ReadFileBytes(OvnFile()).data()); };
        FastestOf(3, read);
        return FastestOf(15, read);
    }();
    return seconds;
}

Seconds LoadSeconds() {
    static const Seconds seconds = FastestOf(5, [] { benchmark::DoNotOptimize(LoadFile().errNo); });
    return seconds;
}

void BM_BaselineReadFile(benchmark::State& state) {
    const auto bytes = static_cast<std::int64_t>(std::filesystem::file_size(OvnFile()));
    for (auto _ : state) {
        benchmark::DoNotOptimize(ReadFileBytes(OvnFile()).data());
    }
    state.SetBytesProcessed(state.iterations() * bytes);
    state.counters["file_bytes"] = static_cast<double>(bytes);
}

// Loading the file. Letting go of the ovrin, at the end of each round, is not timed.
void BM_LoadOvrinFile(benchmark::State& state) {
    const Seconds read = ReadSeconds();
    double best = 1e9;
    Seconds total;
    for (auto _ : state) {
        const Seconds start = Now();
        ovrin::LoadedOvrin loaded = LoadFile();
        benchmark::DoNotOptimize(loaded.errNo);
        const Seconds took = Since(start);
        best = std::min(best, took.clock);
        total = {total.clock + took.clock, total.cpu + took.cpu};
        if (loaded.errNo != ovrin::kErrNone) {
            state.SkipWithError("the file does not load");
            break;
        }
    }
    const auto rounds = static_cast<double>(state.iterations());
    state.counters["x_read"] = total.clock / rounds / read.clock;
    state.counters["x_read_best"] = best / read.clock;
    state.counters["x_read_cpu"] = total.cpu / rounds / read.cpu;
}

// The invariant check of ovrin-cli info on the loaded file.
void BM_CheckInvariants(benchmark::State& state) {
    const double load = LoadSeconds().clock;
    const ovrin::LoadedOvrin loaded = LoadFile();
    double best = 1e9;
    double total = 0;
    for (auto _ : state) {
        const Seconds start = Now();
        benchmark::DoNotOptimize(ovrin::CheckInvariants(loaded.ovrin->colVocab()).size());
        const double took = Since(start).clock;
        best = std::min(best, took);
        total += took;
    }
    state.counters["x_load"] = total / static_cast<double>(state.iterations()) / load;
    state.counters["x_load_best"] = best / load;
}

BENCHMARK(BM_BaselineWriteBuffer)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveOvrin)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BaselineReadBuffer)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadOvrin)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BaselineReadFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadOvrinFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CheckInvariants)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
