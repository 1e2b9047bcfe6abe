/*
 * Turns invariant checks and link lists into forms gtest can assert on. CheckInvariants' messages
 * become an assertion failure, and a link list becomes (target, weight) pairs that EXPECT_EQ can
 * compare.
 */
#include "support/graph_checks.h"

#include "graph/invariants.h"
#include "graph/links.h"

namespace ovrin::test {

::testing::AssertionResult InvariantsHold(const clsVocab& vocab) {
    const std::vector<std::string> problems = CheckInvariants(vocab);
    if (problems.empty()) {
        return ::testing::AssertionSuccess();
    }
    auto failure = ::testing::AssertionFailure() << problems.size() << " invariant(s) broken:";
    // Only the first 10 messages are listed, while the count in the header still gives the total.
    for (std::size_t i = 0; i < problems.size() && i < 10; ++i) {
        failure << "\n  " << problems[i];
    }
    return failure;
}

std::vector<std::pair<std::int32_t, std::int32_t>> LinksOf(const clsLinks& list) {
    std::vector<std::pair<std::int32_t, std::int32_t>> links;
    for (const clsLink& link : list) {
        links.emplace_back(link.lLinkNo(), link.lOccs());
    }
    return links;
}

}  // namespace ovrin::test
