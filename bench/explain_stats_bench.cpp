// Explaining replies and computing statistics on an ovrin of 100,000 distinct words: a reply
// without an explanation against one with it (the first must cost what a reply always cost),
// and loading the ovrin against loading it and computing its statistics, as ovrin-cli stats
// does (which should take at most twice the load alone); and what the statistics window
// computes each time it is drawn.
#include <memory>
#include <optional>
#include <span>
#include <sstream>
#include <string>
#include <string_view>

#include <benchmark/benchmark.h>

#include "corpus.h"
#include "engine/exclusions.h"
#include "engine/ovrin.h"
#include "engine/reply_explanation.h"
#include "engine/sentence.h"
#include "engine/statistics.h"
#include "graph/channels.h"
#include "graph/random.h"
#include "persistence/ovn_reader.h"
#include "persistence/ovn_writer.h"
#include "shell/statistics_view.h"
#include "shell/statistics_window.h"

namespace {

using ovrin::Channels;

// Learned as an import learns: every sentence's ordinary links, and contextual links between
// the content words of consecutive sentences. Twenty tokens per distinct word, so that most
// words of the pool occur. Made once per size.
ovrin::clsOvrin& Learned(std::size_t distinctWords) {
    static ovrin::clsExclusions exclusions;
    static std::unique_ptr<ovrin::clsOvrin> learned;
    static std::size_t learnedWords = 0;
    if (!learned || learnedWords != distinctWords) {
        learned = std::make_unique<ovrin::clsOvrin>(Channels::None());
        learned->Initialise(&exclusions);
        learnedWords = distinctWords;
        ovrin::bench::CorpusOptions options;
        options.distinctWords = distinctWords;
        const std::string corpus = ovrin::bench::GenerateCorpus(distinctWords * 20, options);
        std::istringstream text(corpus);
        learned->Import(text);
    }
    return *learned;
}

const std::string& Saved(std::size_t distinctWords) {
    static std::string file;
    static std::size_t savedWords = 0;
    if (file.empty() || savedWords != distinctWords) {
        std::ostringstream out;
        ovrin::SaveOvrin(Learned(distinctWords), out, Channels::None());
        file = out.str();
        savedWords = distinctWords;
    }
    return file;
}

void ReplyBench(benchmark::State& state, bool explain) {
    ovrin::clsOvrin& o = Learned(static_cast<std::size_t>(state.range(0)));
    o.bContextual(false);
    ovrin::SeedRandom(42);
    ovrin::ReplyExplanation explanation;
    for (auto _ : state) {
        const std::string reply = o.Reply(explain ? &explanation : nullptr);
        benchmark::DoNotOptimize(reply.data());
    }
    state.counters["words"] = o.colVocab().lWordsCount();
}

void BM_Reply(benchmark::State& state) {
    ReplyBench(state, false);
}

void BM_ReplyExplained(benchmark::State& state) {
    ReplyBench(state, true);
}

void LoadBench(benchmark::State& state, bool statistics) {
    const std::string& file = Saved(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        ovrin::LoadedOvrin loaded =
            ovrin::LoadOvrin(std::span<const char>(file), Channels::None(), nullptr);
        if (statistics) {
            const ovrin::OvrinStatistics stats = ovrin::ComputeStatistics(loaded.ovrin->colVocab());
            benchmark::DoNotOptimize(stats.words);
        }
        benchmark::DoNotOptimize(loaded.errNo);
        state.PauseTiming();  // letting go of the ovrin is part of neither
        loaded.ovrin.reset();
        state.ResumeTiming();
    }
    state.counters["file_bytes"] = static_cast<double>(file.size());
}

void BM_LoadOvrin(benchmark::State& state) {
    LoadBench(state, false);
}

void BM_LoadOvrinAndStatistics(benchmark::State& state) {
    LoadBench(state, true);
}

// What the statistics window computes each time it is drawn again while the ovrin learns.
void BM_StatisticsWindowPicture(benchmark::State& state) {
    const ovrin::clsOvrin& o = Learned(static_cast<std::size_t>(state.range(0)));
    ovrin::VocabGrowth growth;
    for (auto _ : state) {
        const ovrin::StatisticsPicture picture =
            ovrin::frmStatistics::Picture(o.colVocab(), growth);
        benchmark::DoNotOptimize(picture.frequencyByRank.data());
    }
}

BENCHMARK(BM_Reply)->Arg(100'000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReplyExplained)->Arg(100'000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadOvrin)->Arg(100'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadOvrinAndStatistics)->Arg(100'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StatisticsWindowPicture)->Arg(100'000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
