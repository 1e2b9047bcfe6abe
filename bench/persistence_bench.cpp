// Saving and loading an ovrin learned from a generated text, in memory, against a baseline
// that only writes or reads the same number of bytes as one plain buffer.
//
// Then an ovrin file as a user opens it: reading its bytes from the file into memory (the
// baseline), loading it, and checking its invariants as ovrin-cli info does. The load reports
// its time as a multiple of the read (x_read) and the check as a multiple of the load
// (x_load), each measured in the same run. The file is the one OVRIN_BENCH_OVN names, or else
// one learned (with contextual links, as an import learns) from a generated text.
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

// CPU time of this thread, in seconds: steadier than the clock on a shared machine.
double ThreadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// The least time of a few runs of work, in seconds.
template <typename Work>
double FastestOf(int runs, Work work) {
    double best = 1e9;
    for (int i = 0; i < runs; ++i) {
        const double start = ThreadSeconds();
        work();
        best = std::min(best, ThreadSeconds() - start);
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

double ReadSeconds() {
    static const double seconds = [] {
        // The first reads pay for the heap growing to hold the bytes.
        const auto read = [] { benchmark::DoNotOptimize(ReadFileBytes(OvnFile()).data()); };
        FastestOf(3, read);
        return FastestOf(15, read);
    }();
    return seconds;
}

double LoadSeconds() {
    static const double seconds = FastestOf(5, [] { benchmark::DoNotOptimize(LoadFile().errNo); });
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
    const double read = ReadSeconds();
    double best = 1e9;
    double total = 0;
    for (auto _ : state) {
        const double start = ThreadSeconds();
        ovrin::LoadedOvrin loaded = LoadFile();
        benchmark::DoNotOptimize(loaded.errNo);
        const double took = ThreadSeconds() - start;
        best = std::min(best, took);
        total += took;
        if (loaded.errNo != ovrin::kErrNone) {
            state.SkipWithError("the file does not load");
            break;
        }
    }
    state.counters["x_read"] = total / static_cast<double>(state.iterations()) / read;
    state.counters["x_read_best"] = best / read;
}

// The invariant check of ovrin-cli info on the loaded file.
void BM_CheckInvariants(benchmark::State& state) {
    const double load = LoadSeconds();
    const ovrin::LoadedOvrin loaded = LoadFile();
    double best = 1e9;
    double total = 0;
    for (auto _ : state) {
        const double start = ThreadSeconds();
        benchmark::DoNotOptimize(ovrin::CheckInvariants(loaded.ovrin->colVocab()).size());
        const double took = ThreadSeconds() - start;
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
