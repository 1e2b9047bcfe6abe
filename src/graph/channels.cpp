#include "graph/channels.h"

#include <cstdio>
#include <cstdlib>

namespace ovrin {

void Channels::Fatal(const std::string& reason) {
    ovrin::Fatal(reason);
}

Channels& Channels::None() {
    // Every message to it is dropped, so none need be made.
    class NoChannels final : public Channels {
    public:
        bool WantsOutput(RepLevel /*level*/) const override { return false; }
    };
    static NoChannels none;
    return none;
}

void Fatal(std::string_view reason) {
    std::fprintf(stderr, "Ovrin: fatal error: %.*s\n", static_cast<int>(reason.size()),
                 reason.data());
    std::fflush(stderr);
    std::abort();
}

}  // namespace ovrin
