// Saving a large learned ovrin to a file, as an import into a new file ends: the bytes made
// and written as the save goes, against the same save with the writing to the file done on a
// second thread while the next bytes are made. The ovrin is imported from a generated text
// drawn from 200,000 words, so that its lists lie about the heap as an import leaves them.
// Wall-clock time: the second thread is the point. file_mb is the size of the file.
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <string_view>

#include <benchmark/benchmark.h>

#include "corpus.h"
#include "engine/import.h"
#include "engine/ovrin.h"
#include "graph/channels.h"
#include "persistence/ovn_writer.h"

namespace {

using ovrin::Channels;

ovrin::clsOvrin& Imported() {
    static ovrin::clsOvrin* imported = [] {
        ovrin::bench::CorpusOptions options;
        options.distinctWords = 200'000;
        const std::string text = ovrin::bench::GenerateCorpus(2'000'000, options);
        auto* ovrin = new ovrin::clsOvrin(Channels::None());
        ovrin->Import(std::string_view(text), ovrin::ImportProgress{});
        return ovrin;
    }();
    return *imported;
}

const std::filesystem::path& Folder() { return ovrin::bench::ScratchFolder(); }

void BM_SaveOvrinFile(benchmark::State& state) {
    ovrin::clsOvrin& ovrin = Imported();
    const std::int32_t writeBehindFromWords =
        state.range(0) == 1 ? 0 : std::numeric_limits<std::int32_t>::max();
    const std::filesystem::path path = Folder() / "saved.ovn";
    std::uintmax_t bytes = 0;
    for (auto _ : state) {
        {
            // A new file each time, as an import into a new file writes.
            std::ofstream out(path, std::ios::binary);
            if (ovrin::SaveOvrin(ovrin, out, Channels::None(), writeBehindFromWords) !=
                ovrin::kErrNone) {
                state.SkipWithError("the save failed");
                break;
            }
        }
        state.PauseTiming();  // letting go of the file waits for the disk: not the save's
        bytes = std::filesystem::file_size(path);
        std::filesystem::remove(path);
        state.ResumeTiming();
    }
    state.counters["file_mb"] = static_cast<double>(bytes) / (1024.0 * 1024.0);
}

BENCHMARK(BM_SaveOvrinFile)
    ->ArgName("behind")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
