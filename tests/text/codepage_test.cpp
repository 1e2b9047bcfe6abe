#include "text/codepage.h"

#include <gtest/gtest.h>

namespace ovrin {
namespace {

TEST(CodePage, ConvertsBothWaysForEveryHeldCharacter) {
    struct Case {
        std::string codePage;
        std::string utf8;
    };
    const Case cases[] = {
        {"plain ASCII", "plain ASCII"},
        {"caf\xE9", "caf\xC3\xA9"},                  // é
        {"\x80", "\xE2\x82\xAC"},                    // €
        {"\x93quoted\x94", "\xE2\x80\x9Cquoted\xE2\x80\x9D"},
        {"\x8A\x9A\x9F\xFF", "\xC5\xA0\xC5\xA1\xC5\xB8\xC3\xBF"},  // Š š Ÿ ÿ
        {"\x81", "\xC2\x81"},                        // undefined byte keeps its number
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CodePageToUtf8(c.codePage), c.utf8) << c.utf8;
        EXPECT_EQ(Utf8ToCodePage(c.utf8), c.codePage) << c.utf8;
    }
}

TEST(CodePage, EveryByteSurvivesARoundTrip) {
    std::string all;
    for (int b = 0; b < 256; ++b) {
        all += static_cast<char>(b);
    }
    EXPECT_EQ(Utf8ToCodePage(CodePageToUtf8(all)), all);
}

TEST(CodePage, DropsWhatItCannotHoldInsteadOfReplacingIt) {
    // A Greek alpha, a CJK character, an emoji and a stray continuation byte.
    EXPECT_EQ(Utf8ToCodePage("a\xCE\xB1 b\xE4\xB8\xAD c\xF0\x9F\x98\x80 d\x80"), "a b c d");
    // A sequence cut short at the end, and an overlong slash.
    EXPECT_EQ(Utf8ToCodePage("x\xE2\x82"), "x");
    EXPECT_EQ(Utf8ToCodePage("\xC0\xAFy"), "y");
}

TEST(CodePage, DetectsUtf8Files) {
    EXPECT_TRUE(LooksLikeUtf8("\xEF\xBB\xBFplain"));
    EXPECT_TRUE(LooksLikeUtf8("caf\xC3\xA9"));
    EXPECT_FALSE(LooksLikeUtf8("plain ascii"));
    EXPECT_FALSE(LooksLikeUtf8("caf\xE9"));  // a code-page é is not valid UTF-8
    EXPECT_FALSE(LooksLikeUtf8(""));
}

TEST(CodePage, FileBytesBecomeCodePageText) {
    EXPECT_EQ(FileBytesToCodePage("\xEF\xBB\xBF" "caf\xC3\xA9"), "caf\xE9");
    EXPECT_EQ(FileBytesToCodePage("caf\xC3\xA9"), "caf\xE9");
    EXPECT_EQ(FileBytesToCodePage("caf\xE9"), "caf\xE9");
}

TEST(CodePage, EachLineOfAFileIsJudgedOnItsOwn) {
    const std::pair<std::string_view, std::string_view> cases[] = {
        // One Windows-1252 line does not turn the UTF-8 lines into mojibake.
        {"caf\xC3\xA9\ncaf\xE9\r\ncaf\xC3\xA9\r", "caf\xE9\ncaf\xE9\r\ncaf\xE9\r"},
        // A byte-order mark before Windows-1252 text loses no letters.
        {"\xEF\xBB\xBFSe\xF1or\n", "Se\xF1or\n"},
        {"\xEF\xBB\xBFSe\xC3\xB1or\nSe\xF1or", "Se\xF1or\nSe\xF1or"},
        // A line with a stray byte beside UTF-8 is taken as it is.
        {"caf\xC3\xA9 \xE9\ncaf\xC3\xA9", "caf\xC3\xA9 \xE9\ncaf\xE9"},
        {"plain\n\ncaf\xC3\xA9", "plain\n\ncaf\xE9"},
    };
    for (const auto& [bytes, text] : cases) {
        EXPECT_TRUE(LooksLikeUtf8(bytes)) << bytes;
        EXPECT_EQ(FileBytesToCodePage(bytes), text) << bytes;
    }
    EXPECT_FALSE(LooksLikeUtf8("caf\xE9\nna\xEFve\n"));
    // Long runs of ASCII between the lines that decide, and lines ended by CR, LF or both.
    EXPECT_TRUE(LooksLikeUtf8("plain text of a line\r\nca\xE9 and more\rplain text again\n"
                              "\xC3\xA9t\xC3\xA9 at the start of a line"));
    EXPECT_FALSE(LooksLikeUtf8("plain text of a line\r\nca\xE9 and more\n\xC3\rthe rest"));
    EXPECT_FALSE(LooksLikeUtf8("\xC3\n\xA9 a sequence cut by a line end, then plain text"));
}

}  // namespace
}  // namespace ovrin
