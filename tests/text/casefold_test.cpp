/*
 * Checks that ToLower lowers ASCII and the code page's capital Latin letters while leaving other
 * bytes as they are, and that the case-blind compare, hash and equality functors treat keys that
 * differ only in case as one key.
 */
#include "text/casefold.h"

#include <unordered_map>

#include <gtest/gtest.h>

namespace ovrin {
namespace {

TEST(CaseFold, FoldsAsciiAndTheCodePagesLatinLetters) {
    EXPECT_EQ(ToLower("Hello WORLD 123!"), "hello world 123!");
    EXPECT_EQ(ToLower("\xC0\xC9\xDE"), "\xE0\xE9\xFE");          // À É Þ
    EXPECT_EQ(ToLower("\x8A\x8C\x8E\x9F"), "\x9A\x9C\x9E\xFF");  // Š Œ Ž Ÿ
    EXPECT_EQ(ToLower("\xD7\xDF"), "\xD7\xDF");  // × and ß have no other form
}

TEST(CaseFold, KeysCompareAndHashWithoutCase) {
    EXPECT_TRUE(EqualsIgnoreCase("Paris", "pARIS"));
    EXPECT_TRUE(EqualsIgnoreCase("\xC9t\xE9", "\xE9T\xC9"));
    EXPECT_FALSE(EqualsIgnoreCase("Paris", "Pari"));
    EXPECT_EQ(CaseInsensitiveHash{}("HELLO"), CaseInsensitiveHash{}("hello"));

    std::unordered_map<std::string, int, CaseInsensitiveHash, CaseInsensitiveEqual> keyed;
    keyed.emplace("Hello", 1);
    EXPECT_FALSE(keyed.emplace("hELLO", 2).second);
    // Finding by a string_view compiles only if both functors allow lookup without building a
    // std::string.
    EXPECT_EQ(keyed.find(std::string_view("HELLO"))->second, 1);
}

}  // namespace
}  // namespace ovrin
