// Assertions over a learned graph for tests.
#pragma once

#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace ovrin {
class clsLinks;
class clsVocab;
}  // namespace ovrin

namespace ovrin::test {

// Passes when CheckInvariants finds nothing, and lists what it found otherwise.
::testing::AssertionResult InvariantsHold(const clsVocab& vocab);

// A list's links as (target, weight) pairs in list order.
std::vector<std::pair<std::int32_t, std::int32_t>> LinksOf(const clsLinks& list);

}  // namespace ovrin::test
