#include "engine/sentence_blocks.h"

#include <algorithm>

#include "engine/sentence.h"
#include "graph/vocab.h"
#include "text/casefold.h"
#include "text/charclass.h"
#include "text/printable.h"
#include "text/scan.h"

namespace ovrin {
namespace {

// The room a block's own text is first given: enough for the sentences of a block of lines
// that all have characters to drop.
constexpr std::size_t kOwnBytes = 64 * 1024;

// The next line of text from position on, as the text-line reader cuts it: CR LF, LF or a
// lone CR end a line, and the end of the text ends the last one. position moves past the
// line's end.
std::string_view NextLine(std::string_view text, std::size_t& position) {
    const std::size_t start = position;
    const std::size_t end = scan::FindFirst(
        text, start,
        [](std::uint64_t block) { return scan::AnyIs(block, '\n') | scan::AnyIs(block, '\r'); },
        [](char c) { return c == '\n' || c == '\r'; });
    position = end;
    if (end < text.size()) {
        ++position;
        if (text[end] == '\r' && position < text.size() && text[position] == '\n') {
            ++position;
        }
    }
    return text.substr(start, end - start);
}

}  // namespace

bool SentenceCutter::Cut(SentenceBlock& block) {
    block.items.clear();
    block.tokens.clear();
    block.hashes.clear();
    block.own.clear();
    block.failure = nullptr;
    try {
        while (!mDone && block.items.size() < mLimits.items &&
               block.tokens.size() < mLimits.tokens) {
            if (!mInLine) {
                if (mPosition >= mText.size()) {
                    mDone = true;
                    break;
                }
                StartLine();
            }
            if (mCursor == mLine.size()) {
                block.items.push_back(
                    {mAfterLine, static_cast<std::uint32_t>(block.tokens.size()), true});
                mInLine = false;
            } else if (!CutSentence(block)) {
                break;
            }
        }
    } catch (...) {
        // A sentence cut in part is dropped with its tokens.
        const std::size_t tokens = block.items.empty() ? 0 : block.items.back().tokensEnd;
        block.tokens.resize(tokens);
        block.hashes.resize(tokens);
        block.failure = std::current_exception();
        mDone = true;
    }
    return !block.items.empty() || block.failure;
}

void SentenceCutter::StartLine() {
    mLineStart = mPosition;
    mLine = NextLine(mText, mPosition);
    mAfterLine = mPosition;
    mKept = 0;
    // The line is cut as KeepPrintable leaves it: a line with characters to drop has them
    // dropped a sentence at a time, and the next sentence starts at a character it keeps.
    mHasDropped = FindDropped(mLine) < mLine.size();
    mCursor = 0;
    if (mHasDropped) {
        while (mCursor < mLine.size() && !IsKeptPrintable(mLine[mCursor])) {
            ++mCursor;
        }
    }
    mInLine = true;
}

bool SentenceCutter::CutSentence(SentenceBlock& block) {
    const std::string_view rest = mLine.substr(mCursor);
    std::string_view left = rest;
    std::string_view sentence = GetSentence(left);
    std::size_t taken = sentence.size();
    if (!mHasDropped) {
        if (!Room(block, std::min(sentence.size(), kLongestWordText))) {
            return false;
        }
    } else {
        // The sentence's end as in the printable line: the run of terminators goes on past
        // characters dropped between them, and the dropped characters after it go too.
        while (taken < rest.size() &&
               (IsSentenceTerminator(rest[taken]) || !IsKeptPrintable(rest[taken]))) {
            ++taken;
        }
        if (!Room(block, taken + std::min(taken, kLongestWordText))) {
            return false;
        }
        const std::size_t start = block.own.size();
        AppendPrintable(rest.substr(0, taken), block.own);
        sentence = std::string_view(block.own).substr(start);
    }
    mCursor += taken;
    mKept += sentence.size();

    const std::size_t first = block.tokens.size();
    if (AppendTokenViews(sentence, block.tokens) > 0 && block.tokens.back() != "I") {
        std::string_view& word = block.tokens.back();
        const std::size_t start = block.own.size();
        for (const char c : word.substr(0, kLongestWordText)) {
            block.own.push_back(FoldCase(c));
        }
        word = std::string_view(block.own).substr(start);
    }
    for (std::size_t i = first; i < block.tokens.size(); ++i) {
        std::string_view& token = block.tokens[i];
        token = token.substr(0, kLongestWordText);
        block.hashes.push_back(WordKeys::HashOf(token));
    }
    block.items.push_back({std::min<std::uint64_t>(mAfterLine, mLineStart + mKept),
                           static_cast<std::uint32_t>(block.tokens.size()), false});
    return true;
}

bool SentenceCutter::Room(SentenceBlock& block, std::size_t bytes) const {
    if (block.own.capacity() - block.own.size() >= bytes) {
        return true;
    }
    if (!block.own.empty()) {
        return false;
    }
    block.own.reserve(std::max(bytes, std::min(kOwnBytes, 2 * mText.size())));
    return true;
}

}  // namespace ovrin
