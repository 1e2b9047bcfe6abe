// Importing a generated 5 MB text into a new ovrin and saving it, through the ovrin-cli
// program as a user runs it, against the baseline that only splits the same text on spaces
// and counts the words in a hash map. BM_CliImport reports sentences per second and its time
// as a multiple of the baseline's: x_baseline in wall-clock time, x_baseline_cpu in the CPU
// time of the program (user and system) against the baseline's, the fastest run of each;
// the CPU figure stays usable on a machine busy with other work.
// OVRIN_CLI in the environment names another ovrin-cli to measure (an older build, say).
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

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

constexpr std::size_t kTextBytes = 5 * 1024 * 1024;

// The text, cut at the end of the line that reaches kTextBytes.
const std::string& Text() {
    static const std::string text = [] {
        std::string corpus = ovrin::bench::GenerateCorpus(kTextBytes / 5);
        const std::size_t lineEnd = corpus.find('\n', kTextBytes);
        if (lineEnd != std::string::npos) {
            corpus.resize(lineEnd + 1);
        }
        return corpus;
    }();
    return text;
}

// A fresh folder holding the text as text.txt; removed at exit (the path is kept alive for
// the exit handler).
const std::filesystem::path& Folder() {
    static const std::filesystem::path& folder = *[] {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "ovrin-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            std::abort();
        }
        std::ofstream(std::filesystem::path(pattern) / "text.txt", std::ios::binary) << Text();
        std::atexit([] { std::filesystem::remove_all(Folder()); });
        return new std::filesystem::path(pattern);
    }();
    return folder;
}

std::size_t SplitAndCount(const std::string& text) {
    std::unordered_map<std::string, int> counts;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find(' ', start);
        if (end == std::string::npos) {
            end = text.size();
        }
        if (end > start) {
            ++counts[text.substr(start, end - start)];
        }
        start = end + 1;
    }
    return counts.size();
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
};

// Runs "ovrin-cli import new.ovn text.txt" in the folder.
ImportRun RunImport() {
    const std::filesystem::path& folder = Folder();
    const std::string out = (folder / "out.txt").string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    std::string program = CliPath(), command = "import", ovn = "new.ovn", text = "text.txt",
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
            Seconds(usage.ru_utime) + Seconds(usage.ru_stime)};
}

// The fastest of a few baseline runs, in seconds of wall-clock and of CPU time, to compare
// the import with.
struct Baseline {
    double seconds;
    double cpuSeconds;
};
const Baseline& BaselineSeconds() {
    static const Baseline baseline = [] {
        Baseline best{1e9, 1e9};
        for (int i = 0; i < 5; ++i) {
            const auto start = std::chrono::steady_clock::now();
            const double cpuStart = ThreadCpuSeconds();
            benchmark::DoNotOptimize(SplitAndCount(Text()));
            const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
            best.seconds = std::min(best.seconds, took.count());
            best.cpuSeconds = std::min(best.cpuSeconds, ThreadCpuSeconds() - cpuStart);
        }
        return best;
    }();
    return baseline;
}

void BM_BaselineSplitAndCount(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(SplitAndCount(Text()));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * Text().size()));
}

void BM_CliImport(benchmark::State& state) {
    Folder();
    const Baseline& baseline = BaselineSeconds();
    double sentences = 0;
    double seconds = 0;
    double fastestCpu = 1e9;
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove(Folder() / "new.ovn");
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        const ImportRun run = RunImport();
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        seconds += took.count();
        fastestCpu = std::min(fastestCpu, run.cpuSeconds);
        // "text.txt: N sentences learned"
        sentences = std::strtod(run.out.c_str() + run.out.find(": ") + 2, nullptr);
    }
    const double perRun = seconds / static_cast<double>(state.iterations());
    state.counters["sentences"] = sentences;
    state.counters["sentences_per_second"] = sentences / perRun;
    state.counters["x_baseline"] = perRun / baseline.seconds;
    state.counters["cpu_ms"] = fastestCpu * 1e3;
    state.counters["x_baseline_cpu"] = fastestCpu / baseline.cpuSeconds;
    state.counters["ovn_bytes"] =
        static_cast<double>(std::filesystem::file_size(Folder() / "new.ovn"));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * Text().size()));
}

BENCHMARK(BM_BaselineSplitAndCount)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CliImport)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
