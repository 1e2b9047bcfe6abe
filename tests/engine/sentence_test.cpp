/*
 * Tests GetSentence, which takes one sentence off the front of a string_view, and GetTokens, which
 * splits a sentence into words last word first; GetSentenceTokens does both. The cases fix where
 * sentences end, how whitespace splits words, when the first word is lowered, and that huge or
 * arbitrary-byte input splits like short text.
 */
#include "engine/sentence.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace ovrin {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// Each GetSentence call shrinks text, so the loop ends; in the cases below the pieces joined give
// the text back.
std::vector<std::string> SplitAll(std::string_view text) {
    std::vector<std::string> sentences;
    while (!text.empty()) {
        sentences.emplace_back(GetSentence(text));
    }
    return sentences;
}

TEST(Sentences, SplitAfterEachRunOfTerminators) {
    struct Case {
        std::string text;
        std::vector<std::string> sentences;
    };
    // A sentence keeps its leading spaces and ends after its run of terminators or line break, so
    // a lone "." can be a sentence of its own.
    const Case cases[] = {
        {"Hello there. How are you?", {"Hello there.", " How are you?"}},
        {"What?! Really.", {"What?!", " Really."}},
        {"Well, OK then", {"Well, OK then"}},
        {"Hi\r\nthere", {"Hi\r\n", "there"}},
        {".Hello", {".", "Hello"}},
        {"a. . b", {"a.", " .", " b"}},
        {"   ", {"   "}},
        {"one\ttwo!three", {"one\ttwo!", "three"}},
    };
    for (const Case& c : cases) {
        EXPECT_THAT(SplitAll(c.text), ElementsAreArray(c.sentences)) << c.text;
    }
}

TEST(Sentences, EmptyTextGivesNothingAndStaysEmpty) {
    std::string_view text;
    EXPECT_EQ(GetSentence(text), "");
    EXPECT_TRUE(text.empty());
}

TEST(Tokens, ComeLastWordFirstWithTheFirstWordLowered) {
    struct Case {
        std::string sentence;
        std::vector<std::string> tokens;
    };
    // A period at a word's end is dropped while "?", "!" and "," stay; the first word is lowered
    // unless it is "I" alone, and other words keep their case.
    const Case cases[] = {
        {"Hello there.", {"there", "hello"}},
        {" How are you?", {"you?", "are", "how"}},
        {"What?!", {"what?!"}},
        {"I think so.", {"so", "think", "I"}},
        {"I'm here", {"here", "i'm"}},
        {"Well, OK then", {"then", "OK", "well,"}},
        {"Hi\r\n", {"hi"}},
        {"  spaced   out  ", {"out", "spaced"}},
        {"one\ttwo", {"one\ttwo"}},  // a tab joins two words
        {"\xC9T\xC9 Paris", {"Paris", "\xE9t\xE9"}},  // ÉTÉ folds whole
        {".", {}},
        {" . \r\n", {}},
        {"", {}},
    };
    TokenList reused = {"left", "over"};
    for (const Case& c : cases) {
        EXPECT_THAT(GetTokens(c.sentence), ElementsAreArray(c.tokens)) << c.sentence;
        // reused starts with leftover tokens, so this overload must replace the list rather than
        // append to it.
        GetTokens(c.sentence, reused);  // one list for every sentence, as an import keeps it
        EXPECT_THAT(reused, ElementsAreArray(c.tokens)) << c.sentence;
    }
}

TEST(Tokens, GetSentenceTokensConsumesOneSentence) {
    std::string_view text = "The cat sat. It purred";
    EXPECT_THAT(GetSentenceTokens(text), ElementsAre("sat", "cat", "the"));
    EXPECT_EQ(text, " It purred");
    EXPECT_THAT(GetSentenceTokens(text), ElementsAre("purred", "it"));
    EXPECT_TRUE(text.empty());
}

TEST(Tokens, HugeTextsWithoutTerminatorsSplitLikeShortOnes) {
    // Far past the old 32,767-character limit: one sentence, every word kept.
    std::string text;
    for (int i = 0; i < 20000; ++i) {
        text += "Word ";
    }
    text += "end";
    std::string_view rest = text;
    // With no terminator anywhere, the one sentence spans the whole text.
    const std::string_view sentence = GetSentence(rest);
    EXPECT_EQ(sentence.size(), text.size());
    const TokenList tokens = GetTokens(sentence);
    ASSERT_EQ(tokens.size(), 20001u);
    EXPECT_EQ(tokens.front(), "end");
    EXPECT_EQ(tokens.back(), "word");
    // Only the sentence's first word, last in the list, is lowered; the second word keeps its
    // capital.
    EXPECT_EQ(tokens[1], "Word");
}

TEST(Tokens, EveryByteIsEitherASeparatorOrPartOfAWord) {
    std::string text;
    // Every byte value but zero, once each.
    for (int b = 1; b < 256; ++b) {
        text += static_cast<char>(b);
    }
    std::size_t characters = 0;
    std::string_view rest = text;
    while (!rest.empty()) {
        for (const std::string& token : GetSentenceTokens(rest)) {
            ASSERT_FALSE(token.empty());
            characters += token.size();
        }
    }
    // All but the five separators and terminators (space . CR LF and ! ? stay in words).
    EXPECT_EQ(characters, 255u - 4u);
}

}  // namespace
}  // namespace ovrin
