// Learning a generated text, against a baseline that only splits the same text on spaces and
// counts the words in a hash map. Also reports the memory the learned graph holds.
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include <benchmark/benchmark.h>

#include "corpus.h"
#include "engine/ovrin.h"
#include "engine/sentence.h"
#include "graph/channels.h"
#include "memory_counter.h"

namespace {

using ovrin::bench::GenerateCorpus;

const std::string& Corpus(std::size_t tokens) {
    static std::unordered_map<std::size_t, std::string> corpora;
    auto [it, added] = corpora.try_emplace(tokens);
    if (added) {
        it->second = GenerateCorpus(tokens);
    }
    return it->second;
}

std::size_t Learn(ovrin::clsOvrin& ovrin, std::string_view text) {
    std::size_t sentences = 0;
    while (!text.empty()) {
        ovrin.AddOrdLinks(ovrin::GetSentenceTokens(text));
        ++sentences;
    }
    return sentences;
}

void BM_Learn(benchmark::State& state) {
    const std::string& corpus = Corpus(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        ovrin::clsOvrin ovrin(ovrin::Channels::None());
        benchmark::DoNotOptimize(Learn(ovrin, corpus));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * corpus.size()));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// Learning as a conversation does: each sentence through Analyze (ordinary links, then the
// contextual steps and the content words remembered).
void BM_Analyze(benchmark::State& state) {
    const std::string& corpus = Corpus(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        ovrin::clsOvrin ovrin(ovrin::Channels::None());
        std::string_view text = corpus;
        while (!text.empty()) {
            ovrin.Analyze(ovrin::GetSentenceTokens(text));
        }
        benchmark::DoNotOptimize(ovrin.colVocab().lOrdOccsCount());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * corpus.size()));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// Learning with contextual links between every two consecutive sentences, as an imported
// text is learned: every pair of their content words gains a link both ways.
void BM_LearnWithContextualLinks(benchmark::State& state) {
    const std::string& corpus = Corpus(static_cast<std::size_t>(state.range(0)));
    double conLinks = 0;
    for (auto _ : state) {
        ovrin::clsOvrin ovrin(ovrin::Channels::None());
        std::optional<ovrin::clsWords> previous;
        std::string_view text = corpus;
        while (!text.empty()) {
            const ovrin::clsWords words = ovrin.AddOrdLinks(ovrin::GetSentenceTokens(text));
            std::optional<ovrin::clsWords> current = ovrin.GetConWords(&words);
            ovrin.AddConLinks(previous ? &*previous : nullptr, &*current);
            ovrin.AddConLinks(&*current, previous ? &*previous : nullptr);
            previous = std::move(current);
        }
        conLinks = ovrin.colVocab().lConOccsCount();
    }
    state.counters["con_occs"] = conLinks;
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * corpus.size()));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_BaselineSplitAndCount(benchmark::State& state) {
    const std::string& corpus = Corpus(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(ovrin::bench::SplitAndCount(corpus));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * corpus.size()));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

using Clock = std::chrono::steady_clock;

// The text the import benchmark learns: the file OVRIN_BENCH_TEXT names, or else the
// generated text of 1,000,000 words.
const std::string& ImportedText() {
    static const std::string& text = *[] {
        if (const char* named = std::getenv("OVRIN_BENCH_TEXT"); named != nullptr && *named) {
            std::ifstream file(named, std::ios::binary);
            return static_cast<const std::string*>(
                new std::string(std::istreambuf_iterator<char>(file), {}));
        }
        return &Corpus(1'000'000);
    }();
    return text;
}

// Learning as an import does, text reading and a second thread included: range(0) is 1 for
// one thread, 2 for a second thread for the contextual links; range(1) is 1 to gather the
// link additions in batches from the first word on, 0 to make each at once. x_baseline is the
// fastest import against the fastest split-and-count of the same text, both timed by the clock
// in this run.
void BM_ImportLearning(benchmark::State& state) {
    const std::string& corpus = ImportedText();
    ovrin::ImportProgress progress;
    progress.secondThreadFromBytes =
        state.range(0) == 2 ? 0 : std::numeric_limits<std::size_t>::max();
    if (state.range(1) == 0) {
        progress.linksPerBatch = 0;
    }
    progress.batchFromWord = 0;
    auto baseline = Clock::duration::max();
    for (int i = 0; i < 3; ++i) {
        const auto start = Clock::now();
        benchmark::DoNotOptimize(ovrin::bench::SplitAndCount(corpus));
        baseline = std::min(baseline, Clock::now() - start);
    }
    auto fastest = Clock::duration::max();
    for (auto _ : state) {
        const auto start = Clock::now();
        {
            ovrin::clsOvrin ovrin(ovrin::Channels::None());
            ovrin.Import(std::string_view(corpus), progress);
            benchmark::DoNotOptimize(ovrin.colVocab().lConOccsCount());
        }
        fastest = std::min(fastest, Clock::now() - start);
    }
    state.counters["fastest_ms"] = std::chrono::duration<double, std::milli>(fastest).count();
    state.counters["x_baseline"] = std::chrono::duration<double>(fastest) / baseline;
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * corpus.size()));
}

// Memory of the learned graph: the lists' links and indexes per link, everything per word.
void BM_LearnedMemory(benchmark::State& state) {
    const std::string& corpus = Corpus(static_cast<std::size_t>(state.range(0)));
    double perLink = 0, perWord = 0, links = 0, words = 0;
    for (auto _ : state) {
        const std::size_t before = ovrin::bench::LiveHeapBytes();
        ovrin::clsOvrin ovrin(ovrin::Channels::None());
        Learn(ovrin, corpus);
        const std::size_t total = ovrin::bench::LiveHeapBytes() - before;
        std::size_t linkCount = 0, linkBytes = 0;
        auto count = [&](const ovrin::clsWord& word) {
            for (const auto direction : {ovrin::ldPrevious, ovrin::ldNext, ovrin::ldContextual}) {
                linkCount += static_cast<std::size_t>(word.Links(direction).Count());
                linkBytes += word.Links(direction).HeapBytes();
            }
        };
        for (const ovrin::clsWord* word : ovrin.colVocab().colVocabWords()) {
            count(*word);
        }
        for (const ovrin::clsWord* word : ovrin.colVocab().mcolCtrlWords()) {
            count(*word);
        }
        links = static_cast<double>(linkCount);
        words = ovrin.colVocab().lWordsCount();
        perLink = static_cast<double>(linkBytes) / links;
        perWord = static_cast<double>(total - linkBytes) / words;
    }
    state.counters["links"] = links;
    state.counters["words"] = words;
    state.counters["bytes_per_link"] = perLink;
    state.counters["other_bytes_per_word"] = perWord;
}

BENCHMARK(BM_BaselineSplitAndCount)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Learn)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Analyze)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LearnWithContextualLinks)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportLearning)
    ->ArgNames({"threads", "batched"})
    ->Args({1, 0})
    ->Args({1, 1})
    ->Args({2, 0})
    ->Args({2, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_LearnedMemory)->Arg(1'000'000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
