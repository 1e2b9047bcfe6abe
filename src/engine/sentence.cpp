/*
 * Cuts sentences off the front of a text view and splits each one into word tokens from its end,
 * so every token list holds the last word first. Both token functions share one backwards walk.
 * The owning list lower-cases its first word and the view list does not. GetSentenceTokens chains
 * the cutting and the splitting.
 */
#include "engine/sentence.h"

#include "text/casefold.h"
#include "text/charclass.h"
#include "text/scan.h"

namespace ovrin {

std::string_view GetSentence(std::string_view& text) {
    std::size_t stop = scan::FindFirst(
        text, 0,
        [](std::uint64_t block) {
            return scan::AnyIs(block, '.') | scan::AnyIs(block, '?') | scan::AnyIs(block, '!') |
                   scan::AnyIs(block, '\r') | scan::AnyIs(block, '\n');
        },
        IsSentenceTerminator);
    // Keep the whole run of terminators with the sentence they end.
    while (stop < text.size() && IsSentenceTerminator(text[stop])) {
        ++stop;
    }
    // For "Hi?! Ok", stop is 2 and the run takes it to 4, so the sentence is "Hi?!" and text keeps
    // " Ok".
    const std::string_view sentence = text.substr(0, stop);
    text.remove_prefix(stop);
    return sentence;
}

TokenList GetTokens(std::string_view sentence) {
    TokenList tokens;
    tokens.reserve(sentence.size() / 6 + 1);
    GetTokens(sentence, tokens);
    return tokens;
}

namespace {

// Calls add with each token of the sentence, last word first.
template <class Add>
void ForEachTokenBackwards(std::string_view sentence, Add add) {
    std::size_t end = sentence.size();
    while (true) {
        // Trailing separators are skipped first, so no token is empty and an empty or
        // all-separator sentence gives none.
        while (end > 0 && IsTokenSeparator(sentence[end - 1])) {
            --end;
        }
        if (end == 0) {
            break;
        }
        std::size_t start = end;
        while (start > 0 && !IsTokenSeparator(sentence[start - 1])) {
            --start;
        }
        add(sentence.substr(start, end - start));
        end = start;
    }
}

}  // namespace

void GetTokens(std::string_view sentence, TokenList& tokens) {
    tokens.clear();
    ForEachTokenBackwards(sentence,
                          [&tokens](std::string_view token) { tokens.emplace_back(token); });
    // The walk runs backwards, so back() is the sentence's first word.
    if (!tokens.empty() && tokens.back() != "I") {
        tokens.back() = ToLower(tokens.back());
    }
}

std::size_t AppendTokenViews(std::string_view sentence, std::vector<std::string_view>& tokens) {
    const std::size_t before = tokens.size();
    ForEachTokenBackwards(sentence, [&tokens](std::string_view token) { tokens.push_back(token); });
    return tokens.size() - before;
}

TokenList GetSentenceTokens(std::string_view& text) {
    return GetTokens(GetSentence(text));
}

}  // namespace ovrin
