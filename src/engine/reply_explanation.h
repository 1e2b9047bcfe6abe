// How one reply was made: its seed and how the seed was chosen, every link the two walks drew,
// in the order they were drawn, and why each walk stopped. clsOvrin::Reply fills one only when
// it is given one, and records what it drew without drawing anything more, so a reply made
// while explaining is the same reply as one made without.
//
// The record holds object numbers and copies of texts, not words: it stays readable after the
// vocabulary it came from has changed or gone.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "graph/word.h"

namespace ovrin {

struct ExplainedWord {
    std::int32_t objNo = 0;
    std::string text;  // in the code page, as the vocabulary holds it
};

enum class SeedChoice {
    kContextual,  // linked by context to a subject drawn from the last sentence
    kRandom,      // drawn from the whole vocabulary by ordinary weight
};

struct ReplySeed {
    ExplainedWord word;
    SeedChoice how = SeedChoice::kRandom;
    // A contextual seed's subject, drawn from the last sentence's content words by their
    // contextual totals (subjectWeight of subjectTotal); the seed was then drawn from the
    // subject's contextual links. Nothing for a random seed.
    std::optional<ExplainedWord> subject;
    std::int64_t subjectWeight = 0;
    std::int64_t subjectTotal = 0;
    // The seed's own draw: the weight that picked it and the total drawn against (the
    // contextual link's weight and the subject's list, or the word's ordinary weight and the
    // vocabulary's ordinary total).
    std::int64_t weight = 0;
    std::int64_t total = 0;
};

// One draw of a walk: from the word it left, along a link of weight `weight`, to the word it
// took, out of a list whose weights sum to `total`; a control word when the walk drew the
// sentence's end or start.
struct ReplyStep {
    LinkDirection walk = ldNext;  // ldNext forward, ldPrevious backward
    ExplainedWord from;
    ExplainedWord to;
    std::int32_t weight = 0;
    std::int64_t total = 0;

    // weight / total: how likely this draw was.
    double Chance() const {
        return total > 0 ? static_cast<double>(weight) / static_cast<double>(total) : 0.0;
    }
};

enum class WalkStop {
    kNotWalked,         // no seed, or the backward walk is switched off
    kControlWordDrawn,  // the sentence's end (forward) or start (backward) was drawn
    kLengthLimit,       // the preferred length was reached at an acceptable last or first word
    kChainCap,          // the reply reached the most words a reply may have
    kNoLink,            // the word had no link to draw, or the link's word is gone
};

struct ReplyExplanation {
    std::string reply;              // the text Reply returned, in the code page
    std::optional<ReplySeed> seed;  // nothing when there was no seed
    std::vector<ReplyStep> steps;   // the forward walk's draws, then the backward walk's
    WalkStop forwardStop = WalkStop::kNotWalked;
    WalkStop backwardStop = WalkStop::kNotWalked;
};

// Why a walk stopped, in a few words ("sentence end", "length limit", ...).
const char* WalkStopText(WalkStop stop, LinkDirection walk);

// The chance of the seed's own draw (weight / total), 0 when nothing was drawn.
double SeedChance(const ReplySeed& seed);

// One line of an explanation as the front ends show it: the subject of a contextual seed,
// the seed, then each step. Texts are in the code page.
struct ExplanationRow {
    std::string walk;  // "subject", "seed", "forward" or "backward"
    std::string from;  // the word left; "(last sentence)" or "(random)" where there is none
    ExplainedWord word;
    std::int64_t weight = 0;
    std::int64_t total = 0;
    double chance = 0.0;
};

// The rows of an explanation, none when it has no seed.
std::vector<ExplanationRow> ExplanationRows(const ReplyExplanation& explanation);

}  // namespace ovrin
