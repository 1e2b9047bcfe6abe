#include <gtest/gtest.h>

#include <string>

#include "shell/word_finder.h"

namespace ovrin::test {
namespace {

// Enough rows that most of them have been merged into the sorted index, with later ones still
// waiting in the tail: every search must see both, in list order.
TEST(WordFinderTest, SortedRowsAndWaitingRowsAreFoundInListOrder) {
    WordFinder finder;
    constexpr int kRows = 10000;
    for (int i = 1; i <= kRows; ++i) {
        finder.Add(i, "w" + std::to_string(kRows - i));  // sorted text runs against list order
    }
    EXPECT_EQ(finder.Find("W"), 1);
    finder.Add(kRows + 1, "Wanted");  // waits in the tail
    EXPECT_EQ(finder.Find("wa"), kRows + 1);
    EXPECT_EQ(finder.FindAfter("w99", 1, "w9999"), 2);
    EXPECT_EQ(finder.FindAfter("w999", kRows - 999, "w999"), 1);  // round to the first

    // A renamed row keeps its place; a removed one is gone from both parts.
    finder.Rename(5, "w9995", "Apple");
    finder.Rename(kRows + 1, "Wanted", "Apricot");
    EXPECT_EQ(finder.Find("ap"), 5);
    EXPECT_EQ(finder.FindAfter("ap", 5, "apple"), kRows + 1);
    finder.Remove(5, "Apple");
    finder.Remove(kRows + 1, "APRICOT");
    EXPECT_FALSE(finder.Find("ap").has_value());
    EXPECT_EQ(finder.Size(), static_cast<std::size_t>(kRows - 1));

    EXPECT_FALSE(finder.Find("").has_value());
    finder.Clear();
    EXPECT_FALSE(finder.Find("w").has_value());
}

}  // namespace
}  // namespace ovrin::test
