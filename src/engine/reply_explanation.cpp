/*
 * Turns a reply explanation into the rows the front ends show, and names why a walk stopped. Each
 * row's chance is its weight over its total, with 0 where the total is 0 or less.
 */
#include "engine/reply_explanation.h"

namespace ovrin {
namespace {

// Guards the division: a total of 0, as in a default ReplySeed, gives 0.0 rather than a NaN.
double Chance(std::int64_t weight, std::int64_t total) {
    return total > 0 ? static_cast<double>(weight) / static_cast<double>(total) : 0.0;
}

}  // namespace

const char* WalkStopText(WalkStop stop, LinkDirection walk) {
    switch (stop) {
        case WalkStop::kNotWalked:
            return "not walked";
        case WalkStop::kControlWordDrawn:
            return walk == ldNext ? "sentence end" : "sentence start";
        case WalkStop::kLengthLimit:
            return "length limit";
        case WalkStop::kChainCap:
            return "chain cap";
        case WalkStop::kNoLink:
            return "no link";
    }
    // Reached only for a value outside the listed cases.
    return "";
}

double SeedChance(const ReplySeed& seed) {
    return Chance(seed.weight, seed.total);
}

std::vector<ExplanationRow> ExplanationRows(const ReplyExplanation& explanation) {
    std::vector<ExplanationRow> rows;
    if (!explanation.seed) {
        return rows;
    }
    const ReplySeed& seed = *explanation.seed;
    if (seed.subject) {
        rows.push_back({"subject", "(last sentence)", *seed.subject, seed.subjectWeight,
                        seed.subjectTotal, Chance(seed.subjectWeight, seed.subjectTotal)});
    }
    // A contextual seed's row names its subject as the word it came from, so it follows the
    // subject's row.
    rows.push_back({"seed", seed.subject ? seed.subject->text : "(random)", seed.word, seed.weight,
                    seed.total, SeedChance(seed)});
    // Steps keep their stored order: forward draws, then backward ones.
    for (const ReplyStep& step : explanation.steps) {
        rows.push_back({step.walk == ldNext ? "forward" : "backward", step.from.text, step.to,
                        step.weight, step.total, step.Chance()});
    }
    return rows;
}

}  // namespace ovrin
