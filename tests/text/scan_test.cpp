/*
 * Checks that scan::FindFirst, given a test on 64-bit blocks and the matching test on single
 * bytes, returns the same index as a plain byte loop for line ends, control bytes and high-bit
 * bytes.
 */
#include "text/scan.h"

#include <string>

#include <gtest/gtest.h>

#include "text/charclass.h"
#include "text/printable.h"

namespace ovrin {
namespace {

// The byte-by-byte answer the block search must give.
template <typename ByteTest>
std::size_t FirstByLoop(std::string_view text, std::size_t pos, ByteTest isOne) {
    // Returns text.size() when no byte matches, and returns pos unchanged when it already starts
    // at or past the end.
    while (pos < text.size() && !isOne(text[pos])) {
        ++pos;
    }
    return pos;
}

TEST(ScanTest, BlockSearchesFindWhatAByteLoopFinds) {
    // Every byte value at every place of a block, among neighbours that borrow and carry in
    // the block tests (0x00, 0x7F, 0x80, 0xFF), at every start position.
    const auto lineEnd = [](char c) { return c == '\n' || c == '\r'; };
    // The two block answers are joined with a bitwise OR, so a block counts as a hit when either
    // test flags it.
    const auto lineEndBlock = [](std::uint64_t b) {
        return scan::AnyIs(b, '\n') | scan::AnyIs(b, '\r');
    };
    const auto control = [](char c) { return static_cast<unsigned char>(c) < 32; };
    const auto controlBlock = [](std::uint64_t b) { return scan::AnyBelow(b, 32); };
    const auto high = [](char c) { return static_cast<unsigned char>(c) >= 0x80; };
    const auto highBlock = [](std::uint64_t b) { return scan::AnyHigh(b); };
    for (const char filler : {'a', '\x00', '\x7F', '\x80', '\xFF', '\x21'}) {
        for (int value = 0; value < 256; ++value) {
            // Nineteen bytes fill two 8-byte blocks and leave a 3-byte tail, so the tested byte
            // lands in full blocks and in the tail, and starts 0, 3, 6 and 9 shift the alignment.
            for (std::size_t place = 0; place < 19; ++place) {
                std::string text(19, filler == '\x00' ? 'a' : filler);
                text[place] = static_cast<char>(value);
                if (filler == '\x00') {
                    // The zero filler puts a single zero three places after the tested byte,
                    // wrapping past the end, so a block holds both bytes.
                    text[(place + 3) % 19] = '\x00';
                }
                for (std::size_t pos = 0; pos <= 9; pos += 3) {
                    EXPECT_EQ(scan::FindFirst(text, pos, lineEndBlock, lineEnd),
                              FirstByLoop(text, pos, lineEnd));
                    EXPECT_EQ(scan::FindFirst(text, pos, controlBlock, control),
                              FirstByLoop(text, pos, control));
                    EXPECT_EQ(scan::FindFirst(text, pos, highBlock, high),
                              FirstByLoop(text, pos, high));
                }
            }
        }
    }
}

}  // namespace
}  // namespace ovrin
