// A from-scratch check of a vocabulary's invariants, for tests and for inspecting files:
// every list's running total equals its links' sum; the vocabulary's totals equal the sums of
// its ordinary words' lists; lWordsCount counts the words; every next link has its mirrored
// previous link of the same weight and back; every contextual link has a link back; every
// link's target resolves (none points at a removed word); every word is found by its number
// and by its text.
#pragma once

#include <string>
#include <vector>

namespace ovrin {

class clsVocab;

// One line per broken invariant; empty when all hold.
std::vector<std::string> CheckInvariants(const clsVocab& vocab);

}  // namespace ovrin
