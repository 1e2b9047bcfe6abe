// Importing a generated text into a new ovrin and saving it, through the ovrin-cli program as
// a user runs it, against the baseline that only splits the same text on spaces and counts
// the words in a hash map. Two texts: 5 MB drawn from 20,000 words, and 50 MB drawn from a
// million (about 685,000 of them distinct in the text), the size where memory matters.
// BM_CliImport/MB reports sentences per second and its time as a multiple of the baseline's:
// x_baseline, the mean wall-clock time of its runs against the fastest baseline, and
// x_baseline_cpu, the CPU time (user and system) of its fastest run against the baseline's
// fastest; the CPU figure stays usable on a machine busy with other work. peak_mb is the
// program's largest resident size.
// OVRIN_CLI in the environment names another ovrin-cli to measure (an older build, say).
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unordered_map>

#include <benchmark/benchmark.h>

#include "corpus.h"

extern char** environ;

namespace {

// A text of about megabytes MB, cut at the end of the line that reaches that size.
struct TextCase {
    std::size_t megabytes;
    std::size_t distinctWords;
    std::size_t tokens;  // enough words to pass the size
};
constexpr TextCase kTexts[] = {{5, 20'000, 1'048'576}, {50, 1'000'000, 7'500'000}};

const TextCase& Case(std::int64_t megabytes) {
    for (const TextCase& text : kTexts) {
        if (static_cast<std::int64_t>(text.megabytes) == megabytes) {
            return text;
        }
    }
    std::abort();
}

std::string MakeText(const TextCase& text) {
    ovrin::bench::CorpusOptions options;
    options.distinctWords = text.distinctWords;
    std::string corpus = ovrin::bench::GenerateCorpus(text.tokens, options);
    const std::size_t lineEnd = corpus.find('\n', text.megabytes * 1024 * 1024);
    if (lineEnd != std::string::npos) {
        corpus.resize(lineEnd + 1);
    }
    return corpus;
}

const std::string& Text(std::int64_t megabytes) {
    static std::unordered_map<std::int64_t, std::string> texts;
    auto [text, added] = texts.try_emplace(megabytes);
    if (added) {
        text->second = MakeText(Case(megabytes));
    }
    return text->second;
}

std::string TextName(std::int64_t megabytes) { return "text-" + std::to_string(megabytes) + ".txt"; }

const std::filesystem::path& Folder() { return ovrin::bench::ScratchFolder(); }

// Writes the text into the folder once.
void WriteText(std::int64_t megabytes) {
    const std::filesystem::path path = Folder() / TextName(megabytes);
    if (!std::filesystem::exists(path)) {
        std::ofstream(path, std::ios::binary) << Text(megabytes);
    }
}

// The ovrin-cli to run: OVRIN_CLI when set, else the one built beside this benchmark.
const char* CliPath() {
    const char* chosen = std::getenv("OVRIN_CLI");
    return chosen != nullptr && *chosen != '\0' ? chosen : OVRIN_CLI_PATH;
}

double Seconds(const timeval& time) {
    return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) / 1e6;
}

// The CPU time this thread has used, in seconds.
double ThreadCpuSeconds() {
    timespec now{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

struct ImportRun {
    std::string out;    // the program's standard output
    double cpuSeconds;  // its user and system time
    double peakBytes;   // its largest resident size
};

// Runs "ovrin-cli import new.ovn text-MB.txt" in the folder.
ImportRun RunImport(std::int64_t megabytes) {
    const std::filesystem::path& folder = Folder();
    const std::string out = (folder / "out.txt").string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    std::string program = CliPath(), command = "import", ovn = "new.ovn", text = TextName(megabytes),
                seed = "--seed", one = "1";
    char* argv[] = {program.data(), command.data(), ovn.data(), text.data(),
                    seed.data(),    one.data(),     nullptr};
    pid_t pid = 0;
    int status = -1;
    rusage usage{};
    if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ) == 0) {
        ::wait4(pid, &status, 0, &usage);
    }
    posix_spawn_file_actions_destroy(&actions);
    if (status != 0) {
        std::abort();
    }
    std::ifstream file(out);
    return {{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()},
            Seconds(usage.ru_utime) + Seconds(usage.ru_stime),
            static_cast<double>(usage.ru_maxrss) * 1024};
}

// The fastest of a few baseline runs, in seconds of wall-clock and of CPU time, to compare
// the import with.
struct Baseline {
    double seconds;
    double cpuSeconds;
};
const Baseline& BaselineSeconds(std::int64_t megabytes) {
    static std::unordered_map<std::int64_t, Baseline> baselines;
    auto [baseline, added] = baselines.try_emplace(megabytes, Baseline{1e9, 1e9});
    for (int i = 0; added && i < 5; ++i) {
        const auto start = std::chrono::steady_clock::now();
        const double cpuStart = ThreadCpuSeconds();
        benchmark::DoNotOptimize(ovrin::bench::SplitAndCount(Text(megabytes)));
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        baseline->second.seconds = std::min(baseline->second.seconds, took.count());
        baseline->second.cpuSeconds =
            std::min(baseline->second.cpuSeconds, ThreadCpuSeconds() - cpuStart);
    }
    return baseline->second;
}

void BM_BaselineSplitAndCount(benchmark::State& state) {
    const std::string& text = Text(state.range(0));
    for (auto _ : state) {
        benchmark::DoNotOptimize(ovrin::bench::SplitAndCount(text));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void BM_CliImport(benchmark::State& state) {
    const std::int64_t megabytes = state.range(0);
    WriteText(megabytes);
    const Baseline& baseline = BaselineSeconds(megabytes);
    double sentences = 0;
    double seconds = 0;
    double fastestCpu = 1e9;
    double peakBytes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove(Folder() / "new.ovn");
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        const ImportRun run = RunImport(megabytes);
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        seconds += took.count();
        fastestCpu = std::min(fastestCpu, run.cpuSeconds);
        peakBytes = std::max(peakBytes, run.peakBytes);
        // "text.txt: N sentences learned"
        sentences = std::strtod(run.out.c_str() + run.out.find(": ") + 2, nullptr);
    }
    const double perRun = seconds / static_cast<double>(state.iterations());
    state.counters["sentences"] = sentences;
    state.counters["sentences_per_second"] = sentences / perRun;
    state.counters["x_baseline"] = perRun / baseline.seconds;
    state.counters["cpu_ms"] = fastestCpu * 1e3;
    state.counters["x_baseline_cpu"] = fastestCpu / baseline.cpuSeconds;
    state.counters["peak_mb"] = peakBytes / (1024 * 1024);
    state.counters["ovn_bytes"] =
        static_cast<double>(std::filesystem::file_size(Folder() / "new.ovn"));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * Text(megabytes).size()));
}

// The small text first, before this program holds the large one: a program started from this
// one counts this one's size at its start in its peak (the system folds the memory of the
// process a program replaces into the program's largest resident size).
BENCHMARK(BM_BaselineSplitAndCount)->Arg(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CliImport)->Arg(5)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_BaselineSplitAndCount)->Arg(50)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CliImport)->Arg(50)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

}  // namespace

BENCHMARK_MAIN();
