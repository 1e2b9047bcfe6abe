#include "text/strip.h"

#include <gtest/gtest.h>

#include "text/casefold.h"

namespace ovrin {
namespace {

TEST(Strip, KeepsTextFromTheFirstToTheLastAlphanumeric) {
    const struct {
        const char* text;
        const char* left;
        const char* both;
    } cases[] = {
        {"hello,", "hello,", "hello"},
        {"'don't'", "don't'", "don't"},
        {"--", "", ""},
        {"", "", ""},
        {"(a-b)", "a-b)", "a-b"},
        {"\xE9t\xE9", "t\xE9", "t"},  // accented letters are not alphanumeric here
        {"42!", "42!", "42"},
    };
    for (const auto& c : cases) {
        std::string text = c.text;
        StripLeft(text, IsNotAsciiAlnum);
        EXPECT_EQ(text, c.left) << c.text;
        StripRight(text, IsNotAsciiAlnum);
        EXPECT_EQ(text, c.both) << c.text;
        EXPECT_EQ(Stripped(c.text, IsNotAsciiAlnum), c.both) << c.text;
    }
}

TEST(UpperCase, RaisesSmallLettersOfTheCodePageOnly) {
    EXPECT_EQ(UpperCase('a'), 'A');
    EXPECT_EQ(UpperCase('z'), 'Z');
    EXPECT_EQ(UpperCase('A'), 'A');
    EXPECT_EQ(UpperCase('1'), '1');
    EXPECT_EQ(UpperCase('\xE9'), '\xC9');  // é É
    EXPECT_EQ(UpperCase('\xF7'), '\xF7');  // the division sign stays
    EXPECT_EQ(UpperCase('\xDF'), '\xDF');  // ß has no single capital
    EXPECT_EQ(UpperCase('\x9A'), '\x8A');  // š Š
    EXPECT_EQ(UpperCase('\xFF'), '\x9F');  // ÿ Ÿ
    for (int c = 0; c < 256; ++c) {
        const char upper = UpperCase(static_cast<char>(c));
        // Every capital folds back to its small letter.
        if (upper != static_cast<char>(c)) {
            EXPECT_EQ(FoldCase(upper), static_cast<char>(c)) << c;
        }
    }
}

}  // namespace
}  // namespace ovrin
