// Splitting text into sentences and a sentence into word tokens.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace ovrin {

// One sentence's words from its LAST word to its first. New words are numbered and linked in
// this order. No token is empty.
using TokenList = std::vector<std::string>;

// Cuts the next sentence off the front of text and returns it: everything up to and including
// the first terminator ("?", ".", "!", CR, LF) and the terminators that directly follow it, or
// the whole text when it has none. text keeps the rest, leading spaces included. The returned
// view points into the caller's text.
std::string_view GetSentence(std::string_view& text);

// The tokens of a sentence: the runs of characters between separators (space, ".", CR, LF),
// last word first. The sentence's first word is lower-cased whole unless it is exactly "I".
TokenList GetTokens(std::string_view sentence);
// The same into tokens, whose earlier contents go; reusing one list saves its allocations.
void GetTokens(std::string_view sentence, TokenList& tokens);

// The tokens of the sentence as views into it, last word first, appended to tokens; the first
// word is left as it is. Returns how many were appended.
std::size_t AppendTokenViews(std::string_view sentence, std::vector<std::string_view>& tokens);

// GetTokens of GetSentence of the text; the text loses that sentence.
TokenList GetSentenceTokens(std::string_view& text);

}  // namespace ovrin
