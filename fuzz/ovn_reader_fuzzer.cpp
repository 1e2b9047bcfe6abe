// Feeds arbitrary bytes to the ovrin file reader. A load must fail cleanly or give an ovrin
// that saves again; whatever it gives, nothing may crash or leak. Read piece by piece, as files
// are, with the word records read on this thread or a second one (which reads them all, takes
// turns with this one, or hands the reading back at once), the bytes must give the same result
// and fail at the same offset.
#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <sstream>
#include <span>

#include "engine/ovrin.h"
#include "graph/channels.h"
#include "persistence/ovn_reader.h"
#include "persistence/ovn_writer.h"

namespace {

// Message boxes and log entries go nowhere; a Fatal would abort, which the fuzzer reports.
ovrin::Channels& Quiet() { return ovrin::Channels::None(); }

// Hands out the bytes a few at a time.
class TrickleSupply final : public ovrin::ovn::ByteSupply {
public:
    explicit TrickleSupply(std::span<const char> bytes) : mBytes(bytes) {}
    std::ptrdiff_t Read(char* into, std::size_t room) override {
        const std::ptrdiff_t count = ReadAt(into, room, mAt);
        mAt += static_cast<std::size_t>(count);
        return count;
    }
    bool ReadsAt() const override { return true; }
    std::ptrdiff_t ReadAt(char* into, std::size_t room, std::size_t offset) override {
        const std::size_t count =
            std::min({room, std::size_t{7}, mBytes.size() - std::min(offset, mBytes.size())});
        std::memcpy(into, mBytes.data() + offset, count);
        return static_cast<std::ptrdiff_t>(count);
    }

private:
    std::span<const char> mBytes;
    std::size_t mAt = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const char> bytes(reinterpret_cast<const char*>(data), size);
    ovrin::LoadedOvrin loaded = ovrin::LoadOvrin(bytes, Quiet(), nullptr);
    using ovrin::SecondThread;
    using std::chrono::microseconds;
    for (const std::optional<SecondThread> secondThread :
         {std::optional<SecondThread>(), std::optional(SecondThread{ovrin::kNeverHandBack, 0, 0}),
          std::optional(SecondThread{ovrin::kNeverHandBack, 50, 30}),
          std::optional(SecondThread{microseconds(0), 1, 1})}) {
        TrickleSupply supply(bytes);
        ovrin::LoadedOvrin pieces =
            ovrin::LoadOvrin(supply, size, Quiet(), nullptr, 32, secondThread);
        if (pieces.errNo != loaded.errNo || pieces.lFailedAt != loaded.lFailedAt) {
            std::abort();
        }
        if (pieces.ovrin != nullptr) {
            pieces.ovrin->TearDown();
        }
    }
    if (loaded.errNo == ovrin::kErrNone) {
        std::ostringstream out;
        ovrin::SaveOvrin(*loaded.ovrin, out, Quiet());
        loaded.ovrin->TearDown();
    }
    return 0;
}
