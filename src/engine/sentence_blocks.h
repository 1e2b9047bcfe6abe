// Cutting an imported text into blocks of sentences ready to be learned, so that the cutting
// can be done ahead of the learning, on another thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "graph/word_keys.h"

namespace ovrin {

// Sentences and line ends of a text, in order, as an import learns them: each sentence's
// tokens last word first, the first word lower-cased unless it is "I", each cut to the text a
// word keeps (kLongestWordText), with the hash its word is filed under (WordKeys::HashOf).
struct SentenceBlock {
    struct Item {
        // A sentence: the bytes of the text an import reports as read inside its line after
        // it. A line end: the position just past the line and its end of line.
        std::uint64_t position;
        // A sentence's tokens end here; the one before ends where it begins.
        std::uint32_t tokensEnd;
        bool lineEnd;
    };
    std::vector<Item> items;
    std::vector<std::string_view> tokens;
    std::vector<WordKeys::KeyHash> hashes;  // one for each token
    // Text that tokens point into and the text does not hold: the printable characters of a
    // line that has others, a lower-cased first word. It grows only while empty, so that
    // the views into it stay valid.
    std::string own;
    // What stopped the cutting after the items (running out of memory); the text ends there.
    std::exception_ptr failure;

    // The tokens of the sentence items[i] and their hashes.
    std::size_t TokensBegin(std::size_t i) const { return i == 0 ? 0 : items[i - 1].tokensEnd; }
};

// Cuts a text, line by line and sentence by sentence as an import reads it, into blocks.
// The text must outlive the cutter and the blocks it fills.
class SentenceCutter {
public:
    // A block ends after this many items or once it holds this many tokens.
    struct Limits {
        std::size_t items = 512;
        std::size_t tokens = 8192;
    };

    explicit SentenceCutter(std::string_view text) : SentenceCutter(text, Limits{}) {}
    SentenceCutter(std::string_view text, Limits limits) : mText(text), mLimits(limits) {}

    // Cuts the next items into block, replacing what it held: false when the text had none
    // left (block then holds nothing). Never throws: a failure is kept in the block, and
    // the text counts as cut.
    bool Cut(SentenceBlock& block);

    // Whether the whole text has been cut.
    bool Done() const { return mDone; }

private:
    void StartLine();
    // Cuts the next sentence of the line into block; false when its own text has no room
    // for it (the block is then full).
    bool CutSentence(SentenceBlock& block);
    // Makes sure block.own can take bytes more without moving; false when it cannot.
    bool Room(SentenceBlock& block, std::size_t bytes) const;

    std::string_view mText;
    Limits mLimits;
    std::size_t mPosition = 0;  // where the next line starts
    bool mDone = false;

    // The line being cut.
    bool mInLine = false;
    std::string_view mLine;
    std::size_t mLineStart = 0;
    std::size_t mAfterLine = 0;  // past its end of line
    std::size_t mCursor = 0;     // in mLine, where the next sentence starts
    bool mHasDropped = false;    // the line has characters KeepPrintable drops
    std::size_t mKept = 0;       // printable characters of the line cut off so far
};

}  // namespace ovrin
