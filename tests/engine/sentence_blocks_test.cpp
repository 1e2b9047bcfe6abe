/*
 * Checks that SentenceCutter, which hands text out in blocks of items (sentences and line ends)
 * and tokens under given limits, yields exactly what a plain line-by-line cut gives. CutPlainly
 * builds the expected list by splitting lines, keeping printable characters and splitting
 * sentences with GetSentence and GetTokens. CutInBlocks drains the cutter and flattens its blocks
 * into the same Cut form, checking each token's hash on the way. The test compares the two for
 * many texts under four block limits, so where blocks break must never change what is read.
 */
#include "engine/sentence_blocks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "engine/sentence.h"
#include "graph/vocab.h"
#include "text/printable.h"

namespace ovrin {
namespace {

// A sentence or a line end, with its tokens as text.
struct Cut {
    // True for an item that marks the end of a line rather than a sentence; such a cut carries no
    // tokens.
    bool lineEnd;
    // For a line end, the offset of the next line in the raw text; for a sentence, how far into
    // its line reading had got, clamped to that next line's start.
    std::uint64_t position;
    std::vector<std::string> tokens;
    bool operator==(const Cut&) const = default;
};

// Lets gtest print Cuts when they differ; tokens past 20 characters are shortened with "..." so
// the long-word cases stay readable.
std::ostream& operator<<(std::ostream& out, const Cut& cut) {
    out << (cut.lineEnd ? "line end at " : "sentence to ") << cut.position << ":";
    for (const std::string& token : cut.tokens) {
        out << " [" << token.substr(0, 20) << (token.size() > 20 ? "..." : "") << "]";
    }
    return out;
}

// What an import reads in the text, cut the plain way: each line (CR LF, LF or CR ends one)
// made printable, then split into sentences and tokens.
std::vector<Cut> CutPlainly(std::string_view text) {
    std::vector<Cut> cuts;
    std::size_t position = 0;
    while (position < text.size()) {
        const std::size_t lineStart = position;
        // find_first_of gives npos when no break is left; min turns that into text.size(), so a
        // last line without a break runs to the end.
        const std::size_t end = std::min(text.find_first_of("\r\n", position), text.size());
        position = end;
        if (end < text.size()) {
            // CR LF counts as one break of two bytes, a lone CR or LF as one byte. Example:
            // "a\r\n\rb" gives line "a" with its line end at 3, an empty line ending at 4, then
            // "b" ending at 5.
            position += text.substr(end, 2) == "\r\n" ? 2 : 1;
        }
        const std::string printable = KeepPrintable(text.substr(lineStart, end - lineStart));
        std::string_view rest = printable;
        while (!rest.empty()) {
            // GetSentence consumes rest, so this loop ends once every sentence of the line is
            // taken.
            Cut cut{false, 0, GetTokens(GetSentence(rest))};
            for (std::string& token : cut.tokens) {
                // Tokens longer than kLongestWordText are cut to that length, which the cutter
                // must match.
                token.resize(std::min(token.size(), kLongestWordText));
            }
            cut.position = std::min(position, lineStart + printable.size() - rest.size());
            cuts.push_back(cut);
        }
        // Every line, even an empty one, is followed by a line-end cut.
        cuts.push_back({true, position, {}});
    }
    return cuts;
}

// Everything the cutter gives for the text, block after block; each token's hash is checked.
std::vector<Cut> CutInBlocks(std::string_view text, SentenceCutter::Limits limits) {
    std::vector<Cut> cuts;
    SentenceCutter cutter(text, limits);
    SentenceBlock block;
    // Cut refills the same block each call and returns false once the text is used up.
    while (cutter.Cut(block)) {
        EXPECT_FALSE(block.failure);
        EXPECT_EQ(block.hashes.size(), block.tokens.size());
        for (std::size_t i = 0; i < block.items.size(); ++i) {
            const SentenceBlock::Item& item = block.items[i];
            Cut cut{item.lineEnd, item.position, {}};
            // An item's tokens are the range from TokensBegin(i) to its tokensEnd in the block's
            // one flat token list.
            for (std::size_t t = block.TokensBegin(i); t < item.tokensEnd; ++t) {
                cut.tokens.emplace_back(block.tokens[t]);
                EXPECT_EQ(block.hashes[t], WordKeys::HashOf(block.tokens[t]));
            }
            cuts.push_back(cut);
        }
    }
    // After the last block the cutter must report itself done and give nothing more.
    EXPECT_TRUE(cutter.Done());
    EXPECT_FALSE(cutter.Cut(block));
    return cuts;
}

TEST(SentenceCutter, CutsInBlocksWhatTheLinesSentencesAndTokensGive) {
    // Five characters over the limit, to check that long words are cut.
    const std::string longWord(kLongestWordText + 5, 'W');
    std::string longLine;
    // 300 short sentences on a single line, with every seventh and every fifth varied, so one line
    // spans many blocks under small limits.
    for (int i = 0; i < 300; ++i) {
        longLine += i % 7 == 0 ? "Go \x93on\x94 now" : "Go on";
        longLine += i % 5 == 0 ? "!\x01." : ". ";
    }
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"empty", ""},
        {"line ends", "One here.\r\nTwo here.\nThree\rFour.\n\n\r\n\rLast without end"},
        {"ends with a line end", "Only line.\n"},
        {"sentences on a line", "Hi there. How are you?!  I am fine...  ok"},
        {"the first word", "I think. I. Capital Word. \xC9" "COLE \xE9t\xE9. ALL CAPS here."},
        {"characters dropped", "The dog\x96sat.\x01 \x02Next\x93 one.\x02.\x03 Last\x7f\n"
                               "\x01\x02\x03\n\x93\x94.\x01\n\x01Drop first.\x01\x01\n\t. \tX"},
        {"terminators apart", "Wait.\x01!\x02? Then. \x01. Go\x01.\x01"},
        {"long words", longWord + " is long. " + longWord + "\x01 too.\n" + "x " + longWord},
        {"a long line", longLine},
        {"spaces only", "   \n . . \n"},
    };
    // From the defaults down to one item and one token per block; the expected cuts must be the
    // same for each.
    const SentenceCutter::Limits limits[] = {{}, {1, 1}, {3, 5}, {64, 2}};
    for (const auto& c : cases) {
        const std::vector<Cut> expected = CutPlainly(c.text);
        for (const SentenceCutter::Limits& limit : limits) {
            EXPECT_EQ(CutInBlocks(c.text, limit), expected)
                << c.what << ", blocks of " << limit.items << " items, " << limit.tokens
                << " tokens";
        }
    }
}

}  // namespace
}  // namespace ovrin
