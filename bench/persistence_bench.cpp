// Saving and loading an ovrin learned from a generated text, in memory, against a baseline
// that only writes or reads the same number of bytes as one plain buffer.
#include <sstream>
#include <string>
#include <string_view>

#include <benchmark/benchmark.h>

#include "corpus.h"
#include "engine/ovrin.h"
#include "engine/sentence.h"
#include "graph/channels.h"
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

BENCHMARK(BM_BaselineWriteBuffer)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveOvrin)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BaselineReadBuffer)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadOvrin)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
