// Reply latency from ovrins learned from generated texts of 1,000, 10,000 and 100,000 distinct
// words, with a contextual seed and with a random seed, against a baseline that only draws a
// number and looks at one word. The ovrins learn as an imported text does: every sentence's
// ordinary links, and contextual links between the content words of consecutive sentences.
#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <benchmark/benchmark.h>

#include "corpus.h"
#include "engine/exclusions.h"
#include "engine/ovrin.h"
#include "engine/sentence.h"
#include "graph/channels.h"
#include "graph/random.h"

namespace {

using ovrin::bench::CorpusOptions;
using ovrin::bench::GenerateCorpus;

// Enough text that most words of the pool occur: the rarest of n Zipf-distributed words turns
// up about once in 12 n tokens.
std::size_t TokensFor(std::size_t distinctWords) {
    return distinctWords * 20;
}

struct Learned {
    ovrin::clsExclusions exclusions;
    std::unique_ptr<ovrin::clsOvrin> ovrin;
};

Learned& OvrinOf(std::size_t distinctWords) {
    static std::map<std::size_t, Learned> learned;
    auto [it, added] = learned.try_emplace(distinctWords);
    if (added) {
        CorpusOptions options;
        options.distinctWords = distinctWords;
        const std::string corpus = GenerateCorpus(TokensFor(distinctWords), options);
        it->second.ovrin = std::make_unique<ovrin::clsOvrin>(ovrin::Channels::None());
        ovrin::clsOvrin& o = *it->second.ovrin;
        o.Initialise(&it->second.exclusions);
        std::optional<ovrin::clsWords> previous;
        std::string_view text = corpus;
        while (!text.empty()) {
            const ovrin::clsWords words = o.AddOrdLinks(ovrin::GetSentenceTokens(text));
            std::optional<ovrin::clsWords> current = o.GetConWords(&words);
            if (previous) {
                o.AddConLinks(&*previous, &*current);
                o.AddConLinks(&*current, &*previous);
            }
            previous = std::move(current);
        }
        // The last sentence heard: its content words are the contextual replies' subjects.
        std::string_view last = "Tell me more about it.";
        o.Analyze(ovrin::GetSentenceTokens(last));
        std::string_view heard = corpus.substr(corpus.size() / 2, 200);
        heard = heard.substr(heard.find('.') + 1);
        o.Analyze(ovrin::GetSentenceTokens(heard));
    }
    return it->second;
}

void Counters(benchmark::State& state, const ovrin::clsOvrin& o, std::size_t words) {
    state.counters["words"] = o.colVocab().lWordsCount();
    state.counters["reply_words"] =
        benchmark::Counter(static_cast<double>(words), benchmark::Counter::kAvgIterations);
}

void ReplyBench(benchmark::State& state, bool contextual) {
    ovrin::clsOvrin& o = *OvrinOf(static_cast<std::size_t>(state.range(0))).ovrin;
    o.bContextual(contextual);
    ovrin::SeedRandom(42);
    std::size_t words = 0;
    for (auto _ : state) {
        const std::string reply = o.Reply();
        words += static_cast<std::size_t>(std::count(reply.begin(), reply.end(), ' ')) + 1;
        benchmark::DoNotOptimize(reply.data());
    }
    Counters(state, o, words);
}

void BM_ReplyContextualSeed(benchmark::State& state) {
    ReplyBench(state, true);
}

void BM_ReplyRandomSeed(benchmark::State& state) {
    ReplyBench(state, false);
}

// The least a reply can do: one draw and one word looked at.
void BM_BaselineDrawOneWord(benchmark::State& state) {
    const ovrin::clsOvrin& o = *OvrinOf(static_cast<std::size_t>(state.range(0))).ovrin;
    const auto& words = o.colVocab().colVocabWords();
    for (auto _ : state) {
        const auto index = static_cast<std::size_t>(ovrin::RandomBelow(words.Count()));
        benchmark::DoNotOptimize(words[index]->strWord().data());
    }
}

BENCHMARK(BM_BaselineDrawOneWord)->Arg(1'000)->Arg(10'000)->Arg(100'000);
BENCHMARK(BM_ReplyContextualSeed)->Arg(1'000)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReplyRandomSeed)->Arg(1'000)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
