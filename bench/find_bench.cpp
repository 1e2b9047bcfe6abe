// The vocabulary browser's find box at a million words: each keystroke of a word being typed,
// Enter moving to the next match of a one-letter prefix (the widest range of matches), and
// sorting the rows that a load added into the index (paid once, at the first search after
// the load). The baseline is what a find box without an index does per keystroke: a walk over
// every row in list order, comparing the start of each text without regard to letter case.
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "corpus.h"
#include "shell/word_finder.h"
#include "text/casefold.h"

namespace {

using namespace ovrin;

const std::vector<std::string>& Texts(std::size_t count) {
    static std::vector<std::string> texts;
    while (texts.size() < count) {
        std::string word = bench::PoolWord(texts.size());
        word[0] = UpperCase(word[0]);  // as the user typed it, found without regard to case
        texts.push_back(std::move(word));
    }
    return texts;
}

void Fill(WordFinder& finder, std::size_t count) {
    const std::vector<std::string>& texts = Texts(count);
    for (std::size_t i = 0; i < count; ++i) {
        finder.Add(static_cast<std::int32_t>(i + 1), texts[i]);
    }
}

// The word the user types, one letter at a time.
std::vector<std::string> Keystrokes(std::size_t count) {
    const std::string target = ToLower(Texts(count)[count * 7 / 10]);
    std::vector<std::string> prefixes;
    for (std::size_t length = 1; length <= target.size(); ++length) {
        prefixes.push_back(target.substr(0, length));
    }
    return prefixes;
}

void BM_FindKeystroke(benchmark::State& state) {
    const auto count = static_cast<std::size_t>(state.range(0));
    WordFinder finder;
    Fill(finder, count);
    finder.Prepare();
    const std::vector<std::string> prefixes = Keystrokes(count);
    std::size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(finder.Find(prefixes[next]));
        next = (next + 1) % prefixes.size();
    }
    state.counters["words"] = static_cast<double>(count);
}

void BM_FindNextOneLetter(benchmark::State& state) {
    const auto count = static_cast<std::size_t>(state.range(0));
    WordFinder finder;
    Fill(finder, count);
    finder.Prepare();
    const std::vector<std::string>& texts = Texts(count);
    const std::string prefix(1, texts[0][0]);
    std::int32_t at = 1;
    for (auto _ : state) {
        at = finder.FindAfter(prefix, at, texts[static_cast<std::size_t>(at) - 1]).value_or(1);
    }
    state.counters["words"] = static_cast<double>(count);
}

// The first search after a load of `count` rows: the rows are sorted into the index.
void BM_FindAfterLoad(benchmark::State& state) {
    const auto count = static_cast<std::size_t>(state.range(0));
    const std::vector<std::string> prefixes = Keystrokes(count);
    for (auto _ : state) {
        state.PauseTiming();
        WordFinder finder;
        Fill(finder, count);
        state.ResumeTiming();
        benchmark::DoNotOptimize(finder.Find(prefixes[0]));
    }
    state.counters["words"] = static_cast<double>(count);
}

// Baseline: every row walked per keystroke.
void BM_FindLinearScan(benchmark::State& state) {
    const auto count = static_cast<std::size_t>(state.range(0));
    const std::vector<std::string>& texts = Texts(count);
    const std::vector<std::string> prefixes = Keystrokes(count);
    std::size_t next = 0;
    for (auto _ : state) {
        const std::string& prefix = prefixes[next];
        std::size_t found = count;
        for (std::size_t i = 0; i < count; ++i) {
            const std::string& text = texts[i];
            if (text.size() >= prefix.size() &&
                EqualsIgnoreCase(std::string_view(text).substr(0, prefix.size()), prefix)) {
                found = i;
                break;
            }
        }
        benchmark::DoNotOptimize(found);
        next = (next + 1) % prefixes.size();
    }
    state.counters["words"] = static_cast<double>(count);
}

BENCHMARK(BM_FindKeystroke)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FindNextOneLetter)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FindAfterLoad)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_FindLinearScan)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
