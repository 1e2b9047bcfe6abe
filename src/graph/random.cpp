#include "graph/random.h"

#include <chrono>
#include <cmath>
#include <deque>
#include <random>

namespace ovrin {
namespace {

struct RandomState {
    std::mt19937_64 generator{0x0u};
    std::deque<double> scripted;
};

RandomState& State() {
    static RandomState state;
    return state;
}

}  // namespace

void SeedRandom(std::uint64_t seed) {
    State().generator.seed(seed);
}

void SeedRandomFromClock() {
    const auto ticks = std::chrono::system_clock::now().time_since_epoch().count();
    SeedRandom(static_cast<std::uint64_t>(ticks));
}

double NextFraction() {
    RandomState& state = State();
    if (!state.scripted.empty()) {
        const double r = state.scripted.front();
        state.scripted.pop_front();
        return r;
    }
    // The top 53 bits give every double in [0, 1) a multiple of 2^-53 apart.
    return static_cast<double>(state.generator() >> 11) * 0x1.0p-53;
}

std::int64_t RandomBelow(std::int64_t n) {
    if (n < 1) {
        return 0;
    }
    const auto draw = static_cast<std::int64_t>(std::floor(NextFraction() * static_cast<double>(n)));
    // Rounding of r * n for r just below 1 may reach n itself.
    return draw >= n ? n - 1 : draw;
}

std::int32_t RandomInRange(std::int32_t lower, std::int32_t upper) {
    const std::int64_t count = static_cast<std::int64_t>(upper) - lower + 1;
    if (count < 1) {
        // Reversed bounds: the plain formula, which lands at or below lower.
        return static_cast<std::int32_t>(
            std::floor(NextFraction() * static_cast<double>(count) + lower));
    }
    return static_cast<std::int32_t>(lower + RandomBelow(count));
}

ScriptedFractions::ScriptedFractions(std::vector<double> fractions) {
    State().scripted.assign(fractions.begin(), fractions.end());
}

ScriptedFractions::~ScriptedFractions() {
    State().scripted.clear();
}

}  // namespace ovrin
