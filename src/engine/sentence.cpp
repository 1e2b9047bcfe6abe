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

void GetTokens(std::string_view sentence, TokenList& tokens) {
    tokens.clear();
    std::size_t end = sentence.size();
    while (true) {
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
        tokens.emplace_back(sentence.substr(start, end - start));
        end = start;
    }
    if (!tokens.empty() && tokens.back() != "I") {
        tokens.back() = ToLower(tokens.back());
    }
}

TokenList GetSentenceTokens(std::string_view& text) {
    return GetTokens(GetSentence(text));
}

}  // namespace ovrin
