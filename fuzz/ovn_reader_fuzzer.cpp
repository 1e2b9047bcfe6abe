// Feeds arbitrary bytes to the ovrin file reader. A load must fail cleanly or give an ovrin
// that saves again; whatever it gives, nothing may crash or leak.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <span>

#include "engine/ovrin.h"
#include "graph/channels.h"
#include "persistence/ovn_reader.h"
#include "persistence/ovn_writer.h"

namespace {

// Message boxes and log entries go nowhere; a Fatal would abort, which the fuzzer reports.
ovrin::Channels& Quiet() { return ovrin::Channels::None(); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const char> bytes(reinterpret_cast<const char*>(data), size);
    ovrin::LoadedOvrin loaded = ovrin::LoadOvrin(bytes, Quiet(), nullptr);
    if (loaded.errNo == ovrin::kErrNone) {
        std::ostringstream out;
        ovrin::SaveOvrin(*loaded.ovrin, out, Quiet());
        loaded.ovrin->TearDown();
    }
    return 0;
}
