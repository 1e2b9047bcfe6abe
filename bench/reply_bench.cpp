// Reply latency from ovrins learned from generated texts of 1,000, 10,000 and 100,000 distinct
// words, and from one the size of a 4 MB English text (790,000 words of text, about 25,000
// distinct), with a contextual seed and with a random seed, against a baseline that only draws
// a number and looks at one word. The ovrins learn as an imported text does: every sentence's
// ordinary links, and contextual links between the content words of consecutive sentences.
#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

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

// The ovrin learned from a text of that many tokens drawn from a pool of distinctWords.
Learned& OvrinOf(std::size_t distinctWords, std::size_t tokens) {
    static std::map<std::pair<std::size_t, std::size_t>, Learned> learned;
    auto [it, added] = learned.try_emplace({distinctWords, tokens});
    if (added) {
        CorpusOptions options;
        options.distinctWords = distinctWords;
        const std::string corpus = GenerateCorpus(tokens, options);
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

Learned& OvrinOf(std::size_t distinctWords) {
    return OvrinOf(distinctWords, TokensFor(distinctWords));
}

// As many tokens as a 4 MB English text has (the King James Bible: 790,000), from a pool
// that leaves about as many distinct words as it has (24,000).
constexpr std::size_t kTextTokens = 790'000;
constexpr std::size_t kTextPool = 11'500;

void Counters(benchmark::State& state, const ovrin::clsOvrin& o, std::size_t words) {
    state.counters["words"] = o.colVocab().lWordsCount();
    state.counters["reply_words"] =
        benchmark::Counter(static_cast<double>(words), benchmark::Counter::kAvgIterations);
}

void ReplyBench(benchmark::State& state, ovrin::clsOvrin& o, bool contextual) {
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
    ReplyBench(state, *OvrinOf(static_cast<std::size_t>(state.range(0))).ovrin, true);
}

void BM_ReplyRandomSeed(benchmark::State& state) {
    ReplyBench(state, *OvrinOf(static_cast<std::size_t>(state.range(0))).ovrin, false);
}

// A reply from an ovrin the size of one learned from a 4 MB text; argument 1: contextual seed.
void BM_ReplyTextSized(benchmark::State& state) {
    ReplyBench(state, *OvrinOf(kTextPool, kTextTokens).ovrin, state.range(0) != 0);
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
BENCHMARK(BM_ReplyTextSized)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
