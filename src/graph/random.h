// The program's one random source. Every random choice goes through RandomInRange (or
// RandomBelow for totals wider than 32 bits), which draw uniform fractions from one
// process-wide generator. The program seeds it from the clock once; tests and the command
// line seed it explicitly, so the same seed gives the same choices.
#pragma once

#include <cstdint>
#include <vector>

namespace ovrin {

void SeedRandom(std::uint64_t seed);
void SeedRandomFromClock();

// The generator's next fraction r, 0 <= r < 1, with double precision.
double NextFraction();

// A whole number from lower to upper, both inclusive: floor(r * (upper - lower + 1) + lower).
std::int32_t RandomInRange(std::int32_t lower, std::int32_t upper);

// A whole number from 0 to n - 1 for n >= 1, drawn the same way; for totals of any size.
std::int64_t RandomBelow(std::int64_t n);

// While alive, the fractions come from the given list, in order, instead of the generator
// (which resumes when the list runs out). Lets tests fix each draw exactly.
class ScriptedFractions {
public:
    explicit ScriptedFractions(std::vector<double> fractions);
    ~ScriptedFractions();
    ScriptedFractions(const ScriptedFractions&) = delete;
    ScriptedFractions& operator=(const ScriptedFractions&) = delete;
};

// The fraction that makes RandomInRange(0, n - 1) give draw k.
constexpr double FractionForDraw(std::int64_t k, std::int64_t n) {
    return (static_cast<double>(k) + 0.5) / static_cast<double>(n);
}

}  // namespace ovrin
